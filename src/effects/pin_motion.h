#pragma once

// Draws a pin's way between the places the rules put it: a hop with a little stretch in the air
// for every square of a walk, a higher one onto the board on a six, and a slide home to the yard
// when it is captured. Only the pin's children (its picture, highlight and badges) are moved: the
// pin itself, which the overlaps and taps use, stands where the rules put it throughout.

#include <optional>
#include <vector>

#include "platform/behaviour.h"
#include "rules/pin_look.h"

namespace pawnrise::effects {

// How a pin is drawn at one moment of a move: its place and size in the board layer, and its
// stretch (above 1 taller and narrower, below 1 squashed flat on landing).
struct PinPose {
  rules::PinSpot spot;
  float stretch = 1;
};

// A step's hop lasts exactly as long as a step of the walk, so each hop lands as the next takes
// off; a captured pin waits for its captor to land before it slides.
inline constexpr double kHopTime = 0.1;
inline constexpr double kLandTime = 0.1;
inline constexpr double kEnterTime = 0.3;
inline constexpr double kCaptureHold = 0.1;
inline constexpr double kSlideTime = 0.5;
inline constexpr double kLayoutTime = 0.12;
// Heights of the arcs in board-layer units (a square is 80), kept low: seen from above, a hop
// reads mostly as the pin growing nearer, and a high rise would run ahead of a pin walking up.
inline constexpr float kHopLift = 18;
inline constexpr float kEnterLift = 50;
inline constexpr float kSlideLift = 30;
// How much larger a pin is drawn at the top of its arc.
inline constexpr float kAirGrowth = 0.3f;

// The pose `elapsed` seconds into a move of kind `how` from `from` to `to`; nothing once the move
// is over (the pin is then drawn where it stands).
std::optional<PinPose> pose_at(rules::PinMove how, rules::PinSpot from, rules::PinSpot to,
                               double elapsed);

class PinMotion : public Behaviour, public rules::PinLook {
 public:
  void pin_moved(rules::PinSpot before, rules::PinMove how) override;
  void update() override;

  // Where the pin's picture is drawn now, in the board layer.
  PinPose drawn() const;

 private:
  struct Move {
    rules::PinMove how;
    rules::PinSpot from;
    double start;
  };
  rules::PinSpot standing() const;
  std::optional<PinPose> pose_now(rules::PinSpot to) const;
  void apply();

  std::optional<Move> move_;
  // The children's own transforms, as built, which every pose starts from.
  std::vector<Transform> built_;
};

}  // namespace pawnrise::effects
