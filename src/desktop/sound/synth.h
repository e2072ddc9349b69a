#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pawnrise::sound {

// Every sound is made in code at start-up: 16-bit stereo at this rate, the mixer's own format,
// so clips play without conversion.
inline constexpr int kRate = 44100;

enum class Clip {
  DieRoll,
  PinStep,
  Capture,
  Click,
  Coin,
  Victory,
  Defeat,
  Music,
  PinHome,
  TurnStart,
  Tick
};

// Interleaved left/right samples.
using Pcm = std::vector<std::int16_t>;

Pcm synthesize(Clip clip);

// Which synthesized clip plays for a sound name of the game; nothing when none fits.
std::optional<Clip> clip_for(std::string_view name);

}  // namespace pawnrise::sound
