#pragma once

// What the desktop's mouse, touch and keys do to the game. Header-only and free of SDL, so the
// tests drive exactly what the window does. What the pointer holds between its events (a held
// button, a dragged slider, a field typed into) is the platform's Pointer.

#include <string>

#include "desktop/ad_overlay.h"
#include "desktop/canvas.h"
#include "desktop/tray.h"
#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/focus.h"
#include "platform/pointer.h"
#include "platform/reflect.h"
#include "platform/ui.h"
#include "screens/keys.h"

namespace pawnrise::desktop {

using keys::tap_die;
using keys::tap_pin;

// Whether the notification tray or an ad lies over the canvas point: then the game beneath
// gets neither taps nor drags there.
inline bool overlay_covers(const App& app, float x, float y, const Tray* tray) {
  if (tray) {
    Tray::Layout l = tray->layout(app.device());
    if ((l.card && l.card->contains(x, y)) || (l.bell && l.bell->contains(x, y))) return true;
  }
  AdsManager2022* ads = AdsManager2022::instance();
  if (!ads) return false;
  AdLayout l = ad_layout(*ads);
  if (l.full_screen) return true;
  for (const auto& b : l.banners)
    if (b.rect.contains(x, y)) return true;
  return false;
}

// A finger at an output pixel: a tap at that canvas point, where the topmost shown target gets
// it, unless the notification tray or an ad over the game takes it first. Points on the letterbox
// bars touch nothing.
inline void tap_pixel(App& app, const Letterbox& box, float px, float py, Tray* tray = nullptr) {
  if (!box.inside(px, py)) return;
  const float x = box.canvas_x(px), y = box.canvas_y(py);
  if (tray && tray->takes_tap(app.device(), x, y)) return;
  if (ad_takes_tap(app, x, y)) return;
  app.tap_at(x, y);
}

// The mouse resting at an output pixel lights the control there, as the focus lights one;
// on the letterbox bars, or where the notification tray or an ad lies over the game, it lights
// nothing.
inline void hover_pixel(const App& app, const Letterbox& box, Focus& focus, float px, float py,
                        const Tray* tray = nullptr) {
  const float x = box.canvas_x(px), y = box.canvas_y(py);
  if (!box.inside(px, py) || overlay_covers(app, x, y, tray)) {
    focus.end_hover();
    return;
  }
  focus.hover(x, y);
}

// SDL counts a wheel's notch away from the player as positive, unless the system flips the
// wheel; the game counts towards the player (down a list, on to the next city).
inline int wheel_notches(int sdl_y, bool flipped) {
  return flipped ? sdl_y : -sdl_y;
}

// The wheel turned with the mouse at an output pixel: what lies there in the game turns, unless
// the pixel is on the bars or under the tray or an ad. True when something moved.
inline bool wheel_pixel(App& app, const Letterbox& box, float px, float py, int notches,
                        const Tray* tray = nullptr) {
  const float x = box.canvas_x(px), y = box.canvas_y(py);
  if (notches == 0 || !box.inside(px, py) || overlay_covers(app, x, y, tray)) return false;
  return keys::turn_wheel(app, x, y, notches);
}

}  // namespace pawnrise::desktop
