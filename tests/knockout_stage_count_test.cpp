// A won match of a 4- or 8-player knockout is counted in the store and names the stage it
// completed; a count the bracket has no stage for names none, so the match ends on its own.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "tournament/match_progress.h"

namespace pawnrise::tournament {
namespace {

using modes::KnockoutStage;

TEST(KnockoutStageCount, EachWinNamesTheNextStageOfItsOwnBracketAndCountsOnlyThere) {
  struct Case {
    int players;
    int before;  // the size's progress key before the win
    KnockoutStage stage;
    int after;
  };
  const Case cases[] = {
      {4, 0, KnockoutStage::SemiFinal, 1},    {4, 1, KnockoutStage::Final, 2},
      {4, 2, KnockoutStage::None, 3},  // past the final: counted, no stage
      {4, -1, KnockoutStage::None, 0},        {4, INT_MAX, KnockoutStage::None, INT_MAX},
      {8, 0, KnockoutStage::QuarterFinal, 1}, {8, 1, KnockoutStage::SemiFinal, 2},
      {8, 2, KnockoutStage::Final, 3},        {8, 3, KnockoutStage::None, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + " players from " + std::to_string(c.before));
    App app;
    PrefStore& prefs = app.prefs();
    const std::string_view own =
        c.players == 4 ? keys::Tournament_4Players : keys::Tournament_8Players;
    const std::string_view other =
        c.players == 4 ? keys::Tournament_8Players : keys::Tournament_4Players;
    prefs.set_int(own, c.before);
    prefs.set_int(other, 1);
    EXPECT_EQ(count_knockout_win(prefs, c.players), c.stage);
    EXPECT_EQ(prefs.get_int(own), c.after);
    EXPECT_EQ(prefs.get_int(other), 1) << "the other bracket's count";
  }
}

TEST(KnockoutStageCount, AGroupSizeOrAnUnknownSizeIsNoKnockoutToCount) {
  for (int players : {0, 2, 16, 32}) {
    App app;
    PrefStore& prefs = app.prefs();
    EXPECT_EQ(count_knockout_win(prefs, players), KnockoutStage::None) << players;
    for (auto key : {keys::Tournament_4Players, keys::Tournament_8Players,
                     keys::TournamentCounter_16Players, keys::TournamentCounter_32Players})
      EXPECT_FALSE(prefs.has(key)) << players << " players wrote " << key;
  }
}

}  // namespace
}  // namespace pawnrise::tournament
