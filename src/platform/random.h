#pragma once

#include <cstdint>

namespace pawnrise {

// The one random source of the game. Seeded once (scripts and tests seed it), so a seeded match
// replays exactly. Ranges follow the game's habits: whole numbers exclude the top, floats include
// it.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { reseed(seed); }
  void reseed(std::uint64_t seed) {
    state_ = seed ^ 0x9E3779B97F4A7C15ull;
    next();
  }
  // A whole number in [lo, hi); lo when hi <= lo.
  int range(int lo, int hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return lo + static_cast<int>(next() % span);
  }
  // A float in [lo, hi].
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  // The whole state: a source set to a state it had draws the same numbers from there on (a
  // match snapshot keeps it).
  std::uint64_t state() const { return state_; }
  void set_state(std::uint64_t state) { state_ = state; }
  // A float in [0, 1].
  float unit() { return static_cast<float>(next() >> 40) / static_cast<float>((1ull << 24) - 1); }

 private:
  // splitmix64: small, fast and the same everywhere.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t state_ = 0;
};

}  // namespace pawnrise
