#pragma once

// The phone's notifications on the desktop's own notification service. Where the session bus
// offers one, every notification the game's tray displays is posted there too, withdrawn when the
// game cancels it, and activating it raises the window and opens the game from it, as tapping it
// in a phone's tray would. Without a service (no session bus, a headless session) the in-game
// tray is the only one. Header-only and free of SDL and D-Bus: the service is an interface, so
// the keeping in step is tested with a stand-in.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/device.h"

namespace pawnrise::desktop {

// What the desktop's notification service is asked to do. Activations arrive through pump().
class NotificationService {
 public:
  using Id = std::uint64_t;
  virtual ~NotificationService() = default;
  // Posts one; none when the service refused it.
  virtual std::optional<Id> show(const Notification& n) = 0;
  virtual void close(Id id) = 0;
  // Delivers what the service reported since the last call: each activated notification.
  virtual std::vector<Id> pump() = 0;
};

class DesktopNotifications {
 public:
  explicit DesktopNotifications(NotificationService& service) : service_(service) {}
  ~DesktopNotifications() {
    for (const Posted& p : posted_)
      if (p.id) service_.close(*p.id);
  }
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  // Once per frame: keeps the service showing what the device displays, and opens the game from
  // an activated notification (then `raise` brings the window up).
  void update(Device& device, const std::function<void()>& raise) {
    for (NotificationService::Id id : service_.pump()) {
      const std::optional<std::size_t> at = index_of(id);
      if (!at) continue;
      posted_.erase(posted_.begin() + static_cast<long>(*at));
      raise();
      device.open_notification(*at);
    }
    follow(device.displayed());
  }

 private:
  struct Posted {
    Notification shown;
    std::optional<NotificationService::Id> id;
  };

  static bool same(const Notification& a, const Notification& b) {
    return a.title == b.title && a.text == b.text && a.channel == b.channel &&
           a.small_icon == b.small_icon && a.large_icon == b.large_icon;
  }

  std::optional<std::size_t> index_of(NotificationService::Id id) const {
    for (std::size_t i = 0; i < posted_.size(); ++i)
      if (posted_[i].id == id) return i;
    return std::nullopt;
  }

  // The device only appends, removes one (opened in the tray) or clears: walk both lists in
  // order, keep what still matches, withdraw what is gone and post what is new.
  void follow(const std::vector<Notification>& displayed) {
    std::vector<Posted> next;
    std::size_t k = 0;
    for (const Notification& d : displayed) {
      std::size_t found = k;
      while (found < posted_.size() && !same(posted_[found].shown, d)) ++found;
      if (found < posted_.size()) {
        for (; k < found; ++k) withdraw(posted_[k]);
        next.push_back(std::move(posted_[found]));
        k = found + 1;
      } else {
        next.push_back({d, service_.show(d)});
      }
    }
    for (; k < posted_.size(); ++k) withdraw(posted_[k]);
    posted_ = std::move(next);
  }

  void withdraw(const Posted& p) {
    if (p.id) service_.close(*p.id);
  }

  NotificationService& service_;
  std::vector<Posted> posted_;
};

}  // namespace pawnrise::desktop
