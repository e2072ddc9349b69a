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
#include "platform/pointer.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace pawnrise::desktop {

namespace input_detail {

// The match controller on screen: every mode's controller carries the die, whether it is
// released, and whose turn it is, under the same names.
inline Behaviour* match_controller(App& app) {
  for (Behaviour* b : app.behaviours()) {
    const ClassInfo& info = b->class_info();
    if (!b->object().active_in_hierarchy()) continue;
    if (info.field("DicePosition") && info.field("Diceclick") && info.field("CurrentColor"))
      return b;
  }
  return nullptr;
}

// In the two-colour modes (no Red pins) the device plays Green: its turns are not the player's.
inline bool players_turn(Behaviour& c) {
  const ClassInfo& info = c.class_info();
  if (info.field("RedPin_1")) return true;
  const FieldInfo* colour = info.field("CurrentColor");
  return !(colour->get && format_value(colour->get(c)) == "Green");
}

inline bool truthy(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int>(&v)) return *i != 0;
  return false;
}

}  // namespace input_detail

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

// Space: the die of the match on screen, tapped where it lies (so a panel over it keeps the tap,
// as it would a finger), while the die is released and the turn is the player's. False when
// there is nothing to roll.
inline bool tap_die(App& app) {
  if (ad_covers_screen()) return false;
  Behaviour* c = input_detail::match_controller(app);
  if (!c || !input_detail::players_turn(*c)) return false;
  const ClassInfo& info = c->class_info();
  const FieldInfo* released = info.field("Diceclick");
  if (!released->get || !input_detail::truthy(released->get(*c))) return false;
  const FieldInfo* die = info.field("DicePosition");
  GameObject* o = die->object ? die->object(*c) : nullptr;
  if (!o || !o->active_in_hierarchy()) return false;
  WorldPlacement w = o->world();
  app.tap_at(w.x, w.y);
  return true;
}

// Keys 1 to 4: pin n of the colour to move, while its highlight offers it.
inline bool tap_pin(App& app, int n) {
  if (ad_covers_screen()) return false;
  Behaviour* c = input_detail::match_controller(app);
  if (!c || n < 1 || n > 4 || !input_detail::players_turn(*c)) return false;
  const ClassInfo& info = c->class_info();
  const FieldInfo* colour = info.field("CurrentColor");
  if (!colour->get) return false;
  const FieldInfo* pin = info.field(format_value(colour->get(*c)) + "Pin_" + std::to_string(n));
  GameObject* o = pin && pin->object ? pin->object(*c) : nullptr;
  if (!o || !o->active_in_hierarchy()) return false;
  // Child 1 of a pin is its highlight: shown exactly while the pin may move.
  GameObject* highlight = o->child(1);
  if (!highlight || !highlight->active_in_hierarchy()) return false;
  app.tap(*o);
  return true;
}

}  // namespace pawnrise::desktop
