#pragma once

// The device's choice of a Green pin once its roll has offered some. One pure function serves
// the three difficulties of the versus-computer match and the simulated opponent, so the four
// strategies differ only in which tests they run and in their fallback. The Expert, a fourth
// difficulty, searches instead (modes/expert_choice.h); `choose_pin` serves all five.

#include <array>
#include <span>
#include <string_view>

#include "modes/expert_choice.h"
#include "platform/random.h"
#include "rules/types.h"

namespace pawnrise::modes {

enum class Strategy { Basic, Standard, Advance, SimulatedOpponent, Expert };

// The three simple difficulties by their text. Anything but "Standard" or "Advance", an absent
// key included, plays as Basic.
Strategy strategy_from_text(std::string_view computer_mode);

// The difficulty stored under "Computer_mode": "Expert", or one of the three above.
Strategy difficulty_from_text(std::string_view computer_mode);
inline constexpr std::string_view kExpertText = "Expert";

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
// simulated opponent a uniformly drawn one. `candidates` must not be empty. Not for the Expert,
// which needs the whole board: it plays as Basic here.
int choose_candidate(Strategy strategy, const BoardView& view, Random& random);

// The offered pin to move, for any strategy: an index into `view.offered`. The simple strategies
// see what they always saw: the mover's offered pins against the four Blue pins' stored path
// indices (all 0 when Blue does not take part).
int choose_pin(Strategy strategy, const MatchView& view, Random& random);

}  // namespace pawnrise::modes
