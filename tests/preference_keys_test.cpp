/*
 * Pins down the exact text of the preference keys, because a value saved under one spelling cannot
 * be found under another. The first test looks for duplicates among the fixed keys, the second
 * compares keys built from parts with the constants for the same settings, and the third compares
 * numbered keys with literal text.
 */
#include "game/keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pawnrise {
namespace {

TEST(PreferenceKeys, NoTwoKeysOfTheCatalogueShareAName) {
  std::set<std::string_view> seen;
  // insert reports false in second when the name is already in the set, so the failure names the
  // repeated key.
  for (std::string_view key : keys::fixed) EXPECT_TRUE(seen.insert(key).second) << key;
}

TEST(PreferenceKeys, CodeSharedByTheModesNamesTheSameKeysAsEachMode) {
  using namespace keys;
  // Left is the key assembled at run time, right the constant it must equal. For
  // group_stage_player(16, 2, 1) the arguments land in T16_2_Player1 in that order.
  const std::vector<std::pair<std::string, std::string_view>> same = {
      {killer("Blue", mode_suffix::Offline), IsBlueKiller_Offline},
      {killer("Yellow", mode_suffix::Offline), IsYellowKiller_Offline},
      {killer("Green", mode_suffix::Computer), IsGreenKiller_Computer},
      {killer("Green", mode_suffix::Online), IsGreenKiller_Online},
      {killer("Blue", mode_suffix::Tournament), IsBlueKiller_Tournament},
      {city_lock("LondonMode"), LondonModelock},
      {city_lock("NewYorkMode"), NewYorkModelock},
      {group_stage_player(16, 2, 1), T16_2_Player1},
      {group_stage_player(32, 2, 1), T32_2_Player1},
  };
  for (const auto& [built, constant] : same) EXPECT_EQ(built, constant);
}

TEST(PreferenceKeys, NumberedKeysCarryTheirIndexWithoutLeadingZeros) {
  using namespace keys;
  // Indexes start at 0 for some keys and 1 for others; 0 must still be written as a digit, and
  // two-digit indexes appear unpadded too.
  const std::vector<std::pair<std::string, std::string_view>> cases = {
      {Board(1), "Board1"},
      {playerImage(7), "playerImage7"},
      {PlayerName_(3), "PlayerName_3"},
      {SemiFinal_Winner(2), "SemiFinal_Winner2"},
      {SetPlayerof16_(0), "SetPlayerof16_0"},
      {SetPlayerof32_(31), "SetPlayerof32_31"},
      {T16_totalmatches_Player(12), "T16_totalmatches_Player12"},
      {T32_winmatches_player(1), "T32_winmatches_player1"},
      {T16_losematches_player(16), "T16_losematches_player16"},
      {T32_points_player(32), "T32_points_player32"},
      {T16_8_Player(0), "T16_8_Player0"},
      {T32_16_Player(15), "T32_16_Player15"},
      {T16_4_Player(3), "T16_4_Player3"},
      {T32_8_Player(7), "T32_8_Player7"},
      {T32_4_Player(1), "T32_4_Player1"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

}  // namespace
}  // namespace pawnrise
