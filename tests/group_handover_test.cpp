// What the tournament match screen shows when a 16- or 32-player match ends: the victory and
// defeat forms of the result panel, the wait for the next match, the notifications a knockout
// defeat takes away, the final's prize, and the controller's working values of the last
// qualification.

#include <string>

#include "game/keys.h"
#include "modes/tournament_match.h"
#include "platform/device.h"
#include "platform/ui.h"
#include "rules/board_geometry.h"
#include "tournament/group_stage.h"
#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

using modes::Tournament_Ludo_Dice;

// Takes the match screen from a prepared store to its result. Each test calls enter to write the
// tournament's state, then start, then finish to end the match for one colour, and only then reads
// the panels, the store and the notifications.
struct GroupHandover : TwoColourMatch<Tournament_Ludo_Dice>, ::testing::Test {
  // The counts are those before the match to come: played 3 means that the three group days are
  // over and the first knockout match is next. Entrant i is called "E" plus i, so a name found in
  // a column tells which slot it came from. The size must be one that group_format knows, since
  // its result is dereferenced at once.
  void enter(int players, const char* mode, int played, int wins = 0,
             const char* city = "ParisMode") {
    const tournament::GroupFormat& f = *tournament::group_format(players);
    prefs().set_text(keys::NumberOfPlayers_InTournament,
                     "NumberOfPlayers_" + std::to_string(players));
    prefs().set_text(keys::TournamentMode, mode);
    prefs().set_text(keys::Tournament_WhichCity, city);
    prefs().set_int(f.played_key, played);
    prefs().set_int(f.wins_key, wins);
    for (int i = 0; i < players; ++i)
      prefs().set_text(tournament::name_key(f, i), "E" + std::to_string(i));
  }
  // Blue is the player's side and Green the opponent's. All four pieces are put on the finish
  // square without any turn being played, and the frame after the check runs before a test looks
  // at the panels.
  void finish(bool won) {
    for (int n = 1; n <= 4; ++n) place(won ? Colour::Blue : Colour::Green, n, rules::kFinishIndex);
    dice().Check_For_Winning();
    frames(1);
  }
  // Children 0 and 1 of the form are its text lines, which line() reads; children 2 and 3 are the
  // victory and the defeat mark.
  GameObject& form() { return *dice().SemiFinalVictoryPanel->child(0); }
  std::string line(int i) { return form().child(i)->get<Text>()->text; }
};

