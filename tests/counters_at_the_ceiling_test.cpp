// Counters and points sums at the ends of int: a stored count at the largest 32-bit value stays
// there whatever the player wins, loses or scores, in every mode and in the group tables, instead
// of wrapping round to a negative number.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/counters.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "rules/board_geometry.h"
#include "tournament/group_stage.h"

#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

using modes::Computer_Dice;
using modes::One_Vs_One_Ludo_Dice;
using modes::Tournament_Ludo_Dice;

// Checks the two helpers directly: saturating_add on pairs of numbers, then count_up on stored
// keys that are full, absent or of the wrong type.
TEST(Counters, SumsStopAtTheEndsOfIntInsteadOfWrapping) {
  struct Case {
    int a, b, sum;
  };
  // Both sides of the limit are covered: INT_MAX - 100 plus 100 lands exactly on INT_MAX, while
  // INT_MAX - 99 plus 100 would be one past it and is held there. Operands of opposite sign cannot
  // overflow, so INT_MAX + INT_MIN must give the exact -1.
  for (const Case& c :
       {Case{INT_MAX, 1, INT_MAX}, Case{INT_MAX - 1, 1, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX},
        Case{INT_MIN, -1, INT_MIN}, Case{INT_MIN, INT_MIN, INT_MIN}, Case{INT_MAX, INT_MIN, -1},
        Case{-5, 3, -2}, Case{INT_MAX - 100, 100, INT_MAX}, Case{INT_MAX - 99, 100, INT_MAX}})
    EXPECT_EQ(game::saturating_add(c.a, c.b), c.sum) << c.a << " + " << c.b;

  App app;
  PrefStore& prefs = app.prefs();
  prefs.set_int("Count", INT_MAX);
  EXPECT_EQ(game::count_up(prefs, "Count"), INT_MAX);
  EXPECT_EQ(prefs.get_int("Count"), INT_MAX);
  EXPECT_EQ(game::count_up(prefs, "Absent"), 1) << "an absent counter starts from 0";
  // The text counts as 0, so adding 100 gives 100, and the write turns the key into an Int.
  prefs.set_text("Damaged", "many");
  EXPECT_EQ(game::count_up(prefs, "Damaged", 100), 100) << "a counter of another type reads 0";
  EXPECT_EQ(prefs.type("Damaged"), PrefType::Int);
}

// The base class depends on Dice, so its members are only found through this-> here and in the
// typed tests. The TEST_F tests below use a concrete type and can name them directly.
template <class Dice>
struct CeilingMatch : TwoColourMatch<Dice>, ::testing::Test {
  // Only moves the pins; the tests call Check_For_Winning() afterwards to have the result given.
  void all_home(Colour c) {
    for (int n = 1; n <= 4; ++n) this->place(c, n, rules::kFinishIndex);
  }
  // Called after start(), so nothing that start() stores can replace these values.
  void counts_at_the_ceiling() {
    for (auto key : {keys::TotalGames, keys::WinGames, keys::LoseGames})
      this->prefs().set_int(key, INT_MAX);
  }
  // A counter the result does not touch passes as well; one that wrapped would read as a negative
  // number.
  void expect_counts_at_the_ceiling() {
    for (auto key : {keys::TotalGames, keys::WinGames, keys::LoseGames})
      EXPECT_EQ(this->prefs().get_int(key), INT_MAX) << key;
  }
};
using TwoColourModes = ::testing::Types<Computer_Dice, One_Vs_One_Ludo_Dice>;
TYPED_TEST_SUITE(CeilingMatch, TwoColourModes);

TYPED_TEST(CeilingMatch, AWinALossAndADrawLeaveTheStatisticsAtTheLargestValue) {
  for (const char* result : {"win", "loss", "draw"}) {
    SCOPED_TRACE(result);
    this->start();
    this->counts_at_the_ceiling();
    // Held as a std::string so that == compares the letters and not the pointers.
    const std::string r = result;
    if (r == "draw") {
      this->dice().end_in_draw();
    } else {
      this->all_home(r == "win" ? Colour::Blue : Colour::Green);
      this->dice().Check_For_Winning();
    }
    // Without this check the test could pass on a match that never ended, since the counters
    // already hold INT_MAX. GameWin is expected after a loss and a draw too.
    ASSERT_TRUE(TypeParam::GameWin) << "the result was given";
    this->expect_counts_at_the_ceiling();
  }
}

using TournamentCeiling = CeilingMatch<Tournament_Ludo_Dice>;

TEST_F(TournamentCeiling, PointsAtTheLargestValueStayThereForEverySixAndCapture) {
  prefs().set_text(keys::NumberOfPlayers_InTournament, "NumberOfPlayers_16");
  prefs().set_text(keys::TournamentMode, "LiveTour");
  start();
  // Starting 50 short makes the first six cross the limit, and the second six then adds to a value
  // already at it.
  prefs().set_int(keys::MyPoints, INT_MAX - 50);
  roll(6);
  EXPECT_EQ(prefs().get_int(keys::MyPoints), INT_MAX);
  roll(6);
  EXPECT_EQ(prefs().get_int(keys::MyPoints), INT_MAX);
}

