#pragma once

// The rules of a move that need no scene: may a pin move, what a meeting of foes does, who moves
// next, when a colour has finished. The pins and the match controller of every mode call these.

#include <array>
#include <optional>
#include <span>

#include "rules/types.h"

namespace pawnrise::rules {

// What the move check reads of a pin.
struct PinPlace {
  bool at_home = true;
  int current = 0;
  int final_value = 0;
  bool on_final = false;  // `PinOnFinalPosition`
};

// May this pin use die value v? A pin in its yard needs a six; on the board it may go up to the
// end of the loop, and into its home column only while its colour is a killer. Past the finish
// is never allowed, and a pin at the finish never moves again.
bool may_move(const PinPlace& pin, int v, bool killer);

// Could this pin move with some value of the die? When no pin of any colour still playing
// could, nothing ever moves again: no capture opens a home column and the board stays as it is.
bool may_ever_move(const PinPlace& pin, bool killer);

// A foe has met a pin that stands still. Only the standing pin acts, and only when the foe has
// just ended a walk there on a square that is not safe on the foe's own path.
enum class FoeMeeting { Nothing, Capture, Block };
struct Standing {
  bool moving = false;    // `PinIsMoving`
  bool on_final = false;  // at rest after a walk
  int stack = 1;          // `PinsCollide`
};
struct Arriving {
  int current = 0;
  int final_value = 0;
};
FoeMeeting foe_meeting(const Standing& standing, const Arriving& arriving);

// Which stack badge (2, 3 or 4; 0 for none) a pin shows after its stack grew from, or shrank
// from, `old_size`. Nothing means the badges stay as they were.
std::optional<int> badge_after_growing(int old_size);
std::optional<int> badge_after_shrinking(int old_size);

// The colours taking part, from the player-count flags: four, Blue-Red-Green, or Blue-Green.
// Any other combination plays no turns.
enum class Seating { Four, Three, Two, None };
Seating seating_from_flags(bool blue, bool red, bool green, bool yellow);
// Does colour c take part in a match of this seating?
bool seats(Seating seating, Colour c);

// The turn change's search: from `current`, the next colour in turn order that has not finished,
// over the colours that take part. `wrapped_onto_finished_blue` says the search came round to a
// finished Blue, where the turn change starts again from Blue. Two colours alternate without
// skipping. Nothing when nobody can move.
struct NextTurn {
  std::optional<Colour> colour;
  bool wrapped_onto_finished_blue = false;
};
NextTurn next_turn(Seating seating, Colour current, const std::array<bool, kColourCount>& finished);

// Has a colour finished, given its four pins' `PinFinalValue`? Under "Quick" one pin home is
// enough; under every other rule all four must be.
bool colour_finished(Rule rule, const std::array<int, kPinsPerColour>& final_values);

}  // namespace pawnrise::rules
