#include "desktop/libnotify_service.h"

#ifdef PAWNRISE_HAVE_LIBNOTIFY

#include <dlfcn.h>
#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <type_traits>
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

// libnotify and the GLib under it, opened only where a session bus could carry notifications:
// elsewhere the game never loads them (a dozen libraries, some megabytes resident).
struct Api {
  decltype(&::notify_init) init;
  decltype(&::notify_uninit) uninit;
  decltype(&::notify_get_server_caps) get_server_caps;
  decltype(&::notify_notification_new) notification_new;
  decltype(&::notify_notification_set_hint) set_hint;
  decltype(&::notify_notification_set_urgency) set_urgency;
  decltype(&::notify_notification_add_action) add_action;
  decltype(&::notify_notification_show) show;
  decltype(&::notify_notification_close) close;
  decltype(&::g_object_unref) object_unref;
  decltype(&::g_variant_new_string) variant_new_string;
  decltype(&::g_clear_error) clear_error;
  decltype(&::g_main_context_iteration) main_context_iteration;
  decltype(&::g_strcmp0) strcmp0;
  decltype(&::g_list_free_full) list_free_full;
  decltype(&::g_free) free;
};

// Loaded once and kept: GLib's threads may outlive a service, so the library is never closed.
const Api* api() {
  static const Api* loaded = []() -> const Api* {
    void* lib = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static Api a;
    bool all = true;
    auto get = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      all = all && fn;
    };
    get(a.init, "notify_init");
    get(a.uninit, "notify_uninit");
    get(a.get_server_caps, "notify_get_server_caps");
    get(a.notification_new, "notify_notification_new");
    get(a.set_hint, "notify_notification_set_hint");
    get(a.set_urgency, "notify_notification_set_urgency");
    get(a.add_action, "notify_notification_add_action");
    get(a.show, "notify_notification_show");
    get(a.close, "notify_notification_close");
    get(a.object_unref, "g_object_unref");
    get(a.variant_new_string, "g_variant_new_string");
    get(a.clear_error, "g_clear_error");
    get(a.main_context_iteration, "g_main_context_iteration");
    get(a.strcmp0, "g_strcmp0");
    get(a.list_free_full, "g_list_free_full");
    get(a.free, "g_free");
    if (!all) {
      dlclose(lib);
      return nullptr;
    }
    return &a;
  }();
  return loaded;
}

class Libnotify final : public NotificationService {
 public:
  Libnotify() = default;
  ~Libnotify() override {
    for (auto& [id, n] : shown_) api()->object_unref(n);
    api()->uninit();
  }
  Libnotify(const Libnotify&) = delete;
  Libnotify& operator=(const Libnotify&) = delete;

  std::optional<Id> show(const Notification& n) override {
    // The app's own icon stands for the phone's small and large icons.
    NotifyNotification* shown =
        api()->notification_new(n.title.c_str(), n.text.c_str(), "pawnrise");
    api()->set_hint(shown, "desktop-entry", api()->variant_new_string("pawnrise"));
    api()->set_urgency(shown, NOTIFY_URGENCY_NORMAL);
    const Id id = next_id_++;
    api()->add_action(shown, "default", "Open", &Libnotify::activated, new Activation{this, id},
                      &Libnotify::forget);
    GError* error = nullptr;
    if (!api()->show(shown, &error)) {
      api()->clear_error(&error);
      api()->object_unref(shown);
      return std::nullopt;
    }
    shown_[id] = shown;
    return id;
  }

  void close(Id id) override {
    auto it = shown_.find(id);
    if (it == shown_.end()) return;
    api()->close(it->second, nullptr);
    api()->object_unref(it->second);
    shown_.erase(it);
  }

  std::vector<Id> pump() override {
    // The server's answers arrive on the default main context, which nothing else runs here.
    while (api()->main_context_iteration(nullptr, FALSE)) {
    }
    std::vector<Id> out = std::exchange(activated_, {});
    // An activated notification has done its work. Not every server takes it down itself
    // (dunst keeps it up after its action), so it is withdrawn here, as the phone's tray drops
    // a tapped one; a server that took it down already just says it is gone.
    for (Id id : out) {
      auto it = shown_.find(id);
      if (it == shown_.end()) continue;
      GError* error = nullptr;
      api()->close(it->second, &error);
      api()->clear_error(&error);
      api()->object_unref(it->second);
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
  if (!session_bus_offered() || !api()) return nullptr;
  if (!api()->init("Pawnrise")) return nullptr;
  // No answer from a server: the bus has no notification service.
  GList* caps = api()->get_server_caps();
  if (!caps) {
    api()->uninit();
    return nullptr;
  }
  bool actions = false;
  for (GList* c = caps; c; c = c->next)
    if (api()->strcmp0(static_cast<const char*>(c->data), "actions") == 0) actions = true;
  api()->list_free_full(caps, api()->free);
  // A server that cannot report a click would leave the player no way back to the bracket:
  // the in-game tray keeps that job then.
  if (!actions) {
    api()->uninit();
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