TEST_F(GroupHandover, TheResultPanelTakesTheVictoryOrDefeatForm) {
  struct Case {
    const char* what;
    int players;
    const char* mode;
    int played, wins;
    bool won;
    bool form_shown;  // else the waiting panel
    const char* title;
    bool defeat_mark;
  };
  // A live match ends on the form whatever the result. A scheduled one ends on the waiting panel,
  // even after a group loss, and shows the form only when a knockout defeat leaves no next match.
  const Case cases[] = {
      {"live group win", 16, "LiveTour", 0, 0, true, true, "Victory", false},
      {"live group loss", 16, "LiveTour", 1, 0, false, true, "Defeat", true},
      {"live knockout loss", 32, "LiveTour", 4, 1, false, true, "Defeat", true},
      {"scheduled knockout win", 32, "Weekly14Days", 3, 0, true, false, "", false},
      {"scheduled third group loss", 16, "Daily48Hours", 2, 0, false, false, "", false},
      {"scheduled knockout loss", 16, "Daily48Hours", 3, 0, false, true, "Defeat", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows share one device. Without this, the notification left by the scheduled knockout win
    // would make the next row count two instead of one.
    app.device().cancel_all();
    enter(c.players, c.mode, c.played, c.wins);
    start();
    finish(c.won);
    EXPECT_EQ(dice().SemiFinalVictoryPanel->active_self(), c.form_shown);
    EXPECT_EQ(dice().Tournament_Panel->active_self(), !c.form_shown);
    if (c.form_shown) {
      EXPECT_EQ(line(0), c.title);
      EXPECT_EQ(line(1), c.defeat_mark ? "Try again! you lose the match"
                                       : "Congratulations! you won the match");
      // Exactly one of the two marks is active, so a form reused from an earlier row must also
      // switch the other one off.
      EXPECT_EQ(form().child(2)->active_self(), !c.defeat_mark);
      EXPECT_EQ(form().child(3)->active_self(), c.defeat_mark);
      EXPECT_TRUE(app.device().pending().empty());
    } else {
      ASSERT_EQ(app.device().pending().size(), 1u) << "the next match's notification";
      EXPECT_EQ(prefs().get_text(keys::NotificationStatus), "Send");
    }
  }
}

TEST_F(GroupHandover, AKnockoutDefeatTakesTheNotificationsAwayOnlyInSixteen) {
  for (int players : {16, 32}) {
    SCOPED_TRACE(players);
    app.device().cancel_all();
    // Two notifications are set up, one with delay 0 that has time to appear during the wait and
    // one with delay 50 that is still to come. The sum below covers both kinds: 16 players lose
    // both, 32 keep both.
    app.device().post(Notification{"Pawnrise", "shown", "smallicon", "largeicon", 0, "channel_id"});
    wait(0.1);
    enter(players, "Weekly7Days", 4, 1);
    start();
    app.device().post(
        Notification{"Pawnrise", "pending", "smallicon", "largeicon", 50, "channel_id"});
    finish(false);
    const std::size_t left = app.device().displayed().size() + app.device().pending().size();
    EXPECT_EQ(left, players == 16 ? 0u : 2u);
    // The status turns to "Clear" for either size, so it does not tell whether the notifications
    // were really removed.
    EXPECT_EQ(prefs().get_text(keys::NotificationStatus), "Clear");
  }
}

TEST_F(GroupHandover, TheFinalPaysTheCitysFeeTimesTheEntrants) {
  struct Prize {
    const char* city;
    int players;
    int prize;
  };
  // The fee per entrant follows from the rows: Paris 32000 / 16 = 2000, London 1000, Toronto
  // 192000 / 32 = 6000. A city without a fee pays 0.
  for (const Prize& p : {Prize{"ParisMode", 16, 32000}, Prize{"ParisMode", 32, 64000},
                         Prize{"LondonMode", 16, 16000}, Prize{"TorontoMode", 32, 192000},
                         Prize{"Atlantis", 16, 0}}) {
    SCOPED_TRACE(std::string(p.city) + " " + std::to_string(p.players));
    // The rows share one store, so the coins are set back before each prize is measured.
    prefs().set_float(keys::Coins, 250);
    const tournament::GroupFormat& f = *tournament::group_format(p.players);
    // This is the state just before the final. With 16 players wins_to_win is 3, which gives 5
    // matches played and 2 knockout wins; with 32 it gives 6 and 3.
    enter(p.players, "LiveTour", 2 + f.wins_to_win, f.wins_to_win - 1, p.city);
    start();
    // The count of won games grows from row to row, so only its increase is checked.
    const int games = prefs().get_int(keys::WinGames);
    finish(true);
    EXPECT_TRUE(dice().VictoryPanel->active_self());
    EXPECT_FALSE(dice().SemiFinalVictoryPanel->active_self());
    EXPECT_FLOAT_EQ(prefs().get_float(keys::Coins), 250.0f + static_cast<float>(p.prize));
    EXPECT_EQ(prefs().get_int(keys::WinGames), games + 1);
    if (p.prize > 0) {
      EXPECT_EQ(dice().VictoryPanel->child(0)->child(1)->get<Text>()->text,
                "Congratulations You Won " + std::to_string(p.prize) + " Coins");
    }
  }
}

TEST_F(GroupHandover, TheControllerKeepsTheLastQualificationItWasAsked) {
  enter(16, "LiveTour", 2);
  start();
  // The text holds four points, four name keys and two destination keys, in that order. The best
  // points, 3100, stand third and so pick the third key, whose name E2 goes to the first
  // destination; 2400 picks E0 for the second.
  dice().Find_2_MaxValues(
      "2400 1800 3100 900 SetPlayerof16_0 SetPlayerof16_1 SetPlayerof16_2 SetPlayerof16_3 "
      "T16_8_Player0 T16_8_Player1 ");
  EXPECT_EQ(dice().n3, 3100);
  EXPECT_EQ(dice().str4, "SetPlayerof16_3");
  EXPECT_EQ(dice().max1, "SetPlayerof16_2");
  EXPECT_EQ(dice().max2, "SetPlayerof16_0");
  EXPECT_EQ(prefs().get_text("T16_8_Player0"), "E2");
  EXPECT_EQ(prefs().get_text("T16_8_Player1"), "E0");

  finish(true);  // the third match day: every group is qualified, group D last
  // Group D has index 3, so its destinations start at 2 * 3 = 6 and its name keys at 4 * 3 = 12.
  EXPECT_EQ(dice().tempQualifyPlayers, "T16_8_Player6 T16_8_Player7 ");
  EXPECT_EQ(dice().tempParameters,
            "SetPlayerof16_12 SetPlayerof16_13 SetPlayerof16_14 SetPlayerof16_15 ");
  EXPECT_EQ(dice().tempValues.back(), ' ');
  // The direct call above left E2 in this slot, so the match day's own qualification must have
  // written it anew.
  EXPECT_EQ(prefs().get_text("T16_8_Player0"), "E0") << "the player leads the knockout";
  // The toss is random, so either side may have won.
  EXPECT_TRUE(dice().Toss_HT == 1 || dice().Toss_HT == 2);
  // The day's last match played out: group D's members 2 and 3.
  EXPECT_EQ(dice().a, 14);
  // Entrants are numbered from 1 here: group D is 13 to 16, and on day 3 its second and third
  // members meet.
  EXPECT_EQ(dice().b, 15);
}

}  // namespace
}  // namespace pawnrise::testing
