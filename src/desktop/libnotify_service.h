#pragma once

// The desktop's own notification service, reached through libnotify on the session bus.

#include <memory>

#include "desktop/desktop_notifications.h"

namespace pawnrise::desktop {

// The service when the session bus offers a notification server that answers and reports clicks;
// none otherwise (no bus, a headless session, a build without libnotify), and the in-game tray
// stays alone.
std::unique_ptr<NotificationService> connect_desktop_notifications();

}  // namespace pawnrise::desktop