TEST_F(TournamentCeiling, AWinOrALossInAKnockoutAtTheLargestProgressEndsTheMatchWithoutWrapping) {
  struct Case {
    const char* size;
    std::string_view progress_key;
    bool won;
  };
  const Case cases[] = {
      {"NumberOfPlayers_4", keys::Tournament_4Players, true},
      {"NumberOfPlayers_4", keys::Tournament_4Players, false},
      {"NumberOfPlayers_8", keys::Tournament_8Players, true},
      {"NumberOfPlayers_16", keys::TournamentCounter_16Players, true},
      {"NumberOfPlayers_16", keys::TournamentCounter_16Players, false},
      {"NumberOfPlayers_32", keys::TournamentCounter_32Players, true},
      {"NumberOfPlayers_32", keys::TournamentCounter_32Players, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.size) + (c.won ? " won" : " lost"));
    prefs().set_text(keys::NumberOfPlayers_InTournament, c.size);
    prefs().set_text(keys::TournamentMode, "LiveTour");
    prefs().set_text(keys::Tournament_WhichCity, "LondonMode");
    start();
    counts_at_the_ceiling();
    // All six progress counters are filled whatever the size, so a result that updates more than
    // the checked key still meets the ceiling.
    for (auto key : {keys::Tournament_4Players, keys::Tournament_8Players,
                     keys::TournamentCounter_16Players, keys::TournamentCounter_32Players,
                     keys::WinMatches_in_16players, keys::WinMatches_in_32players})
      prefs().set_int(key, INT_MAX);
    all_home(c.won ? Colour::Blue : Colour::Green);
    dice().Check_For_Winning();
    // Lets any work left to the following frames happen before the store and panels are read.
    frames(2);
    EXPECT_EQ(prefs().get_int(c.progress_key), INT_MAX);
    expect_counts_at_the_ceiling();
    EXPECT_TRUE(Tournament_Ludo_Dice::GameWin) << "the match is over";
    const ObjRef& panel = c.won ? dice().VictoryPanel : dice().DefeatPanel;
    // A loss with 16 players therefore looks for SemiFinalVictoryPanel, while a loss with 4 looks
    // for DefeatPanel.
    const bool group_defeat = !c.won && c.progress_key != keys::Tournament_4Players;
    // A group tournament tells its knockout defeat on its stage panel.
    EXPECT_TRUE(group_defeat ? dice().SemiFinalVictoryPanel->active_self() : panel->active_self());
  }
}

TEST(GroupTablesAtTheCeiling, AMatchDayAddsNothingPastTheEndsOfInt) {
  for (int players : {16, 32}) {
    SCOPED_TRACE(players);
    const tournament::GroupFormat& f = *tournament::group_format(players);
    App app;
    PrefStore& prefs = app.prefs();
    prefs.set_text(keys::TournamentMode, "LiveTour");
    // Entrants are numbered from 1, and entrant 1 is the player.
    for (int i = 1; i <= players; ++i) {
      prefs.set_int(keys::group_totalmatches(players, i), INT_MAX);
      prefs.set_int(keys::group_winmatches(players, i), INT_MAX);
      prefs.set_int(keys::group_losematches(players, i), INT_MAX);
      // The player's own points at the top, everybody else's at the bottom.
      prefs.set_int(keys::group_points(players, i), i == 1 ? INT_MAX : INT_MIN);
    }
    // With plain wrapping sums, INT_MAX + INT_MAX would come out as -2 and INT_MIN + INT_MIN as 0,
    // so either slip shows at once.
    prefs.set_int(keys::MyPoints, INT_MAX);
    prefs.set_int(keys::OpponentPoints, INT_MIN);
    tournament::player_won(app, f, [](const std::string&) {});
    // The store is new for each size, so reading 1 shows that the match day really was played and
    // the unchanged tables below mean something.
    EXPECT_EQ(prefs.get_int(f.played_key), 1);
    for (int i = 1; i <= players; ++i) {
      EXPECT_EQ(prefs.get_int(keys::group_totalmatches(players, i)), INT_MAX) << i;
      EXPECT_EQ(prefs.get_int(keys::group_winmatches(players, i)), INT_MAX) << i;
      EXPECT_EQ(prefs.get_int(keys::group_losematches(players, i)), INT_MAX) << i;
    }
    EXPECT_EQ(prefs.get_int(keys::group_points(players, 1)), INT_MAX);
    // The opponent of day 1 (entrant 2) got the opponent's points on top of the smallest value.
    EXPECT_EQ(prefs.get_int(keys::group_points(players, 2)), INT_MIN);
  }
}

}  // namespace
}  // namespace pawnrise::testing
