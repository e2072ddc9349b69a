// The hand-over of a 16- or 32-player tournament match's result to the group stage and its
// knockout. Until the group tables are built these record nothing: the match still calls them
// at its end, so a result in those sizes leaves every key as it was.

#include "modes/tournament_match.h"

namespace pawnrise::modes {

void Tournament_Ludo_Dice::Tournament_16_I_won() {}
void Tournament_Ludo_Dice::Tournament_16_I_Lost() {}
void Tournament_Ludo_Dice::Tournament_32_I_won() {}
void Tournament_Ludo_Dice::Tournament_32_I_Lost() {}
void Tournament_Ludo_Dice::Find_2_MaxValues(std::string /*str*/) {}

}  // namespace pawnrise::modes
