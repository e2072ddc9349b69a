#include "platform/overlap.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
// Shown and not going away: every object up to the root is shown and none is being destroyed.
bool takes_part(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (!p->active_self() || p->pending_destroy()) return false;
  return true;
}

template <class F>
void for_behaviours(GameObject& o, F f) {
  // Callbacks may add components; those added now hear from the next step on.
  const std::size_t n = o.components().size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = o.components()[i].get();
    if (c->kind() == Component::Kind::Behaviour) f(static_cast<Behaviour&>(*c));
  }
}
}  // namespace

void OverlapSystem::sort_pairs(std::vector<Pair>& pairs) {
  std::sort(pairs.begin(), pairs.end(),
            [](const Pair& x, const Pair& y) { return x.key() < y.key(); });
}

void OverlapSystem::set_areas(const std::vector<Area*>& areas) {
  areas_ = areas;
  areas_changed_ = true;
  for (std::size_t i = 0; i < areas_.size(); ++i) areas_[i]->rank_ = static_cast<std::uint32_t>(i);
  // Ranks moved with the tree: pairs going on keep their areas, in the new order.
  for (Pair& p : current_) p = ordered(p.a, p.b);
  sort_pairs(current_);
}

void OverlapSystem::send_enter(const Pair& p) {
  GameObject& a = p.a->object();
  GameObject& b = p.b->object();
  for_behaviours(a, [&](Behaviour& x) { x.on_overlap_enter(b); });
  for_behaviours(b, [&](Behaviour& x) { x.on_overlap_enter(a); });
}
void OverlapSystem::send_stay(const Pair& p) {
  GameObject& a = p.a->object();
  GameObject& b = p.b->object();
  for_behaviours(a, [&](Behaviour& x) { x.on_overlap_stay(b); });
  for_behaviours(b, [&](Behaviour& x) { x.on_overlap_stay(a); });
}
void OverlapSystem::send_exit(const Pair& p) {
  GameObject& a = p.a->object();
  GameObject& b = p.b->object();
  for_behaviours(a, [&](Behaviour& x) { x.on_overlap_exit(b); });
  for_behaviours(b, [&](Behaviour& x) { x.on_overlap_exit(a); });
}

void OverlapSystem::step() {
  live_.clear();
  // Most steps nothing moves, appears or goes (a die rolling, a panel open): then every overlap
  // goes on as it was and no pair needs testing.
  bool changed = std::exchange(areas_changed_, false);
  for (Area* a : areas_) {
    if (!a->enabled || !takes_part(a->object())) {
      changed |= std::exchange(a->took_part_, false);
      continue;
    }
    const AreaBounds b = bounds_of(*a);
    const float now[6] = {b.x, b.y, b.r, b.hw, b.hh, static_cast<float>(b.shape)};
    if (!a->took_part_ || !std::equal(now, now + 6, a->last_)) {
      changed = true;
      std::copy(now, now + 6, a->last_);
      a->took_part_ = true;
    }
    const float half = b.shape == Area::Shape::Circle ? b.r : b.hw;
    live_.push_back({a, b, b.x - half, b.x + half});
  }
  if (!changed) {
    ended_.clear();
    started_.clear();
    going_on_ = current_;
    for (const Pair& p : going_on_) send_stay(p);
    return;
  }
  // A sweep along x: only areas whose spans on x meet are tested.
  std::sort(live_.begin(), live_.end(), [](const Live& x, const Live& y) {
    return x.min_x < y.min_x || (x.min_x == y.min_x && x.area->rank_ < y.area->rank_);
  });
  now_.clear();
  for (std::size_t i = 0; i < live_.size(); ++i)
    for (std::size_t j = i + 1; j < live_.size() && live_[j].min_x <= live_[i].max_x; ++j) {
      if (&live_[i].area->object() == &live_[j].area->object()) continue;
      if (overlaps(live_[i].bounds, live_[j].bounds))
        now_.push_back(ordered(live_[i].area, live_[j].area));
    }
  sort_pairs(now_);

  ended_.clear();
  started_.clear();
  going_on_.clear();
  std::size_t i = 0, j = 0;
  while (i < current_.size() || j < now_.size()) {
    if (j == now_.size() || (i < current_.size() && current_[i].key() < now_[j].key())) {
      ended_.push_back(current_[i++]);
    } else if (i == current_.size() || now_[j].key() < current_[i].key()) {
      started_.push_back(now_[j++]);
    } else {
      going_on_.push_back(now_[j++]);
      ++i;
    }
  }
  current_.swap(now_);

  // Ends first, so an object leaving one square and entering the next sees them in that order.
  for (const Pair& p : ended_) send_exit(p);
  for (const Pair& p : started_) send_enter(p);
  for (const Pair& p : started_) send_stay(p);
  for (const Pair& p : going_on_) send_stay(p);
}

void OverlapSystem::forget(GameObject& subtree) {
  auto inside = [&subtree](const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
      if (p == &subtree) return true;
    return false;
  };
  std::vector<Pair> ended;
  std::erase_if(current_, [&](const Pair& p) {
    if (!inside(p.a->object()) && !inside(p.b->object())) return false;
    ended.push_back(p);
    return true;
  });
  for (const Pair& p : ended) send_exit(p);
  // The areas of the subtree go with it; the next set_areas() no longer lists them.
  std::erase_if(areas_, [&](const Area* a) { return inside(a->object()); });
}

}  // namespace pawnrise
