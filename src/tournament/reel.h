#pragma once

// How an entrant's slot shows its reel of 20 picture tiles: one tile at a time in the slot's
// window. Rolling runs through the tiles from the first to the resting tile 19, fast at first
// and slowing as it lands; shuffling flips the first tile over and over while a later stage's
// winner is being decided. The tiles keep the places the bracket gives them; only which one is
// shown, and how squashed, changes.

#include "platform/behaviour.h"

namespace pawnrise::tournament {

inline constexpr int kReelTiles = 20;
inline constexpr int kRestingTile = kReelTiles - 1;
// Distance between two tiles along the reel, in the reel's own units.
inline constexpr float kTilePitch = 100;

class ReelLook : public Behaviour {
 public:
  enum class Phase { Resting, Rolling, Shuffling };

  // Real seconds a roll takes to land on the resting tile (within the 5 s before the name shows).
  static constexpr double kRollSeconds = 3.6;

  void roll();
  void shuffle();
  void rest();
  Phase phase() const { return phase_; }
  // The tile in the window now.
  int shown_tile() const { return shown_; }

  void on_start() override;
  void update() override;

 private:
  void show_tile(int tile, float squash);
  Phase phase_ = Phase::Resting;
  double since_ = 0;
  int shown_ = kRestingTile;
};

}  // namespace pawnrise::tournament
