#include "platform/overlap.h"

#include <algorithm>
#include <cmath>

#include "platform/behaviour.h"

namespace pawnrise {

AreaBounds bounds_of(const Area& a) {
  const WorldPlacement w = a.object().world();
  const float sx = std::fabs(w.sx), sy = std::fabs(w.sy);
  AreaBounds b{a.shape, w.x + a.offset_x * w.sx, w.y + a.offset_y * w.sy, 0, 0, 0};
  if (a.shape == Area::Shape::Circle)
    b.r = a.radius * std::max(sx, sy);
  else {
    b.hw = a.width * sx / 2;
    b.hh = a.height * sy / 2;
  }
  return b;
}

bool overlaps(const AreaBounds& a, const AreaBounds& b) {
  using S = Area::Shape;
  if (a.shape == S::Circle && b.shape == S::Circle) {
    const float dx = a.x - b.x, dy = a.y - b.y, r = a.r + b.r;
    return dx * dx + dy * dy < r * r;
  }
  if (a.shape == S::Box && b.shape == S::Box)
    return std::fabs(a.x - b.x) < a.hw + b.hw && std::fabs(a.y - b.y) < a.hh + b.hh;
  const AreaBounds& c = a.shape == S::Circle ? a : b;
  const AreaBounds& box = a.shape == S::Circle ? b : a;
  const float nx = std::clamp(c.x, box.x - box.hw, box.x + box.hw);
  const float ny = std::clamp(c.y, box.y - box.hh, box.y + box.hh);
  const float dx = c.x - nx, dy = c.y - ny;
  return dx * dx + dy * dy < c.r * c.r;
}

namespace {
void collect(GameObject& o, std::vector<Area*>& out) {
  if (!o.active_self() || o.pending_destroy()) return;
  for (const auto& c : o.components())
    if (auto* a = dynamic_cast<Area*>(c.get()); a && a->enabled) out.push_back(a);
  for (const auto& child : o.children()) collect(*child, out);
}

template <class F>
void for_behaviours(GameObject* o, F f) {
  if (!o) return;
  // Callbacks may add components; walk a copy.
  std::vector<Behaviour*> bs;
  for (const auto& c : o->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.push_back(b);
  for (auto* b : bs) f(*b);
}
}  // namespace

void OverlapSystem::send_enter(const Pair& p) {
  for_behaviours(p.ha.get(), [&](Behaviour& b) {
    if (p.hb) b.on_overlap_enter(*p.hb);
  });
  for_behaviours(p.hb.get(), [&](Behaviour& b) {
    if (p.ha) b.on_overlap_enter(*p.ha);
  });
}
void OverlapSystem::send_stay(const Pair& p) {
  for_behaviours(p.ha.get(), [&](Behaviour& b) {
    if (p.hb) b.on_overlap_stay(*p.hb);
  });
  for_behaviours(p.hb.get(), [&](Behaviour& b) {
    if (p.ha) b.on_overlap_stay(*p.ha);
  });
}
void OverlapSystem::send_exit(const Pair& p) {
  for_behaviours(p.ha.get(), [&](Behaviour& b) {
    if (p.hb) b.on_overlap_exit(*p.hb);
  });
  for_behaviours(p.hb.get(), [&](Behaviour& b) {
    if (p.ha) b.on_overlap_exit(*p.ha);
  });
}

void OverlapSystem::step(const std::vector<GameObject*>& roots) {
  std::vector<Area*> areas;
  for (GameObject* r : roots) collect(*r, areas);
  std::sort(areas.begin(), areas.end());
  std::vector<AreaBounds> bounds;
  bounds.reserve(areas.size());
  for (Area* a : areas) bounds.push_back(bounds_of(*a));

  std::set<Pair> now;
  for (std::size_t i = 0; i < areas.size(); ++i)
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      if (&areas[i]->object() == &areas[j]->object()) continue;
      if (overlaps(bounds[i], bounds[j]))
        now.insert(
            Pair{areas[i], areas[j], areas[i]->object().handle(), areas[j]->object().handle()});
    }

  std::vector<Pair> ended, started, going_on;
  for (const Pair& p : current_)
    if (!now.count(p)) ended.push_back(p);
  for (const Pair& p : now) (current_.count(p) ? going_on : started).push_back(p);
  current_ = std::move(now);

  // Ends first, so an object leaving one square and entering the next sees them in that order.
  for (const Pair& p : ended) send_exit(p);
  for (const Pair& p : started) send_enter(p);
  for (const Pair& p : started) send_stay(p);
  for (const Pair& p : going_on) send_stay(p);
}

void OverlapSystem::forget(GameObject& subtree) {
  auto inside = [&subtree](const Handle& h) {
    for (GameObject* o = h.get(); o; o = o->parent())
      if (o == &subtree) return true;
    return false;
  };
  std::vector<Pair> ended;
  for (auto it = current_.begin(); it != current_.end();) {
    if (inside(it->ha) || inside(it->hb)) {
      ended.push_back(*it);
      it = current_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pair& p : ended) send_exit(p);
}

}  // namespace pawnrise
