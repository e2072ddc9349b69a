/*
 * Turns finger presses, moves and releases into held buttons, dragged sliders and text editing. A
 * press searches the object tree for the topmost target and remembers it by handle as focused,
 * dragged or held; later events look the handle up again and cope with an object that is gone or
 * hidden. Releasing a held button records the time, from which its pop animation is computed on
 * demand. Edits go through one helper that stores the text and then tells the listeners.
 */
#include "platform/pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace pawnrise {
namespace {

// The object is taken as an upright box centred on its world position, edges included. fabs() lets
// a mirrored object, with a negative scale, still be hit.
bool covers(const GameObject& o, float x, float y) {
  const WorldPlacement w = o.world();
  return std::fabs(x - w.x) <= std::fabs(o.transform().width * w.sx) / 2 &&
         std::fabs(y - w.y) <= std::fabs(o.transform().height * w.sy) / 2;
}

bool is_control(const GameObject& o) {
  if (const Slider* s = o.get<Slider>()) return s->interactable;
  if (const InputField* f = o.get<InputField>()) return f->interactable;
  return false;
}

// The topmost shown object under the point that a finger would reach: a tap target as the
// platform sees them, or a slider or input field. Later in draw order is on top.
void topmost(GameObject& o, float x, float y, GameObject*& top) {
  // Returning here also skips the children, so a hidden parent hides its whole subtree from the
  // finger.
  if (!o.active_self() || o.pending_destroy()) return;
  if (covers(o, x, y) &&
      (is_control(o) || o.get<Button>() || (o.get<Image>() && o.get<Image>()->blocks_taps)))
    top = &o;
  else if (covers(o, x, y))
    for (const auto& c : o.components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->handles_tap()) top = &o;
  // Children outside a clipping parent cannot be reached. Without a ClipRect they are searched
  // even where they stick out of their parent.
  if (o.get<ClipRect>() && !covers(o, x, y)) return;
  for (const auto& c : o.children()) topmost(*c, x, y, top);
}

void remove_last_character(std::string& s) {
  if (s.empty()) return;
  // Steps back to the lead byte so the whole code point goes: for C3 A9 it passes A9, stops at C3
  // and erases both.
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;  // UTF-8 continuation
  s.erase(i);
}

// Quick out, a little past rest, and back: a soft pop rather than a bounce.
float ease_out_back(float u) {
  // Runs from 0 at u = 0 to 1 at u = 1, passing above 1 on the way: at u = 0.5 it is 1 - 0.4 +
  // 0.55 = 1.15.
  constexpr float c1 = 2.2f, c3 = c1 + 1;
  const float v = u - 1;
  return 1 + c3 * v * v * v + c1 * v * v;
}

}  // namespace

GameObject* control_at(const App& app, float x, float y) {
  GameObject* top = nullptr;
  for (GameObject* r : app.roots()) topmost(*r, x, y, top);
  return top;
}

bool Pointer::press(App& app, float x, float y) {
  GameObject* top = control_at(app, x, y);
  if (top && top->get<InputField>() && is_control(*top)) {
    if (focus_.get() == top) {
      // A second tap on the field being edited puts the caret back at the end of its text.
      selected_ = false;
    } else {
      // The old field must be finished before the focus moves, as end_edit() finds it through
      // focus_.
      end_edit();
      focus_ = top->handle();
      selected_ = !top->get<InputField>()->text.empty();
    }
    return true;
  }
  end_edit();
  if (top && top->get<Slider>() && is_control(*top)) {
    drag_ = top->handle();
    // The slider jumps to the finger at once, without waiting for a first move.
    move(x, y);
    return true;
  }
  const Button* b = top ? top->get<Button>() : nullptr;
  held_ = b && b->interactable ? top->handle() : Handle();
  return false;
}

void Pointer::move(float x, float y) {
  // Nothing here holds the button again, so sliding back onto it does not restore the press.
  if (GameObject* h = held_.get(); h && !covers(*h, x, y)) let_go();
  GameObject* o = drag_.get();
  Slider* s = o ? o->get<Slider>() : nullptr;
  if (!s || !o->active_in_hierarchy()) return;
  const WorldPlacement w = o->world();
  const float width = std::fabs(o->transform().width * w.sx);
  if (width <= 0) return;
  // A slider 200 wide centred at x = 300 spans 200 to 400, so x = 250 is a share of 0.25; with
  // values 0 to 10 that asks for 2.5. Past either end the share stays at 0 or 1.
  const float share = std::clamp((x - (w.x - width / 2)) / width, 0.0f, 1.0f);
  s->set_value(s->min_value + share * (s->max_value - s->min_value));
}

bool Pointer::release(App& app) {
  if (held_) {
    popping_ = held_;
    popped_at_ = app.time().real;
    let_go();
  }
  const bool dragged = static_cast<bool>(drag_);
  drag_ = Handle();
  return dragged;
}

Pointer::Look Pointer::look(const GameObject& o, double now) const {
  if (held_.get() == &o) return {kPressedScale, kPressedShade};
  if (popping_.get() != &o) return {};
  const double since = now - popped_at_;
  if (since < 0 || since >= kPopSeconds) return {};
  const float u = static_cast<float>(since / kPopSeconds);
  const float shade = 1 - (1 - u) * (1 - u) * (1 - u);
  // Halfway through the pop, the scale is 0.93 + 0.07 * 1.15 = 1.0105 and the shade 0.84 + 0.16 *
  // 0.875 = 0.98.
  return {kPressedScale + (1 - kPressedScale) * ease_out_back(u),
          kPressedShade + (1 - kPressedShade) * shade};
}

GameObject* Pointer::held() const {
  GameObject* o = held_.get();
  return o && o->active_in_hierarchy() ? o : nullptr;
}

// A hidden field keeps the focus but receives no keys until it is shown again.
InputField* Pointer::editing() const {
  GameObject* o = focus_.get();
  return o && o->active_in_hierarchy() ? o->get<InputField>() : nullptr;
}

void Pointer::type(const std::string& utf8) {
  InputField* f = editing();
  if (!f) return;
  std::string t = selected_ ? utf8 : f->text + utf8;
  // Checked before the selection is dropped, so a refused key leaves both text and selection as
  // they were. A limit of 0 or less means none.
  if (f->character_limit > 0 && utf16_length(t) > f->character_limit) return;
  selected_ = false;
  changed(*f, std::move(t));
}

void Pointer::erase() {
  InputField* f = editing();
  if (!f || f->text.empty()) return;
  std::string t = f->text;
  if (selected_) {
    t.clear();
  } else {
    remove_last_character(t);
  }
  selected_ = false;
  changed(*f, std::move(t));
}

void Pointer::end_edit() {
  InputField* f = editing();
  // Cleared before the handlers run, so one that ends the edit again finds no field and the
  // handlers are not called twice.
  focus_ = Handle();
  selected_ = false;
  if (!f) return;
  auto handlers = f->on_end_edit;
  for (auto& h : handlers) h(f->text);
}

void Pointer::changed(InputField& f, std::string text) {
  f.text = std::move(text);
  // The list is copied so that a handler may add or remove handlers without upsetting this loop.
  auto handlers = f.on_value_changed;
  for (auto& h : handlers) h(f.text);
}

}  // namespace pawnrise
