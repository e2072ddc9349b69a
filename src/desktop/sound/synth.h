#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pawnrise::sound {

// Every sound is made in code at start-up: 16-bit stereo at this rate, the mixer's own format,
// so clips play without conversion (kept smaller, as Samples, until they are mixed).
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

// How far the right ear hears a wide clip's sound behind the left: about a millisecond.
inline constexpr std::size_t kDelay = 40;

// A clip as the mixer keeps it, the samples of synthesize() in about half the memory: the left
// channel whole, and the right one, when it is not the left one, as the little it differs from
// the left one mixed with itself a moment earlier (how a wide clip is made), half a byte a frame.
struct Samples {
  std::vector<std::int16_t> left;
  double spread = 0;  // the delayed left's share of the right; 0: both ears hear the left
  std::vector<std::uint8_t> nibbles;  // right minus guess(i), -8 to 7, frame 2k low, 2k+1 high
  std::vector<std::int16_t> right;    // the right channel whole, for a clip the nibbles miss
  std::size_t frames() const { return left.size(); }
  std::int16_t right_at(std::size_t i) const {
    if (spread <= 0) return left[i];
    if (!right.empty()) return right[i];
    // The nibble's four bits, sign extended.
    const int off = static_cast<std::int8_t>((nibbles[i / 2] >> (i % 2 * 4)) << 4) >> 4;
    return static_cast<std::int16_t>(guess(i) + off);
  }
  std::int16_t guess(std::size_t i) const;
  std::size_t bytes() const;
};

Pcm synthesize(Clip clip);
// The same clip's samples as the mixer keeps them.
Samples samples_of(Clip clip);

// Which synthesized clip plays for a sound name of the game; nothing when none fits.
std::optional<Clip> clip_for(std::string_view name);

}  // namespace pawnrise::sound
