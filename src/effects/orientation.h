#pragma once

// A turn in three dimensions for decorations drawn on a flat screen. The object keeps its own
// rotation about z and its scale; a tumbling decoration carries its full orientation here and
// shows it as the outline its face would have on the screen: turned, and foreshortened along each
// side (a face seen from behind comes out mirrored).

#include <cmath>

#include "platform/game_object.h"

namespace pawnrise::effects {

struct Orientation {
  double w = 1, x = 0, y = 0, z = 0;  // a unit quaternion

  // Turns by the given degrees about the object's own z, then x, then y axes.
  void rotate_local(double ex, double ey, double ez);
  // From a plain turn about z.
  static Orientation about_z(double degrees);
  double z_degrees() const;

  // Writes the screen outline of the turned face into `t`: its rotation about z and its scale,
  // with `sx`, `sy` the object's own scale before any turn.
  void show_on(Transform& t, float sx, float sy) const;
};

// The turn from `from` toward `to` by `factor` (0 stays, 1 arrives), along the shorter way.
Orientation slerp(const Orientation& from, Orientation to, double factor);

}  // namespace pawnrise::effects
