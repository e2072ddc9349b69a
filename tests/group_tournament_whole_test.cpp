// Whole 16- and 32-player tournaments in virtual time, between the bracket screen and the match
// screen: every match day leaves consistent tables, the qualifiers are every group's top two,
// the player always plays someone else, and the final pays the city's prize once.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/keys.h"
#include "modes/tournament_match.h"
#include "platform/device.h"
#include "platform/ui.h"
#include "rules/board_geometry.h"
#include "tournament/group_bracket.h"
#include "tournament/group_stage.h"
#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

using modes::Tournament_Ludo_Dice;
using tournament::GroupBracket;
using tournament::GroupFormat;
using tournament::Record;

struct WholeTournament : TwoColourMatch<Tournament_Ludo_Dice>, ::testing::Test {
  const GroupFormat* f = nullptr;

  // What the entry leaves in the store: the size, the mode, the city and fresh counters.
  void enter(int players, const char* mode) {
    f = tournament::group_format(players);
    prefs().set_text(keys::UserName, "Robin");
    prefs().set_int(keys::ProfilePic, 2);
    prefs().set_float(keys::Coins, 1000);
    prefs().set_text(keys::NumberOfPlayers_InTournament,
                     "NumberOfPlayers_" + std::to_string(players));
    prefs().set_text(keys::TournamentMode, mode);
    prefs().set_text(keys::Tournament_WhichCity, "TokyoMode");
    prefs().set_int(f->played_key, 0);
    prefs().set_int(f->wins_key, 0);
    app.device().override_network(true);
    ASSERT_TRUE(app.load_screen_now("Tournament_Menu"));
    frames(1);
  }
  GroupBracket& bracket() {
    for (Behaviour* b : app.behaviours())
      if (auto* g = dynamic_cast<GroupBracket*>(b); g && g->object().active_in_hierarchy())
        return *g;
    throw std::runtime_error("no group bracket shown");
  }
  std::string name(int index) { return prefs().get_text(tournament::name_key(*f, index)); }
  std::string opponent_card() {
    auto* card = app.find_behaviour<modes::Tournament_ProfilePIc_Name>();
    return card ? card->Opponent_NameText->get<Text>()->text : "<no card>";
  }

  // From the bracket, through the countdown and the continue button, to the match.
  void go_to_match() {
    ASSERT_EQ(app.current_screen(), "Tournament_Menu");
    wait(6.1);
    app.tap(*bracket().ContinueBtn);
    frames(2);
    ASSERT_EQ(app.current_screen(), "Tournament_GP");
  }
  // The match ends with one colour home, having earned these points.
  void finish(bool won, int my_points, int their_points) {
    prefs().set_int(keys::MyPoints, my_points);
    prefs().set_int(keys::OpponentPoints, their_points);
    for (int n = 1; n <= 4; ++n) place(won ? Colour::Blue : Colour::Green, n, rules::kFinishIndex);
    dice().Check_For_Winning();
    frames(1);
  }
  // The scheduled mode's notification brings the player back to the bracket.
  void return_by_notification() {
    EXPECT_TRUE(dice().Tournament_Panel->active_self());
    EXPECT_EQ(prefs().get_text(keys::NotificationStatus), "Send");
    wait(10.1);
    ASSERT_EQ(app.device().displayed().size(), 1u);
    ASSERT_TRUE(app.device().open_notification(0));
    frames(2);
    ASSERT_EQ(app.current_screen(), "Tournament_Menu");
  }

  void expect_tables_consistent(int day) {
    for (int i = 1; i <= f->players; ++i) {
      const Record r = tournament::read_record(prefs(), *f, i);
      ASSERT_EQ(r.total, day) << "entrant " << i;
      ASSERT_EQ(r.wins + r.losses, r.total) << "entrant " << i;
    }
    if (day < tournament::kGroupMatchDays) return;
    for (int g = 0; g < f->groups(); ++g) {
      std::vector<int> members = {0, 1, 2, 3};
      std::stable_sort(members.begin(), members.end(), [&](int x, int y) {
        return tournament::read_record(prefs(), *f, 4 * g + x + 1).points >
               tournament::read_record(prefs(), *f, 4 * g + y + 1).points;
      });
      const std::string q0 = prefs().get_text(tournament::column_key(*f, f->qualifiers(), 2 * g));
      const std::string q1 =
          prefs().get_text(tournament::column_key(*f, f->qualifiers(), 2 * g + 1));
      if (g == 0) {
        EXPECT_EQ(q0, "Robin");
        EXPECT_EQ(q1, name(4 * g + (members[0] == 0 ? members[1] : members[0])));
      } else {
        EXPECT_EQ(q0, name(4 * g + members[0])) << "group " << g;
        EXPECT_EQ(q1, name(4 * g + members[1])) << "group " << g;
      }
    }
  }

  void play_through(int players) {
    enter(players, "Daily24Hours");
    std::set<std::string> drawn;
    for (int i = 0; i < players; ++i) drawn.insert(name(i));
    ASSERT_EQ(static_cast<int>(drawn.size()), players) << "every entrant a different name";

    // The group stage: the second match day is lost, the player goes on all the same.
    for (int day = 1; day <= tournament::kGroupMatchDays; ++day) {
      SCOPED_TRACE("match day " + std::to_string(day));
      go_to_match();
      EXPECT_EQ(opponent_card(), name(day));
      finish(day != 2, 300 * day, 500);
      expect_tables_consistent(day);
      return_by_notification();
    }
    // The knockout, down to the final.
    for (int stage = f->qualifiers(); stage >= 2; stage /= 2) {
      SCOPED_TRACE("column of " + std::to_string(stage));
      EXPECT_TRUE(bracket().column_object(stage)->object()->active_self());
      const std::string opposite = prefs().get_text(tournament::column_key(*f, stage, 1));
      go_to_match();
      EXPECT_EQ(opponent_card(), opposite);
      EXPECT_NE(opposite, "Robin");
      EXPECT_TRUE(drawn.contains(opposite));
      finish(true, 900, 400);
      if (stage > 2) return_by_notification();
    }
    const float prize = 5000.0f * static_cast<float>(players);
    EXPECT_TRUE(dice().VictoryPanel->active_self());
    EXPECT_FLOAT_EQ(prefs().get_float(keys::Coins), 1000 + prize);
    EXPECT_EQ(prefs().get_int(keys::WinGames), 1);
    EXPECT_EQ(prefs().get_int(keys::LoseGames), 1);
    EXPECT_EQ(prefs().get_int(keys::TotalGames), 2);
    EXPECT_EQ(prefs().get_text(keys::NotificationStatus), "Clear");
    // A late finish of the other colour pays nothing more.
    finish(false, 0, 0);
    EXPECT_FLOAT_EQ(prefs().get_float(keys::Coins), 1000 + prize);
  }
};

TEST_F(WholeTournament, SixteenPlayersFromEntryToThePrize) {
  play_through(16);
}

TEST_F(WholeTournament, ThirtyTwoPlayersFromEntryToThePrize) {
  play_through(32);
}

}  // namespace
}  // namespace pawnrise::testing
