#pragma once

// How a match shows whose turn it is: the card under the timer ring glows, the ring warms and
// pulses through the move's last seconds with a tick each second, and the die pulses while it is
// the player's to roll. It only reads the match (where the ring sits, how full it is); nothing
// here changes a turn.

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ui.h"

namespace pawnrise::screens {

// The move's last seconds, in which the ring warms and ticks.
inline constexpr float kLastSeconds = 5;

// How the ring looks with `remaining` seconds of the move left: a warmth of 0 (its colour) to 1
// (hot), and whether the tick of `previous` -> `remaining` crosses a whole second.
struct RingCue {
  float warmth = 0;
  bool tick = false;
};
RingCue ring_cue(float previous, float remaining);

class SeatCardLight : public Controller<SeatCardLight> {
 public:
  static constexpr const char* kClassName = "SeatCardLight";
  static void describe(Describer<SeatCardLight>&) {}

  struct Card {
    GameObject* picture = nullptr;  // the card's picture, where the ring stands on its turn
    GameObject* glow = nullptr;     // drawn behind the picture, lit on its turn
  };
  GameObject* ring = nullptr;
  GameObject* die_halo = nullptr;
  GameObject* victory = nullptr;  // the result panels, greeted with a fanfare or a fall
  GameObject* defeat = nullptr;
  std::vector<Card> cards;
  std::function<bool()> die_is_yours;  // the die waits for the player's tap
  std::function<float()> remaining;    // seconds left of the move

  void update() override;

 private:
  static constexpr const char* kWarmRing = "Dice/Timer_Warm";
  float last_remaining_ = -1;
  int last_lit_ = -1;
  bool result_shown_ = false;
  void play(const char* clip);
  Sprite own_ring_;
};

}  // namespace pawnrise::screens
