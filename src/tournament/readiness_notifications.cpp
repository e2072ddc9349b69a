/*
 * Looks a mode up in the table of readiness texts and posts the matching notification on the
 * channel registered here, both using the same channel id.
 */
#include "tournament/readiness_notifications.h"

#include <string>

namespace pawnrise::tournament {

// The mode must equal a table entry exactly, case included; only the text differs between modes,
// the delay is shared.
std::optional<Notification> readiness_notification(std::string_view mode) {
  for (const Readiness& r : kReadiness)
    if (r.mode == mode)
      return Notification{std::string(kNotificationTitle),
                          std::string(r.text),
                          "smallicon",
                          "largeicon",
                          kReadyAfterSeconds,
                          std::string(kChannelId)};
  return std::nullopt;
}

void create_readiness_channel(Device& device) {
  device.create_channel(std::string(kChannelId), std::string(kChannelName),
                        std::string(kChannelDescription), kChannelImportance);
}

void post_readiness(Device& device, std::string_view mode) {
  if (std::optional<Notification> n = readiness_notification(mode)) device.post(*n);
}

}  // namespace pawnrise::tournament
