/*
 * Keeps which colours play in four class-wide flags, registered by name with the three calls that
 * choose them. Every choice goes through set, which writes all four, so nothing of an earlier
 * choice survives.
 */
#include "rules/player_selection.h"

namespace pawnrise::rules {

void PlayerSelection::describe(Describer<PlayerSelection>& d) {
  d.shared("BluePlayerEnable", &BluePlayerEnable)
      .shared("RedPlayerEnable", &RedPlayerEnable)
      .shared("GreenPlayerEnable", &GreenPlayerEnable)
      .shared("YellowPlayerEnable", &YellowPlayerEnable)
      .op("TwoPlayersGame", &PlayerSelection::TwoPlayersGame)
      .op("ThreePlayersGame", &PlayerSelection::ThreePlayersGame)
      .op("FourPlayersGame", &PlayerSelection::FourPlayersGame);
}

void PlayerSelection::on_start() {
  set(false, false, false, false);
}

// Blue (0) and Green (2) enter 26 squares apart, half of the 52-square loop; Blue and Red would be
// 13 apart.
void PlayerSelection::TwoPlayersGame() {
  set(true, false, true, false);
}
void PlayerSelection::ThreePlayersGame() {
  set(true, true, true, false);
}
void PlayerSelection::FourPlayersGame() {
  set(true, true, true, true);
}

void PlayerSelection::set(bool blue, bool red, bool green, bool yellow) {
  BluePlayerEnable = blue;
  RedPlayerEnable = red;
  GreenPlayerEnable = green;
  YellowPlayerEnable = yellow;
}

}  // namespace pawnrise::rules
