#pragma once

// Decorations that turn their object at a fixed step: per frame (so their speed follows the frame
// rate) or per fixed step (so it follows the fixed-step length). Each acts on its own object only,
// except the splash's die, which also rolls its parent.

#include "effects/orientation.h"
#include "platform/behaviour.h"

namespace pawnrise::effects {

// A tumbling decoration: keeps its object's full turn and shows it.
class Tumbler {
 protected:
  void tumble(GameObject& o, double ex, double ey, double ez);

 private:
  struct Kept {
    Orientation turn;
    float sx = 1, sy = 1;
    bool started = false;
  };
  Kept self_, parent_;
  friend class SplashDice_Animation;
  static void tumble(Kept& kept, GameObject& o, double ex, double ey, double ez);
};

class DicePlay_ButtonAnimation : public Controller<DicePlay_ButtonAnimation>, Tumbler {
 public:
  static constexpr const char* kClassName = "DicePlay_ButtonAnimation";
  static void describe(Describer<DicePlay_ButtonAnimation>&) {}
  void fixed_update() override { tumble(object(), 1, 1, 1); }
};

class SplashDice_Animation : public Controller<SplashDice_Animation>, Tumbler {
 public:
  static constexpr const char* kClassName = "SplashDice_Animation";
  static void describe(Describer<SplashDice_Animation>&) {}
  void fixed_update() override;
};

class Dice_Revolver_PlayButton : public Controller<Dice_Revolver_PlayButton> {
 public:
  static constexpr const char* kClassName = "Dice_Revolver_PlayButton";
  static void describe(Describer<Dice_Revolver_PlayButton>&) {}
  void fixed_update() override { object().transform().rotation -= 1; }
};

class Rotate_Loader : public Controller<Rotate_Loader> {
 public:
  static constexpr const char* kClassName = "Rotate_Loader";
  static void describe(Describer<Rotate_Loader>&) {}
  void update() override { object().transform().rotation -= 1.5f; }
};

class Rotation_360 : public Controller<Rotation_360> {
 public:
  static constexpr const char* kClassName = "Rotation_360";
  static void describe(Describer<Rotation_360>&) {}
  void update() override { object().transform().rotation += 1.5f; }
};

}  // namespace pawnrise::effects
