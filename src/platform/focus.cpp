/*
 * Works out which controls the keys can reach and turns key presses into moves, taps and slider
 * steps. Reach rests on one test: control_at(), asked at a control's own centre, must give back
 * that same control. order() puts it to the whole tree and sorts what passes, and reachable() puts
 * it to a single object. current() and hovered() ask afresh on every call, so a stored link alone
 * never makes a control focused or lit, and press() and nudge() act only on what current()
 * returns.
 */
#include "platform/focus.h"

#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/pointer.h"
#include "platform/ui.h"

namespace pawnrise {
namespace {

// World space is the canvas, 1080 x 1920 with its origin at the centre.
constexpr float kHalfWidth = 540, kHalfHeight = 960;

// The first of button, slider and field found on the object decides alone: a disabled button there
// outweighs an enabled slider.
bool interactable(const GameObject& o) {
  if (const Button* b = o.get<Button>()) return b->interactable;
  if (const Slider* s = o.get<Slider>()) return s->interactable;
  if (const InputField* f = o.get<InputField>()) return f->interactable;
  return false;
}

// Only the centre has to lie on the canvas, edges included, so a control half over the edge still
// counts. A zero size or scale rules it out.
bool on_canvas(const GameObject& o) {
  const WorldPlacement w = o.world();
  if (o.transform().width * w.sx == 0 || o.transform().height * w.sy == 0) return false;
  return std::fabs(w.x) <= kHalfWidth && std::fabs(w.y) <= kHalfHeight;
}

bool board_target(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && b->handles_tap()) return true;
  return false;
}

void gather(GameObject& o, std::vector<GameObject*>& out) {
  // A hidden object ends the descent, so active_self() is enough here without asking the parents
  // again.
  if (!o.active_self() || o.pending_destroy()) return;
  if (interactable(o)) out.push_back(&o);
  for (const auto& c : o.children()) gather(*c, out);
}

}  // namespace

std::vector<GameObject*> Focus::order(const App& app) {
  struct Place {
    GameObject* o;
    float x, y;
  };
  std::vector<GameObject*> all;
  for (GameObject* r : app.roots()) gather(*r, all);
  std::vector<Place> reachable;
  for (GameObject* o : all) {
    if (!on_canvas(*o)) continue;
    const WorldPlacement w = o->world();
    if (control_at(app, w.x, w.y) != o) continue;
    reachable.push_back({o, w.x, w.y});
  }
  // Rows first, from the top (y points up); then each row from the left.
  std::stable_sort(reachable.begin(), reachable.end(),
                   [](const Place& a, const Place& b) { return a.y > b.y; });
  // A row is measured from its topmost centre, not from neighbour to neighbour: heights 100, 80
  // and 70 give one row of 100 and 80, then a new row at 70, because 100 - 70 is not under 24.
  for (std::size_t start = 0; start < reachable.size();) {
    std::size_t end = start + 1;
    while (end < reachable.size() && reachable[start].y - reachable[end].y < kRowTolerance) ++end;
    std::stable_sort(reachable.begin() + static_cast<std::ptrdiff_t>(start),
                     reachable.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Place& a, const Place& b) { return a.x < b.x; });
    start = end;
  }
  std::vector<GameObject*> out;
  out.reserve(reachable.size());
  for (const Place& p : reachable) out.push_back(p.o);
  return out;
}

bool Focus::reachable(const App& app, const GameObject& o) {
  if (!o.active_in_hierarchy() || o.pending_destroy() || !interactable(o) || !on_canvas(o))
    return false;
  const WorldPlacement w = o.world();
  return control_at(app, w.x, w.y) == &o;
}

GameObject* Focus::current(const App& app) const {
  GameObject* o = focused_.get();
  if (!o) return nullptr;
  if (on_board_) {
    const GameObject* mark = offered_.get();
    if (!mark || !mark->active_in_hierarchy() || !o->active_in_hierarchy() || o->pending_destroy())
      return nullptr;
    // Another board object on the same square may lie on top; a panel may not.
    const WorldPlacement w = o->world();
    const GameObject* top = control_at(app, w.x, w.y);
    return top && board_target(*top) ? o : nullptr;
  }
  return reachable(app, *o) ? o : nullptr;
}

GameObject* Focus::hovered(const App& app) const {
  if (!mouse_) return nullptr;
  GameObject* o = control_at(app, mouse_->first, mouse_->second);
  return o && reachable(app, *o) ? o : nullptr;
}

void Focus::move(const App& app, int step) {
  const std::vector<GameObject*> now = order(app);
  if (now.empty()) {
    clear();
    return;
  }
  // Signed, since a step back from the first control makes the position -1: with 3 controls, (-1 %
  // 3 + 3) % 3 = 2, the last one.
  const auto n = static_cast<long>(now.size());
  const auto at = std::find(now.begin(), now.end(), focused_.get());
  long i = 0;
  if (at == now.end())
    i = step > 0 ? 0 : n - 1;
  else
    i = (((at - now.begin()) + step) % n + n) % n;
  set(now[static_cast<std::size_t>(i)]);
}

bool Focus::press(App& app, Pointer& pointer) const {
  GameObject* o = current(app);
  if (!o || o->get<Slider>()) return false;
  const WorldPlacement w = o->world();
  // The finger's own way in: a field takes the keys, a button is held and pops back.
  const bool took = pointer.press(app, w.x, w.y);
  pointer.release(app);
  // When the pointer takes nothing at the centre, the object is tapped directly.
  if (!took) app.tap(*o);
  return true;
}

bool Focus::nudge(const App& app, int direction) const {
  GameObject* o = current(app);
  Slider* s = o ? o->get<Slider>() : nullptr;
  if (!s) return false;
  const float step = s->whole_numbers ? 1.0f : (s->max_value - s->min_value) / 10;
  s->set_value(s->value + static_cast<float>(direction) * step);
  return true;
}

}  // namespace pawnrise
