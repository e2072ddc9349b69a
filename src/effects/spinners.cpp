#include "effects/spinners.h"

namespace pawnrise::effects {

void Tumbler::tumble(Kept& kept, GameObject& o, double ex, double ey, double ez) {
  Transform& t = o.transform();
  if (!kept.started) {
    // The turn and scale the screen gave the object are where the tumble starts from.
    kept = {Orientation::about_z(t.rotation), t.sx, t.sy, true};
  }
  kept.turn.rotate_local(ex, ey, ez);
  kept.turn.show_on(t, kept.sx, kept.sy);
}

void Tumbler::tumble(GameObject& o, double ex, double ey, double ez) {
  tumble(self_, o, ex, ey, ez);
}

void SplashDice_Animation::fixed_update() {
  tumble(object(), 1, 1, 1);
  if (GameObject* parent = object().parent()) Tumbler::tumble(parent_, *parent, 1, 0, 0);
}

}  // namespace pawnrise::effects
