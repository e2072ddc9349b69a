#pragma once

// What the desktop's mouse, touch and keys do to the game. Header-only and free of SDL, so the
// tests drive exactly what the window does.

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/ad_overlay.h"
#include "desktop/canvas.h"
#include "desktop/tray.h"
#include "platform/app.h"
#include "platform/behaviour.h"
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

// --- controls that take more than a tap: sliders are dragged, input fields are typed into.

namespace input_detail {

inline bool covers(const GameObject& o, float x, float y) {
  const WorldPlacement w = o.world();
  return std::fabs(x - w.x) <= std::fabs(o.transform().width * w.sx) / 2 &&
         std::fabs(y - w.y) <= std::fabs(o.transform().height * w.sy) / 2;
}

inline bool is_control(const GameObject& o) {
  if (const Slider* s = o.get<Slider>()) return s->interactable;
  if (const InputField* f = o.get<InputField>()) return f->interactable;
  return false;
}

// The topmost shown object under the point that a finger would reach: a tap target as the
// platform sees them, or a slider or input field. Later in draw order is on top.
inline void topmost(GameObject& o, float x, float y, GameObject*& top) {
  if (!o.active_self() || o.pending_destroy()) return;
  if (covers(o, x, y) &&
      (is_control(o) || o.get<Button>() || (o.get<Image>() && o.get<Image>()->blocks_taps)))
    top = &o;
  else if (covers(o, x, y))
    for (const auto& c : o.components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->handles_tap()) top = &o;
  for (const auto& c : o.children()) topmost(*c, x, y, top);
}

inline void remove_last_character(std::string& s) {
  if (s.empty()) return;
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;  // UTF-8 continuation
  s.erase(i);
}

}  // namespace input_detail

// The pointer's state between events: the slider being dragged, the field being typed into.
class Pointer {
 public:
  // The button goes down at a canvas point. True when a control took it (no tap follows).
  bool press(App& app, float x, float y) {
    GameObject* top = nullptr;
    for (GameObject* r : app.roots()) input_detail::topmost(*r, x, y, top);
    if (top && top->get<InputField>() && input_detail::is_control(*top)) {
      if (focus_.get() != top) end_edit();
      focus_ = top->handle();
      return true;
    }
    end_edit();
    if (top && top->get<Slider>() && input_detail::is_control(*top)) {
      drag_ = top->handle();
      move(x);
      return true;
    }
    return false;
  }
  // The pointer moves with the button down.
  void move(float x) {
    GameObject* o = drag_.get();
    Slider* s = o ? o->get<Slider>() : nullptr;
    if (!s || !o->active_in_hierarchy()) return;
    const WorldPlacement w = o->world();
    const float width = std::fabs(o->transform().width * w.sx);
    if (width <= 0) return;
    const float share = std::clamp((x - (w.x - width / 2)) / width, 0.0f, 1.0f);
    s->set_value(s->min_value + share * (s->max_value - s->min_value));
  }
  // The button comes up. True when it ended a drag (no tap follows).
  bool release() {
    const bool dragged = static_cast<bool>(drag_);
    drag_ = Handle();
    return dragged;
  }

  // The field being typed into, if it is still shown.
  InputField* editing() const {
    GameObject* o = focus_.get();
    return o && o->active_in_hierarchy() ? o->get<InputField>() : nullptr;
  }
  GameObject* editing_object() const { return editing() ? focus_.get() : nullptr; }
  // One keystroke's text: refused whole when it would pass the field's limit, as a phone's
  // keyboard stops at it.
  void type(const std::string& utf8) {
    InputField* f = editing();
    if (!f) return;
    std::string t = f->text + utf8;
    if (f->character_limit > 0 && utf16_length(t) > f->character_limit) return;
    changed(*f, std::move(t));
  }
  void erase() {
    InputField* f = editing();
    if (!f || f->text.empty()) return;
    std::string t = f->text;
    input_detail::remove_last_character(t);
    changed(*f, std::move(t));
  }
  // Enter, Escape or a tap elsewhere: the player is done with the field.
  void end_edit() {
    InputField* f = editing();
    focus_ = Handle();
    if (!f) return;
    auto handlers = f->on_end_edit;
    for (auto& h : handlers) h(f->text);
  }

 private:
  static void changed(InputField& f, std::string text) {
    f.text = std::move(text);
    auto handlers = f.on_value_changed;
    for (auto& h : handlers) h(f.text);
  }
  Handle drag_, focus_;
};

}  // namespace pawnrise::desktop
