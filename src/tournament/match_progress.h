#pragma once

// The tournament as its matches see it (modes/tournament_progress.h): the stages of every size
// counted here, in the store, so the bracket screens and the match screen always agree.

#include <optional>

#include "modes/tournament_progress.h"

namespace pawnrise::tournament {

// The one the match screen hands to its match and to the opponent's card.
const modes::TournamentProgress& match_progress();

// Counts a won match of a 4- or 8-player knockout and names the stage it completed: a 4-player
// bracket plays the semi-final and the final, an 8-player one the quarter-final first. None for
// a count outside the bracket's stages (a damaged store) or another size, which counts nothing.
modes::KnockoutStage count_knockout_win(PrefStore& prefs, int players);

// Where the opponent is found for a tournament of `players` at `progress` (the size's progress
// key: knockout matches won for 4 and 8, matches played for 16 and 32); none after the last.
std::optional<modes::OpponentSource> opponent_source(std::optional<int> players, int progress);

}  // namespace pawnrise::tournament
