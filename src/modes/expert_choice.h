#pragma once

// The Expert: the device's strongest choice of a pin. It plays the rest of its turn out in its
// head (the values still stored in the roll record, and an extra roll when a capture or a finish
// earns one), then weighs every foe's whole next turn by the chance of each roll, and scores the
// positions it reaches: progress, pins in the home column and home, the killer flag that opens
// the home column, and every lone pin by the chance that a foe's roll lands on it. It sees only
// what a player sees on the board and in the record; it never draws from the random source.

#include <array>
#include <span>

#include "rules/move_rules.h"
#include "rules/types.h"

namespace pawnrise::modes {

// One colour taking part, as the board shows it.
struct SeatView {
  rules::Colour colour = rules::Colour::Blue;
  std::array<rules::PinPlace, rules::kPinsPerColour> pins{};
  bool killer = false;    // may enter its home column
  bool finished = false;  // ranked already, out of play
};

// The whole match at the moment of a choice.
struct MatchView {
  std::span<const SeatView> seats;  // the colours taking part, in turn order
  rules::Colour mover = rules::Colour::Green;
  std::span<const int> offered;  // the mover's offered pins (0 to 3), in search order; never empty
  int die = 0;                   // the value now played
  // Values still stored after this one, in playing order (0 for none): after a six, the rest of
  // the record is known before anything moves.
  std::array<int, rules::kRecordSlots - 1> later{};
  bool extra_turn = false;  // already earned this turn
  // Decides when a colour has finished: one pin home under "Quick", all four otherwise.
  rules::Rule rule = rules::Rule::Master;
};

// How far the Expert looks beyond the values of its own turn: `turns` whole turns more, the next
// foe's or its own extra roll.
struct ExpertDepth {
  int turns = 1;
};

// The offered pin the Expert moves: an index into `view.offered`. Offered pins that stand alike
// lead to the same position; the first of them is taken.
int expert_pick(const MatchView& view, ExpertDepth depth = {});

}  // namespace pawnrise::modes
