#include "effects/rotator_loading_animation.h"

#include <array>

#include "platform/app.h"
#include "platform/random.h"
#include "platform/ui.h"

namespace pawnrise::effects {

void RotatorLoadingAnimation::describe(Describer<RotatorLoadingAnimation>& d) {
  using R = RotatorLoadingAnimation;
  d.field("targetAngle", &R::targetAngle)
      .field("turnSpeed", &R::turnSpeed)
      .field("loadingimage", &R::loadingimage)
      .field("child_0", &R::child_0)
      .field("child_1", &R::child_1)
      .field("child_2", &R::child_2)
      .field("child_3", &R::child_3)
      .field("d1", &R::d1)
      .field("d2", &R::d2)
      .field("d3", &R::d3)
      .field("d4", &R::d4)
      .field("d5", &R::d5)
      .field("d6", &R::d6);
}

void RotatorLoadingAnimation::on_start() {
  start_sequence(steps());
}

void RotatorLoadingAnimation::update() {
  if (loadingimage) loadingimage->transform().rotation += 2;
  // The frame's length in game time: zero while the game is paused, so the dice hold still.
  const double factor = turnSpeed * app().time().delta_game;
  const Orientation target = Orientation::about_z(targetAngle);
  for (const ObjRef* die : {&child_0, &child_1, &child_2, &child_3}) {
    if (!*die) continue;
    Transform& t = (*die)->transform();
    t.rotation =
        static_cast<float>(slerp(Orientation::about_z(t.rotation), target, factor).z_degrees());
  }
}

Task RotatorLoadingAnimation::steps() {
  const std::array<const std::string*, 6> faces{&d1, &d2, &d3, &d4, &d5, &d6};
  // Faces are decoration: they come from a stream of their own, so a loader never changes what
  // a seeded game draws next.
  Random faces_random(0xd1ce);
  while (true) {
    for (int i = 0; i < 4 && i < object().child_count(); ++i)
      if (AnimationSwitch* anim = object().child(i)->get<AnimationSwitch>()) anim->playing = true;
    targetAngle += 90;
    for (const ObjRef* die : {&child_0, &child_1, &child_2, &child_3})
      if (*die)
        if (Image* img = (*die)->get<Image>())
          img->sprite = Image(*faces[static_cast<std::size_t>(faces_random.range(0, 6))]).sprite;
    co_await wait_game(kStepEvery);
  }
}

}  // namespace pawnrise::effects
