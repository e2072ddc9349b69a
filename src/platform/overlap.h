#pragma once

#include <cstdint>
#include <vector>

#include "platform/game_object.h"

namespace pawnrise {

// An overlap area on a board object: a circle or a box centred on the object (plus an offset),
// in the object's own units and scaled with it.
class Area : public Component {
 public:
  enum class Shape { Circle, Box };
  Area() : Component(Kind::Area) {}
  static Area circle(float radius) {
    Area a;
    a.shape = Shape::Circle;
    a.radius = radius;
    return a;
  }
  static Area box(float w, float h) {
    Area a;
    a.shape = Shape::Box;
    a.width = w;
    a.height = h;
    return a;
  }
  Shape shape = Shape::Circle;
  float radius = 0.5f;
  float width = 1, height = 1;
  float offset_x = 0, offset_y = 0;
  bool enabled = true;

 private:
  friend class OverlapSystem;
  // Place in the scene's hierarchy order: pairs and their events are ordered by it, so the
  // order is the same in every build and on every run.
  std::uint32_t rank_ = 0;
  // Where it lay on the last step it took part in, to tell whether it has moved since.
  bool took_part_ = false;
  float last_[6] = {};
};

// Where an area lies on the canvas for one step.
struct AreaBounds {
  Area::Shape shape;
  float x, y;    // centre
  float r;       // circle radius
  float hw, hh;  // box half extents
};
AreaBounds bounds_of(const Area& a);
bool overlaps(const AreaBounds& a, const AreaBounds& b);

// Sends start, continuing and end to the behaviours of both objects of every pair of shown areas.
// Events go out ends first, then starts, then continuing, each group in the hierarchy order of
// the pair's first area, then of its second.
class OverlapSystem {
 public:
  // Every area of the scene in hierarchy order, shown or not. Call again whenever the tree has
  // changed, before the next step.
  void set_areas(const std::vector<Area*>& areas);
  // One fixed step over the shown, enabled areas of the last set_areas().
  void step();
  // Ends every overlap of objects in this subtree now (it is about to be destroyed).
  void forget(GameObject& subtree);
  std::size_t pairs() const { return current_.size(); }

 private:
  struct Pair {
    Area* a;  // the lower rank
    Area* b;
    std::uint64_t key() const { return std::uint64_t{a->rank_} << 32 | b->rank_; }
  };
  struct Live {
    Area* area;
    AreaBounds bounds;
    float min_x, max_x;
  };
  static Pair ordered(Area* x, Area* y) { return x->rank_ < y->rank_ ? Pair{x, y} : Pair{y, x}; }
  static void sort_pairs(std::vector<Pair>& pairs);
  static void send_enter(const Pair& p);
  static void send_stay(const Pair& p);
  static void send_exit(const Pair& p);

  std::vector<Area*> areas_;
  bool areas_changed_ = true;
  // Reused from step to step, so a step allocates nothing once the scene has settled.
  std::vector<Live> live_;
  std::vector<Pair> current_, now_, ended_, started_, going_on_;
};

}  // namespace pawnrise
