#include "desktop/libnotify_service.h"

#ifdef PAWNRISE_HAVE_LIBNOTIFY

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

namespace pawnrise::desktop {
namespace {

// The session bus is there when its address is set or the user's runtime folder holds it;
// without one, asking for the notification server could only wait and fail.
bool session_bus_offered() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

class Libnotify final : public NotificationService {
 public:
  Libnotify() = default;
  ~Libnotify() override {
    for (auto& [id, n] : shown_) g_object_unref(n);
    notify_uninit();
  }
  Libnotify(const Libnotify&) = delete;
  Libnotify& operator=(const Libnotify&) = delete;

  std::optional<Id> show(const Notification& n) override {
    // The app's own icon stands for the phone's small and large icons.
    NotifyNotification* shown =
        notify_notification_new(n.title.c_str(), n.text.c_str(), "pawnrise");
    notify_notification_set_hint(shown, "desktop-entry", g_variant_new_string("pawnrise"));
    notify_notification_set_urgency(shown, NOTIFY_URGENCY_NORMAL);
    const Id id = next_id_++;
    notify_notification_add_action(shown, "default", "Open", &Libnotify::activated,
                                   new Activation{this, id}, &Libnotify::forget);
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
      g_clear_error(&error);
      g_object_unref(shown);
      return std::nullopt;
    }
    shown_[id] = shown;
    return id;
  }

  void close(Id id) override {
    auto it = shown_.find(id);
    if (it == shown_.end()) return;
    notify_notification_close(it->second, nullptr);
    g_object_unref(it->second);
    shown_.erase(it);
  }

  std::vector<Id> pump() override {
    // The server's answers arrive on the default main context, which nothing else runs here.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    std::vector<Id> out = std::exchange(activated_, {});
    // An activated notification has done its work. Not every server takes it down itself
    // (dunst keeps it up after its action), so it is withdrawn here, as the phone's tray drops
    // a tapped one; a server that took it down already just says it is gone.
    for (Id id : out) {
      auto it = shown_.find(id);
      if (it == shown_.end()) continue;
      GError* error = nullptr;
      notify_notification_close(it->second, &error);
      g_clear_error(&error);
      g_object_unref(it->second);
      shown_.erase(it);
    }
    return out;
  }

 private:
  struct Activation {
    Libnotify* service;
    Id id;
  };
  static void activated(NotifyNotification*, char*, gpointer data) {
    auto* a = static_cast<Activation*>(data);
    a->service->activated_.push_back(a->id);
  }
  static void forget(gpointer data) { delete static_cast<Activation*>(data); }

  Id next_id_ = 1;
  std::map<Id, NotifyNotification*> shown_;
  std::vector<Id> activated_;
};

}  // namespace

std::unique_ptr<NotificationService> connect_desktop_notifications() {
  if (!session_bus_offered()) return nullptr;
  if (!notify_init("Pawnrise")) return nullptr;
  // No answer from a server: the bus has no notification service.
  GList* caps = notify_get_server_caps();
  if (!caps) {
    notify_uninit();
    return nullptr;
  }
  bool actions = false;
  for (GList* c = caps; c; c = c->next)
    if (g_strcmp0(static_cast<const char*>(c->data), "actions") == 0) actions = true;
  g_list_free_full(caps, g_free);
  // A server that cannot report a click would leave the player no way back to the bracket:
  // the in-game tray keeps that job then.
  if (!actions) {
    notify_uninit();
    return nullptr;
  }
  return std::make_unique<Libnotify>();
}

}  // namespace pawnrise::desktop

#else

namespace pawnrise::desktop {

std::unique_ptr<NotificationService> connect_desktop_notifications() {
  return nullptr;
}

}  // namespace pawnrise::desktop

#endif
