#pragma once

// The dice loader: a ring that spins every frame and four dice that turn a quarter further and
// change faces every 1.5 s of game time, easing toward their new angle. While game time stands
// still the dice wait and the ring spins on.

#include <optional>
#include <string>

#include "effects/orientation.h"
#include "platform/behaviour.h"
#include "platform/resources.h"

namespace pawnrise::effects {

class RotatorLoadingAnimation : public Controller<RotatorLoadingAnimation> {
 public:
  static constexpr const char* kClassName = "RotatorLoadingAnimation";
  static void describe(Describer<RotatorLoadingAnimation>& d);

  static constexpr double kStepEvery = 1.5;  // game time between quarter turns

  float targetAngle = 90;
  float turnSpeed = 5;
  ObjRef loadingimage;
  ObjRef child_0, child_1, child_2, child_3;
  std::string d1, d2, d3, d4, d5, d6;  // the six faces' pictures

  void on_start() override;
  void update() override;

 private:
  Task steps();
};

}  // namespace pawnrise::effects
