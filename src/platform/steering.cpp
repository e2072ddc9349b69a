/*
 * Routes arrow keys and wheel notches to the screen part that should answer them. A part opts in
 * by carrying a Steered component whose arrows or wheel callback is set; steer_as_grid() and
 * steer_as_list() install ready-made ones. Arrows climb from the focused object through its
 * parents, or search the shown parts when nothing has focus, while the wheel goes by the point
 * under it. The installed callbacks hold handles and look their objects up on each call, answering
 * false when one is gone.
 */
#include "platform/steering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app.h"
#include "platform/focus.h"
#include "platform/pointer.h"

namespace pawnrise {
namespace {

// Below means in the object tree, not on the screen; an object counts as below itself.
bool lies_below(const GameObject& o, const GameObject& of) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &of) return true;
  return false;
}

// Nothing of another panel takes a finger at the point: what is there is the part itself, one
// of its own, or what it lies on.
bool open_at(const App& app, const GameObject& part, float x, float y) {
  const GameObject* top = control_at(app, x, y);
  return !top || lies_below(*top, part) || lies_below(part, *top);
}

bool covers(const GameObject& o, float x, float y) {
  const WorldPlacement w = o.world();
  // The placement is the centre, and fabs lets a mirrored part (negative scale) cover the same
  // area.
  return std::fabs(x - w.x) <= std::fabs(o.transform().width * w.sx) / 2 &&
         std::fabs(y - w.y) <= std::fabs(o.transform().height * w.sy) / 2;
}

void gather(GameObject& o, std::vector<GameObject*>& out) {
  // A hidden or dying object cuts off its whole subtree. Parents are listed before their children.
  if (!o.active_self() || o.pending_destroy()) return;
  if (o.get<Steered>()) out.push_back(&o);
  for (const auto& c : o.children()) gather(*c, out);
}

// Every shown part, in draw order (the last is on top).
std::vector<GameObject*> shown_parts(const App& app) {
  std::vector<GameObject*> out;
  for (GameObject* r : app.roots()) gather(*r, out);
  return out;
}

}  // namespace

bool steer_arrows(const App& app, Focus& focus, int dx, int dy) {
  if (GameObject* now = focus.current(app)) {
    // The nearest ancestor with an arrows callback decides alone: its false is final and no outer
    // part is asked.
    for (GameObject* p = now; p; p = p->parent())
      if (const Steered* s = p->get<Steered>(); s && s->arrows)
        return s->arrows(app, focus, dx, dy);
    return false;
  }
  for (GameObject* o : shown_parts(app)) {
    const Steered* s = o->get<Steered>();
    if (!s->arrows) continue;
    const WorldPlacement w = o->world();
    if (open_at(app, *o, w.x, w.y) && s->arrows(app, focus, dx, dy)) return true;
  }
  return false;
}

bool steer_wheel(const App& app, float x, float y, int notches) {
  const std::vector<GameObject*> parts = shown_parts(app);
  // Walked backwards so that the topmost part comes first. The first one that qualifies has the
  // last word, even when it returns false.
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    const Steered* s = (*it)->get<Steered>();
    if (!s->wheel || !covers(**it, x, y) || !open_at(app, **it, x, y)) continue;
    return s->wheel(notches);
  }
  return false;
}

void steer_as_grid(GameObject& cells, int columns) {
  cells.add<Steered>().arrows = [grid_handle = cells.handle(), columns](
                                    const App& app, Focus& focus, int dx, int dy) {
    GameObject* grid = grid_handle.get();
    GameObject* now = focus.current(app);
    if (!grid || !now || now->parent() != grid) return false;
    // Cells count row by row: with 4 columns, down from cell 5 gives 9, and right from cell 3
    // gives 4, the start of the next row.
    const int to = now->sibling_index() + dx + dy * columns;
    if (to >= 0 && to < grid->child_count())
      if (GameObject* cell = grid->child(to); cell && Focus::reachable(app, *cell)) {
        focus.set(cell);
        return true;
      }
    // Out of the grid: to the control before its first cell, or after its last.
    const std::vector<GameObject*> order = Focus::order(app);
    const auto in_grid = [grid](const GameObject* o) { return o->parent() == grid; };
    const auto first = std::find_if(order.begin(), order.end(), in_grid);
    const auto last = std::find_if(order.rbegin(), order.rend(), in_grid);
    // Past this test order is not empty, so n below is not zero.
    if (first == order.end()) return false;
    const auto n = static_cast<long>(order.size());
    // With cells at places 2 to 7 of 10, leaving gives 1 or 8, since rend() - last is already one
    // past the last cell. The modulo wraps both ends: -1 becomes 9 and 10 becomes 0.
    const long at = to < 0 ? (first - order.begin()) - 1 : (order.rend() - last);
    focus.set(order[static_cast<std::size_t>((at % n + n) % n)]);
    return true;
  };
}

void steer_as_list(GameObject& view, GameObject& content, float step) {
  view.add<Steered>().wheel = [view_handle = view.handle(), content_handle = content.handle(),
                               step](int notches) {
    GameObject* v = view_handle.get();
    GameObject* c = content_handle.get();
    if (!v || !c) return false;
    // How far below the view's bottom the lowest shown row reaches, in the content's own
    // units at rest.
    float lowest = 0;
    for (const auto& row : c->children())
      if (row->active_self())
        lowest = std::min(lowest, row->transform().y - std::fabs(row->transform().height) / 2);
    // A view 400 high with its lowest row edge at -660 gives a reach of 460. When the rows fit,
    // max gives 0, which keeps the clamp's bounds in order and holds the content at 0.
    const float reach = std::max(0.0f, -v->transform().height / 2 - lowest);
    float& y = c->transform().y;
    y = std::clamp(y + static_cast<float>(notches) * step, 0.0f, reach);
    return true;
  };
}

}  // namespace pawnrise
