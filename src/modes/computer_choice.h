#pragma once

// The device's choice of a Green pin once its roll has offered some. One pure function serves
// the three difficulties of the versus-computer match and the simulated opponent, so the four
// strategies differ only in which tests they run and in their fallback.

#include <array>
#include <span>
#include <string_view>

#include "platform/random.h"
#include "rules/types.h"

namespace pawnrise::modes {

enum class Strategy { Basic, Standard, Advance, SimulatedOpponent };

// The difficulty stored under "Computer_mode". Anything but "Standard" or "Advance", an absent
// key included, plays as Basic.
Strategy strategy_from_text(std::string_view computer_mode);

// A highlighted Green pin as the choice sees it.
struct Candidate {
  int current = 0;       // `PinCurrentValue`
  bool in_yard = false;  // `PinAtHome`
};

// What the choice reads of the match at the moment it is made. `blue` holds the four Blue pins'
// `PinCurrentValue` as stored, so a captured Blue pin still counts where it was taken.
struct BoardView {
  std::span<const Candidate> candidates;  // in search order; never empty when choosing
  int die = 0;
  std::array<int, rules::kPinsPerColour> blue{};
};

// Green path index g is Blue path index g + 26: the two entry squares face each other across the
// loop. The sums are plain integers, with no wrap-around, as the strategies have always used them.
inline constexpr int kGreenToBlueOffset = 26;

// Green's preferred landings: the safe squares but 34, and the finish.
inline constexpr std::array<int, 7> kPreferredLandings = {8, 13, 21, 26, 39, 47, 56};

// The first candidate, in order, that passes any test of the strategy; -1 when none passes.
int first_passing(Strategy strategy, const BoardView& view);

// The candidate to move: the first that passes a test, else the first candidate, or for the
// simulated opponent a uniformly drawn one. `candidates` must not be empty.
int choose_candidate(Strategy strategy, const BoardView& view, Random& random);

}  // namespace pawnrise::modes
