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

  // Where an area lies on the canvas for one step.
  struct Bounds {
    Shape shape;
    float x, y;    // centre
    float r;       // circle radius
    float hw, hh;  // box half extents
  };

 private:
  friend class OverlapSystem;
  // Place in the scene's hierarchy order: pairs and their events are ordered by it, so the
  // order is the same in every build and on every run.
  std::uint32_t rank_ = 0;
  bool listed_ = false;     // in the overlap step's list of areas
  bool took_part_ = false;  // shown and enabled on the last step
  bool moved_ = false;      // moved or appeared on the last step: its pairs were tested again
  // Where it lay on the last step it took part in, to tell whether it has moved since, and its
  // span on x for the sweep.
  Bounds bounds_{};
  float min_x_ = 0, max_x_ = 0;
};

using AreaBounds = Area::Bounds;
AreaBounds bounds_of(const Area& a);
bool overlaps(const AreaBounds& a, const AreaBounds& b);

// Sends start, continuing and end to the behaviours of both objects of every pair of shown areas.
// Events go out ends first, then starts, then continuing, each group in the hierarchy order of
// the pair's first area, then of its second.
//
// A step tests again only the areas that moved, appeared or went since the last one, each
// against the others whose spans on x meet its own (found in a list kept sorted by span);
// pairs of areas that stayed where they were go on untested.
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
  static Pair ordered(Area* x, Area* y) { return x->rank_ < y->rank_ ? Pair{x, y} : Pair{y, x}; }
  static void sort_pairs(std::vector<Pair>& pairs);
  static void send_enter(const Pair& p);
  static void send_stay(const Pair& p);
  static void send_exit(const Pair& p);
  // Takes each area's place for this step; true if any moved, appeared or went.
  bool take_places();
  void sort_live(bool whole);
  void find_pairs_of_moved();

  std::vector<Area*> areas_;
  bool areas_changed_ = true;
  // Reused from step to step, so a step allocates nothing once the scene has settled.
  std::vector<Area*> live_;   // the areas taking part, by the start of their span on x
  std::vector<Area*> moved_;  // those of them that moved or appeared on this step
  double widest_ = 0;         // the widest span of live_
  std::vector<Pair> current_, now_, kept_, found_, ended_, started_, going_on_, forgotten_;
};

}  // namespace pawnrise
