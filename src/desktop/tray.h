#pragma once

// The phone's notification tray as the window shows it: a notification that comes due drops in
// as a card at the top for a few seconds, then folds into a bell with the count; a tap on
// either opens the newest, as tapping it in a phone's tray opens the app from it. Header-only
// and free of SDL, like the input it takes part in.

#include <optional>
#include <string>

#include "desktop/ad_overlay.h"
#include "platform/app.h"
#include "platform/device.h"

namespace pawnrise::desktop {

class Tray {
 public:
  // How long a new notification stays as a card before it folds into the bell.
  static constexpr double kHeadsUpSeconds = 6.0;

  struct Layout {
    std::optional<CanvasRect> card;  // the newest notification, spelled out
    std::optional<CanvasRect> bell;  // folded: the count of notifications waiting
    std::string title, text;
    std::size_t count = 0;
  };

  // Once per frame, with the real clock.
  void update(const Device& device, double real_time) {
    std::size_t n = device.displayed().size();
    if (n > seen_) heads_up_until_ = real_time + kHeadsUpSeconds;
    seen_ = n;
    now_ = real_time;
  }

  Layout layout(const Device& device) const {
    Layout l;
    const auto& shown = device.displayed();
    l.count = shown.size();
    if (shown.empty()) return l;
    l.title = shown.back().title;
    l.text = shown.back().text;
    if (now_ < heads_up_until_) {
      l.card = CanvasRect{0, kCanvasHeight / 2 - 150, 1000, 200};
    } else {
      l.bell = CanvasRect{kCanvasWidth / 2 - 80, kCanvasHeight / 2 - 260, 110, 110};
    }
    return l;
  }

  // A finger at a canvas point, asked before anything else: the tray lies above the game and
  // its ads. True when the tray took the tap.
  bool takes_tap(Device& device, float x, float y) {
    Layout l = layout(device);
    bool hit = (l.card && l.card->contains(x, y)) || (l.bell && l.bell->contains(x, y));
    if (!hit) return false;
    device.open_notification(device.displayed().size() - 1);
    seen_ = device.displayed().size();
    return true;
  }

 private:
  std::size_t seen_ = 0;
  double heads_up_until_ = -1;
  double now_ = 0;
};

}  // namespace pawnrise::desktop
