#include "platform/overlap.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "platform/behaviour.h"
#include "platform/reused_buffer.h"

namespace pawnrise {

namespace {
AreaBounds bounds_at(const Area& a, const WorldPlacement& w) {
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
}  // namespace

AreaBounds bounds_of(const Area& a) {
  return bounds_at(a, a.object().world());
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
  for (Area* a : areas_) a->listed_ = false;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    areas[i]->rank_ = static_cast<std::uint32_t>(i);
    areas[i]->listed_ = true;
  }
  // An area left out of the list (but not destroyed) goes: its pairs end on the next step.
  for (Area* a : areas_)
    if (!a->listed_) a->took_part_ = false;
  areas_ = areas;
  areas_changed_ = true;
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
  // Most behaviours have nothing to do while an overlap goes on: their plain callback, once
  // reached, is not called again.
  for_behaviours(a, [&](Behaviour& x) {
    if (!x.plain_overlap_stay_) x.on_overlap_stay(b);
  });
  for_behaviours(b, [&](Behaviour& x) {
    if (!x.plain_overlap_stay_) x.on_overlap_stay(a);
  });
}
void OverlapSystem::send_exit(const Pair& p) {
  GameObject& a = p.a->object();
  GameObject& b = p.b->object();
  for_behaviours(a, [&](Behaviour& x) { x.on_overlap_exit(b); });
  for_behaviours(b, [&](Behaviour& x) { x.on_overlap_exit(a); });
}

namespace {
bool same_place(const AreaBounds& a, const AreaBounds& b) {
  return a.shape == b.shape && a.x == b.x && a.y == b.y && a.r == b.r && a.hw == b.hw &&
         a.hh == b.hh;
}
}  // namespace

bool OverlapSystem::take_places() {
  bool changed = std::exchange(areas_changed_, false);
  bool set_changed = changed;  // the areas taking part are not the same as on the last step
  moved_.clear();
  // Nothing runs between the areas: one pass of placements serves them all.
  const std::uint64_t pass = GameObject::new_pass();
  for (Area* a : areas_) {
    // Taking part: every object up to the root is shown and none is being destroyed.
    const GameObject::Placement place =
        a->enabled ? a->object().placement_once_in(pass) : GameObject::Placement{};
    if (!place.taking_part) {
      if (std::exchange(a->took_part_, false)) set_changed = true;
      a->moved_ = false;
      continue;
    }
    const AreaBounds b = bounds_at(*a, place.world);
    const bool appeared = !a->took_part_;
    a->moved_ = appeared || !same_place(b, a->bounds_);
    a->took_part_ = true;
    if (appeared) set_changed = true;
    if (!a->moved_) continue;
    a->bounds_ = b;
    const float half = std::fabs(b.shape == Area::Shape::Circle ? b.r : b.hw);
    a->min_x_ = b.x - half;
    a->max_x_ = b.x + half;
    // An area at no number overlaps nothing; kept at the far end, it keeps the list in order.
    if (std::isnan(a->min_x_) || std::isnan(a->max_x_)) {
      a->min_x_ = std::numeric_limits<float>::infinity();
      a->max_x_ = -std::numeric_limits<float>::infinity();
    }
    moved_.push_back(a);
  }
  if (set_changed || !moved_.empty()) sort_live(set_changed);
  return set_changed || !moved_.empty();
}

void OverlapSystem::sort_live(bool whole) {
  auto less = [](const Area* x, const Area* y) {
    return x->min_x_ < y->min_x_ || (x->min_x_ == y->min_x_ && x->rank_ < y->rank_);
  };
  if (whole) {
    live_.clear();
    for (Area* a : areas_)
      if (a->took_part_) live_.push_back(a);
    std::sort(live_.begin(), live_.end(), less);
  } else {
    // Only a few areas moved, and most not far: the list is nearly in order already.
    for (std::size_t i = 1; i < live_.size(); ++i)
      for (std::size_t j = i; j > 0 && less(live_[j], live_[j - 1]); --j)
        std::swap(live_[j], live_[j - 1]);
  }
  widest_ = 0;
  for (const Area* a : live_)
    if (a->max_x_ >= a->min_x_) widest_ = std::max(widest_, double{a->max_x_} - double{a->min_x_});
}

void OverlapSystem::find_pairs_of_moved() {
  found_.clear();
  for (Area* m : moved_) {
    // Every area whose span meets m's starts at most the widest span before m's own start.
    const double from = double{m->min_x_} - widest_;
    auto it = std::lower_bound(live_.begin(), live_.end(), from,
                               [](const Area* a, double x) { return double{a->min_x_} < x; });
    for (; it != live_.end() && (*it)->min_x_ <= m->max_x_; ++it) {
      Area* o = *it;
      if (o == m || o->max_x_ < m->min_x_ || &o->object() == &m->object()) continue;
      // A pair of two moved areas is tested once, from the one earlier in the scene.
      if (o->moved_ && o->rank_ < m->rank_) continue;
      if (overlaps(m->bounds_, o->bounds_)) found_.push_back(ordered(m, o));
    }
  }
  sort_pairs(found_);
}

void OverlapSystem::step() {
  // Most steps nothing moves, appears or goes (a die rolling, a panel open): then every overlap
  // goes on as it was and no pair needs testing.
  if (!take_places()) {
    ended_.clear();
    started_.clear();
    going_on_ = current_;
    for (const Pair& p : going_on_) send_stay(p);
    return;
  }
  // Pairs of two areas that stayed where they were go on; those of moved ones are found again.
  kept_.clear();
  for (const Pair& p : current_)
    if (p.a->took_part_ && !p.a->moved_ && p.b->took_part_ && !p.b->moved_) kept_.push_back(p);
  find_pairs_of_moved();
  now_.clear();
  std::merge(kept_.begin(), kept_.end(), found_.begin(), found_.end(), std::back_inserter(now_),
             [](const Pair& x, const Pair& y) { return x.key() < y.key(); });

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
  ReusedBuffer<Pair> ended(forgotten_);
  std::erase_if(current_, [&](const Pair& p) {
    if (!inside(p.a->object()) && !inside(p.b->object())) return false;
    ended.list.push_back(p);
    return true;
  });
  for (const Pair& p : ended.list) send_exit(p);
  // The areas of the subtree go with it; the next set_areas() no longer lists them.
  auto going = [&](const Area* a) { return inside(a->object()); };
  std::erase_if(areas_, going);
  std::erase_if(live_, going);
  std::erase_if(moved_, going);
  areas_changed_ = true;
}

}  // namespace pawnrise
