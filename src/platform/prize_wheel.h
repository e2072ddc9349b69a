#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace pawnrise {

class Random;

// A prize wheel: equal slices around a disc, each a piece with a label, a whole amount and a
// chance. A spin draws its piece first, by the chances, from the game's one random source, then
// turns the wheel clockwise with an easing that slows to a stop on that piece under the pointer
// at the top, and reports it. The wheel turns its own object; the slices' labels are its children.
class PrizeWheel : public Controller<PrizeWheel> {
 public:
  static constexpr const char* kClassName = "PrizeWheel";
  static void describe(Describer<PrizeWheel>& d);

  struct Piece {
    std::string label;
    int amount = 0;
    int chance = 0;  // a weight: a piece's chance is its weight over the sum of all weights
  };

  // Seconds of game time from the tap to the stop, and the whole turns on the way.
  static constexpr double kSpinSeconds = 4.5;
  static constexpr int kWholeTurns = 5;

  std::vector<Piece> pieces;
  // Told the piece the wheel stopped on, once per spin.
  std::vector<std::function<void(int piece)>> on_stopped;

  // Starts a spin; nothing when already spinning or no piece has a chance.
  void Spin();
  bool spinning() const { return spinning_; }
  // The piece of the last finished spin, or -1.
  int result() const { return result_; }

  // The piece a weight `draw` in [0, total weight) falls on; -1 when no piece has a chance.
  static int pick(const std::vector<Piece>& pieces, int draw);
  static int total_chance(const std::vector<Piece>& pieces);
  // Slice width in degrees, and the piece under the pointer for a wheel turned by `rotation`
  // degrees (counter-clockwise, as transforms turn).
  float slice_degrees() const;
  int piece_at(float rotation) const;
  // Where a slice's centre sits, in degrees clockwise from the top of the unturned wheel.
  float slice_centre(int piece) const;

  void update() override;

 private:
  bool spinning_ = false;
  int result_ = -1;
  int target_ = -1;
  double elapsed_ = 0;
  float from_ = 0, to_ = 0;
};

}  // namespace pawnrise
