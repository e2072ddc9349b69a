#pragma once

#include <set>
#include <utility>
#include <vector>

#include "platform/game_object.h"

namespace pawnrise {

// An overlap area on a board object: a circle or a box centred on the object (plus an offset),
// in the object's own units and scaled with it.
class Area : public Component {
 public:
  enum class Shape { Circle, Box };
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
class OverlapSystem {
 public:
  // One fixed step: compares every pair of shown areas of `roots`' trees.
  void step(const std::vector<GameObject*>& roots);
  // Ends every overlap of objects in this subtree now (it is about to be destroyed).
  void forget(GameObject& subtree);
  std::size_t pairs() const { return current_.size(); }

 private:
  struct Pair {
    Area* a;
    Area* b;
    Handle ha, hb;
    bool operator<(const Pair& o) const { return std::pair(a, b) < std::pair(o.a, o.b); }
  };
  static void send_enter(const Pair& p);
  static void send_stay(const Pair& p);
  static void send_exit(const Pair& p);
  std::set<Pair> current_;
};

}  // namespace pawnrise
