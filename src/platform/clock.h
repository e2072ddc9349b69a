#pragma once

namespace pawnrise {

// The two clocks of the game. Real time always runs; game time runs at `scale` (0 pauses it).
struct Clock {
  // Physics-like steps (move timers, overlap checks) run on game time in steps of this length,
  // so a timer counts the same whatever the frame rate.
  static constexpr double kFixedStep = 0.02;

  double real = 0;        // seconds of real time since the app started
  double game = 0;        // seconds of game time since the app started
  double delta_real = 0;  // length of the current frame in real time
  double delta_game = 0;  // length of the current frame in game time
  double fixed_game = 0;  // game time of the last fixed step
  float scale = 1;
  long frame = 0;
  bool in_fixed_step = false;

  // What "the frame's duration" means to a per-frame callback, and to a fixed-step callback.
  float delta() const {
    return in_fixed_step ? static_cast<float>(kFixedStep) : static_cast<float>(delta_game);
  }
};

}  // namespace pawnrise
