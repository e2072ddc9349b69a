#pragma once

// A pass-and-play match whose colours are not all played on this computer (a room of friends)
// has a gate: the match asks it before a finger or the move timer acts, and tells it what
// happened, so the room can keep every screen playing the same match. The room's layer
// implements it; without a gate, every colour is played here, as always.

#include "rules/types.h"

namespace pawnrise::rules {

class SeatGate {
 public:
  virtual ~SeatGate() = default;

  // The die is about to roll for `c`, the colour to move. False stops the roll here. `acting` is
  // above zero while the move timer or the room's own driver acts rather than a finger.
  virtual bool may_roll(Colour c) = 0;
  // A finger tapped pin `number` (1-4) of `c`: false stops the move here.
  virtual bool finger_moves(Colour c, int number) = 0;
  // The move timer ran out for `c`: false leaves acting for the player to another computer.
  virtual bool timer_acts(Colour c) = 0;
  // Pin `number` of `c` takes the move now being played.
  virtual void moved(Colour c, int number) = 0;
  // The turn has passed to `to`.
  virtual void turn_given(Colour to) = 0;
  // A friendly match costs nothing and pays nothing.
  virtual bool friendly() const { return true; }

  int acting = 0;
};

// Counts an act that is not a finger's for as long as it lives.
class GateActing {
 public:
  explicit GateActing(SeatGate* g) : g_(g) {
    if (g_) ++g_->acting;
  }
  ~GateActing() {
    if (g_) --g_->acting;
  }
  GateActing(const GateActing&) = delete;
  GateActing& operator=(const GateActing&) = delete;

 private:
  SeatGate* g_;
};

}  // namespace pawnrise::rules
