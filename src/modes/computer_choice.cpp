/*
 * Picks which offered pin the device moves. choose_pin() hands the Expert to its own search and
 * reduces the match to a BoardView for the others; choose_candidate() then takes the first
 * candidate that passes(), or the strategy's fallback. The tests judge a single move, by where the
 * pin would land.
 */
#include "modes/computer_choice.h"

#include <algorithm>
#include <vector>

namespace pawnrise::modes {
namespace {

struct Landing {
  int own;   // L: on Green's path
  int blue;  // T: the same square counted on Blue's path
};

// A pin on 10 with a 3 lands on Green's 13, which is Blue's 39.
Landing landing(const Candidate& c, int die) {
  return {c.current + die, c.current + die + kGreenToBlueOffset};
}

// With no pin index below 0, l.blue is at least 26, so the zeros that stand for an absent Blue
// never match.
bool captures(const Landing& l, const BoardView& v) {
  return std::ranges::find(v.blue, l.blue) != v.blue.end();
}

// The finish needs the exact number; a pin in the yard counts as arriving on a six, whatever its
// sum.
bool arrives(const Candidate& c, const Landing& l, int die) {
  return l.own == rules::kFinishIndex || (die == rules::kSix && c.in_yard);
}

bool lands_safe(const Landing& l) {
  return std::ranges::find(kPreferredLandings, l.own) != kPreferredLandings.end();
}

// Still behind at least one Blue pin, counted along Blue's path.
bool trails(const Landing& l, const BoardView& v) {
  return std::ranges::any_of(v.blue, [&](int b) { return l.blue < b; });
}

bool passes(Strategy s, const Candidate& c, const BoardView& v) {
  const Landing l = landing(c, v.die);
  if (captures(l, v) || arrives(c, l, v.die)) return true;
  switch (s) {
    case Strategy::Basic:
    case Strategy::Expert:
      return false;
    case Strategy::Standard:
      return lands_safe(l);
    case Strategy::Advance:
    case Strategy::SimulatedOpponent:
      return trails(l, v) || lands_safe(l);
  }
  return false;
}

}  // namespace

Strategy strategy_from_text(std::string_view computer_mode) {
  if (computer_mode == "Standard") return Strategy::Standard;
  if (computer_mode == "Advance") return Strategy::Advance;
  return Strategy::Basic;
}

Strategy difficulty_from_text(std::string_view computer_mode) {
  if (computer_mode == kExpertText) return Strategy::Expert;
  return strategy_from_text(computer_mode);
}

// Candidate order, not test order, ranks the moves: under Standard an earlier pin reaching a
// preferred square beats a later one that captures.
int first_passing(Strategy strategy, const BoardView& view) {
  for (std::size_t i = 0; i < view.candidates.size(); ++i)
    if (passes(strategy, view.candidates[i], view)) return static_cast<int>(i);
  return -1;
}

int choose_candidate(Strategy strategy, const BoardView& view, Random& random) {
  if (const int i = first_passing(strategy, view); i >= 0) return i;
  if (strategy == Strategy::SimulatedOpponent)
    return random.range(0, static_cast<int>(view.candidates.size()));
  return 0;
}

int choose_pin(Strategy strategy, const MatchView& view, Random& random) {
  if (strategy == Strategy::Expert) return expert_pick(view);
  std::vector<Candidate> candidates;
  const SeatView* mover = nullptr;
  const SeatView* blue = nullptr;
  for (const SeatView& seat : view.seats) {
    if (seat.colour == view.mover) mover = &seat;
    if (seat.colour == rules::Colour::Blue) blue = &seat;
  }
  // One candidate for each offered pin, in the same order, so the index chosen below is also the
  // index into view.offered.
  for (int p : view.offered) {
    const rules::PinPlace pin =
        mover ? mover->pins.at(static_cast<std::size_t>(p)) : rules::PinPlace{};
    candidates.push_back({pin.current, pin.at_home});
  }
  // The view only spans `candidates`, so it is made after the last push_back, which may move the
  // elements.
  BoardView board{candidates, view.die, {}};
  if (blue)
    for (std::size_t i = 0; i < board.blue.size(); ++i) board.blue[i] = blue->pins[i].current;
  return choose_candidate(strategy, board, random);
}

}  // namespace pawnrise::modes
