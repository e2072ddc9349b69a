// Stories of the tournament match on "Tournament_GP": points for the group tables, the device's
// reaction time, the opponent named by the bracket, one result per match recorded for the
// bracket with the city's prize after the final, and the wait for the next match's notification.

#include <climits>
#include <string>
#include <vector>

#include "game/keys.h"
#include "modes/tournament_match.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/resources.h"
#include "rules/board_geometry.h"
#include "tournament/entrants.h"
#include "tournament/opponent_names.h"
#include "tournament/readiness_notifications.h"

#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

using modes::Tournament_Ludo_Dice;
using rules::kFinishIndex;

// Blue is the player, whose score is MyPoints; Green is the device, scored in OpponentPoints. The
// match takes its bracket from the preferences, so a test writes them, mostly through enter(),
// before start() and then plays or places pins.
struct TournamentMatch : TwoColourMatch<Tournament_Ludo_Dice>, ::testing::Test {
  // A bracket of `players` in `mode`, the player `progress` matches into it.
  void enter(int players, std::string mode, int progress = 0, std::string city = "LondonMode") {
    prefs().set_text(keys::NumberOfPlayers_InTournament,
                     "NumberOfPlayers_" + std::to_string(players));
    prefs().set_text(keys::TournamentMode, mode);
    prefs().set_text(keys::Tournament_WhichCity, city);
    // Any size but 8 writes the four-player key. That suits the size of 5 among the result cases,
    // but a 16 or 32 bracket keeps its progress under a counter of its own, which the tests for
    // those sizes set themselves.
    prefs().set_int(players == 8 ? keys::Tournament_8Players : keys::Tournament_4Players, progress);
  }
  // Puts the four pins straight on the finish without walking them there. The tests follow it with
  // Check_For_Winning() to have the result noticed.
  void all_home(Colour c) {
    for (int n = 1; n <= 4; ++n) place(c, n, kFinishIndex);
  }
  std::optional<Notification> posted_only() const {
    // None and several both come back as nullopt, so a test that expects a notification fails on a
    // duplicate just as on an absent one.
    const std::vector<Notification> p = app.device().pending();
    if (p.size() != 1) return std::nullopt;
    return p.front();
  }
  int events(const char* name) { return app.journal().count("events", name); }
  // The panel of the tournament's own that is shown, by name; empty for none, "several" for more.
  std::string shown_panel() {
    Tournament_Ludo_Dice& d = dice();
    std::string shown;
    for (const ObjRef* p : {&d.VictoryPanel, &d.DefeatPanel, &d.QuaterFinalVictoryPanel,
                            &d.SemiFinalVictoryPanel, &d.Tournament_Panel})
      if ((*p)->active_self()) shown = shown.empty() ? (*p)->name() : "several";
    return shown;
  }
};

TEST_F(TournamentMatch, PointsGoToTheActingColourForEverySixYardExitCaptureAndFinish) {
  enter(16, "LiveTour");
  start();
  EXPECT_EQ(prefs().get_int(keys::MyPoints), 0);

  // Three sixes void the turn and still earn 100 each.
  roll(6);
  roll(6);
  roll(6);
  EXPECT_EQ(prefs().get_int(keys::MyPoints), 300);
  EXPECT_EQ(prefs().get_int(keys::OpponentPoints), 0);

  start();
  EXPECT_EQ(prefs().get_int(keys::MyPoints), 0) << "every match starts from nothing";
  // The six earns 100 and the two nothing. The first tap then spends the six on leaving the yard,
  // for another 100, and the second walks the two.
  roll(6);
  roll(2);
  EXPECT_EQ(prefs().get_int(keys::MyPoints), 100);
  tap(pin(Colour::Blue, 1).object());
  wait(1);
  EXPECT_EQ(prefs().get_int(keys::MyPoints), 200) << "the pin left its yard";
  tap(pin(Colour::Blue, 1).object());
  wait(1.5);
  EXPECT_EQ(prefs().get_int(keys::MyPoints), 200) << "a plain walk earns nothing";

  // Green's 44 + 2 lands on Blue's 20: the device's only move captures.
  place(Colour::Blue, 1, 20);
  place(Colour::Green, 1, 44);
  // specificNumber sets what the die will throw, so the device is sure to get the 2 it needs. 44 +
  // 2 = 46 is the square that Blue counts as 20: there the two colours' counts are 26 apart.
  Tournament_Ludo_Dice::specificNumber = 2;
  give_green_the_turn();
  // Long enough for the reaction time of up to three seconds, the throw and the walk that
  // captures.
  wait(6);
  EXPECT_TRUE(pin(Colour::Blue, 1).PinAtHome) << "captured";
  EXPECT_EQ(prefs().get_int(keys::OpponentPoints), 100);
  EXPECT_EQ(prefs().get_int(keys::MyPoints), 200);
  EXPECT_EQ(prefs().get_int(keys::IsGreenKiller_Tournament), 1);
  // The capture is noted under the tournament's own key; the online mode's key for the same colour
  // must stay untouched.
  EXPECT_EQ(prefs().get_int(keys::killer("Green", keys::mode_suffix::Online)), 0);

  // A finish earns its colour 100.
  dice().give_turn_to(Colour::Blue);
  frames(1);
  // Blue has captured nothing in this match, so its capture flag is set by hand before the walk
  // home. The test of the four-player final does the same.
  prefs().set_int(keys::IsBlueKiller_Tournament, 1);
  place(Colour::Blue, 2, 53);
  // 53 + 3 = 56, which is the finish. The three itself earns nothing, so the total goes from 200
  // to 300 for the finish alone.
  roll(3);
  tap(pin(Colour::Blue, 2).object());
  wait(1);
  EXPECT_EQ(pin(Colour::Blue, 2).PinCurrentValue, kFinishIndex);
  EXPECT_EQ(prefs().get_int(keys::MyPoints), 300);
}

TEST_F(TournamentMatch, TheDeviceReactsOneToThreeSecondsAfterEveryResetOfItsTimer) {
  enter(4, "LiveTour");
  start();
  std::vector<float> marks;
  for (int turn = 0; turn < 12; ++turn) {
    give_green_the_turn();
    // The turn's timer counts down from kMoveTime, and the device rolls when it passes this mark.
    // Marks of 17 to 19 are one to three seconds into a turn of 20. With a mark of 18.2 the first
    // wait below is 1.75 seconds, and the next 0.1 crosses the mark at 1.8.
    const float mark = dice().RandonTimeForGreen;
    EXPECT_GE(mark, 17.0f);
    EXPECT_LE(mark, 19.0f);
    marks.push_back(mark);
    // Still waiting just before the mark, rolled just after it.
    wait(rules::kMoveTime - mark - 0.05);
    // Diceclick is true while the die still waits to be thrown, and goes false with the throw.
    EXPECT_TRUE(Tournament_Ludo_Dice::Diceclick) << "turn " << turn;
    wait(0.1);
    EXPECT_FALSE(Tournament_Ludo_Dice::Diceclick) << "turn " << turn;
    // Lets the device finish its move before the loop hands Green the turn again with a fresh
    // mark.
    wait(3);
  }
  std::sort(marks.begin(), marks.end());
  // The bounds above would also hold for a constant, so twelve marks are compared: the earliest
  // and latest must lie more than half a second apart.
  EXPECT_GT(marks.back() - marks.front(), 0.5f) << "drawn anew, not fixed";
}

// --- the result of a match

struct ResultCase {
  int players;
  const char* mode;
  // Stages already won. With 4 players 0 is the semi-final and 1 the final; with 8 players 0 is
  // the quarter-final, 1 the semi-final and 2 the final.
  int progress;
  bool blue_wins;
  const char* city;
  // expected
  int progress_after;
  const char* panel;
  const char* status;  // "NotificationStatus"; it starts as "Before"
  int pause;           // "IsTournamentPause"; it starts as 0
  const char* notification;
  float coins;  // added to 1000
  // A stage won on the way counts as neither, since the tournament goes on. The final, a defeat at
  // any stage and a result without a known stage count as one game.
  int wins, losses;
  // nullptr where the case makes no claim about events; nothing is then compared.
  const char* event;
  // False after a stage won before the final, and also after the four-player final. The other rows
  // expect true.
  bool game_win;
};

// In LiveTour a stage won opens that stage's own panel and posts nothing; in a scheduled mode it
// opens Tournament_Panel, posts a notification and sets the status to "Send". A known final pays
// the city's fee times the players, for example Toronto's 6000 x 8 = 48000, and a city outside the
// list pays nothing. A defeat at a known stage leaves the progress as it was and sets the pause.
const ResultCase kResults[] = {
    {4, "LiveTour", 0, true, "LondonMode", 1, "SemiFinalVictoryPanel", "Before", 0, nullptr, 0, 0,
     0, "A_Tournament_SemiFinal_winning", false},
    {4, "Weekly7Days", 0, true, "LondonMode", 1, "Tournament_Panel", "Send", 0,
     "Weekly 7 days tournament is ready", 0, 0, 0, nullptr, false},
    {4, "LiveTour", 1, true, "LondonMode", 2, "VictoryPanel", "Clear", 0, nullptr, 4000, 1, 0,
     nullptr, false},
    {4, "Daily48Hours", 1, true, "ParisMode", 2, "VictoryPanel", "Clear", 0, nullptr, 8000, 1, 0,
     nullptr, false},
    {8, "LiveTour", 0, true, "LondonMode", 1, "QuaterFinalVictoryPanel", "Before", 0, nullptr, 0, 0,
     0, "A_Tournament_QuaterFinal_winning", false},
    {8, "Weekly30Days", 0, true, "LondonMode", 1, "Tournament_Panel", "Send", 0,
     "Weekly 30 days tournament is ready", 0, 0, 0, nullptr, false},
    {8, "LiveTour", 1, true, "LondonMode", 2, "SemiFinalVictoryPanel", "Before", 0, nullptr, 0, 0,
     0, "A_Tournament_SemiFinal_winning", false},
    {8, "Daily24Hours", 1, true, "LondonMode", 2, "Tournament_Panel", "Send", 0,
     "Weekly 24 hours tournament is ready", 0, 0, 0, nullptr, false},
    {8, "Weekly14Days", 2, true, "TorontoMode", 3, "VictoryPanel", "Clear", 0, nullptr, 48000, 1, 0,
     "A_Tournament_final_winning", true},
    {8, "LiveTour", 2, true, "Atlantis", 3, "VictoryPanel", "Clear", 0, nullptr, 0, 1, 0,
     "A_Tournament_final_winning", true},
    {4, "LiveTour", 0, false, "LondonMode", 0, "DefeatPanel", "Clear", 1, nullptr, 0, 0, 1,
     "A_Tournament_final_Lose", true},
    {8, "Weekly7Days", 2, false, "LondonMode", 2, "DefeatPanel", "Clear", 1, nullptr, 0, 0, 1,
     "A_Tournament_final_Lose", true},
    // A size outside the four, or progress past the final, has no stage to record, yet the
    // result still ends the match and counts, without a prize.
    {5, "LiveTour", 0, true, "LondonMode", 0, "VictoryPanel", "Clear", 0, nullptr, 0, 1, 0, nullptr,
     true},
    {5, "LiveTour", 0, false, "LondonMode", 0, "DefeatPanel", "Before", 0, nullptr, 0, 0, 1,
     "A_Tournament_final_Lose", true},
    {4, "LiveTour", 2, true, "LondonMode", 3, "VictoryPanel", "Clear", 0, nullptr, 0, 1, 0, nullptr,
     true},
    {8, "Weekly7Days", 3, true, "TorontoMode", 4, "VictoryPanel", "Clear", 0, nullptr, 0, 1, 0,
     nullptr, true},
    {4, "LiveTour", -3, true, "LondonMode", -2, "VictoryPanel", "Clear", 0, nullptr, 0, 1, 0,
     nullptr, true},
    // A counter at the largest value stays there.
    {8, "LiveTour", INT_MAX, true, "LondonMode", INT_MAX, "VictoryPanel", "Clear", 0, nullptr, 0, 1,
     0, nullptr, true},
};

TEST_F(TournamentMatch, EachResultIsRecordedForTheBracketOnceWithItsPanelNotificationAndPrize) {
  for (const ResultCase& c : kResults) {
    SCOPED_TRACE(std::to_string(c.players) + " " + c.mode + " progress " +
                 std::to_string(c.progress) + (c.blue_wins ? " won" : " lost"));
    // The cases share one device and one set of preferences, so whatever the case before left
    // pending, paid or counted is cleared first.
    app.device().cancel_all();
    prefs().set_float(keys::Coins, 1000);
    for (auto key : {keys::TotalGames, keys::WinGames, keys::LoseGames}) prefs().set_int(key, 0);
    // A value the match does not write itself, so a row that expects "Before" shows that the
    // status was left alone.
    prefs().set_text(keys::NotificationStatus, "Before");
    enter(c.players, c.mode, c.progress, c.city);
    start();
    // The journal keeps growing from case to case, and several rows name the same event. The check
    // is therefore on an increase of one and not on a total.
    const int before = app.journal().count("events", c.event ? c.event : "");
    all_home(c.blue_wins ? Colour::Blue : Colour::Green);
    dice().Check_For_Winning();
    // Neither a late finish of the other colour nor the result operations record again.
    all_home(c.blue_wins ? Colour::Green : Colour::Blue);
    // By now all eight pins are home and both result operations follow. The first result has to
    // hold against all of this: a second recording would show in the progress, the coins or the
    // game counts.
    dice().Check_For_Winning();
    dice().YouWin();
    dice().YouLose();
    frames(2);

    // The same choice of key as in enter(), so the size of 5 is read back from where it was
    // written.
    const auto progress_key =
        c.players == 8 ? keys::Tournament_8Players : keys::Tournament_4Players;
    EXPECT_EQ(prefs().get_int(progress_key), c.progress_after);
    EXPECT_EQ(shown_panel(), c.panel);
    EXPECT_EQ(prefs().get_text(keys::NotificationStatus), c.status);
    // The loop does not reset this key. A defeat leaves it at 1 and the row after the last such
    // defeat expects 0, so the match has to bring it back to 0 itself.
    EXPECT_EQ(prefs().get_int(keys::IsTournamentPause), c.pause);
    const std::optional<Notification> n = posted_only();
    if (c.notification) {
      ASSERT_TRUE(n.has_value());
      EXPECT_EQ(n->text, c.notification);
      EXPECT_EQ(dice().Tournament_Panel->child(0)->child(1)->get<Text>()->text,
                "We will notify for the Next match");
    } else {
      EXPECT_TRUE(app.device().pending().empty());
    }
    EXPECT_FLOAT_EQ(prefs().get_float(keys::Coins), 1000 + c.coins);
    EXPECT_EQ(prefs().get_int(keys::TotalGames), c.wins + c.losses);
    EXPECT_EQ(prefs().get_int(keys::WinGames), c.wins);
    EXPECT_EQ(prefs().get_int(keys::LoseGames), c.losses);
    if (c.event) {
      EXPECT_EQ(app.journal().count("events", c.event), before + 1);
    }
    EXPECT_EQ(Tournament_Ludo_Dice::GameWin, c.game_win);
  }
}

TEST_F(TournamentMatch, AStagesPanelTellingOfADefeatWearsTheDefeatsSheetNotTheWins) {
  struct Case {
    bool won;
    const char* sheet;
  };
  for (const Case& c : {Case{true, "Panels/Result"}, Case{false, "Panels/Defeat"}}) {
    // Written by hand because enter() has no key for 16 players. With the counter at 1, won and
    // lost both open SemiFinalVictoryPanel, and the sheet behind it is what sets them apart.
    prefs().set_text(keys::NumberOfPlayers_InTournament, "NumberOfPlayers_16");
    prefs().set_text(keys::TournamentMode, "LiveTour");
    prefs().set_int(keys::TournamentCounter_16Players, 1);
    start();
    if (c.won)
      dice().YouWin();
    else
      dice().YouLose();
    frames(2);
    GameObject& stage = *dice().SemiFinalVictoryPanel;
    ASSERT_TRUE(stage.active_self()) << c.won;
    EXPECT_EQ(stage.get<Image>()->sprite.path, c.sheet) << (c.won ? "won" : "lost");
  }
}

// A stage won tells where it leads: the next stage, the two of the tie whose winner the player
// meets (named and pictured as the bracket stored them), the ladder of the stages and the
// city's prize for the title; the way on is the forward action's green, home blue.
TEST_F(TournamentMatch, AWonStagesPanelShowsTheNextOpponentsTheLadderAndThePrize) {
  struct Case {
    int players;
    const char* mode;
    const char* panel;
    const char* caption;
    // One rung for each stage of the bracket: quarter-final, semi-final and final for 8 players,
    // the last two for 4.
    int rungs;
  };
  for (const Case& c : {Case{8, "LiveTour", "QuaterFinalVictoryPanel", "Next: the semi-final", 3},
                        Case{4, "Weekly7Days", "Tournament_Panel", "Next: the final", 2}}) {
    SCOPED_TRACE(c.panel);
    enter(c.players, c.mode, 0, "ParisMode");
    // Folders of the two entrants in the next tie. Both bracket sizes read them from these two
    // slots, and they are stored before start() as the bracket would have done.
    prefs().set_int(keys::SemiFinal_Winner(2), 9);
    prefs().set_int(keys::SemiFinal_Winner(3), 18);
    start();
    all_home(Colour::Blue);
    dice().Check_For_Winning();
    frames(2);
    ASSERT_EQ(shown_panel(), c.panel);
    GameObject& panel = *app.find_any(c.panel);
    GameObject& road = *panel.find_child("Road");
    ASSERT_TRUE(road.active_in_hierarchy());
    // Follows the names down from Road and gives the text found there. A hidden object or one
    // without text yields "<hidden>", so the comparison fails with a readable message instead of a
    // crash.
    auto text_of = [&](std::initializer_list<const char*> path) {
      GameObject* o = &road;
      for (const char* step : path) o = o ? o->find_child(step) : nullptr;
      EXPECT_NE(o, nullptr);
      return o && o->active_in_hierarchy() && o->get<Text>() ? o->get<Text>()->text
                                                             : std::string("<hidden>");
    };
    EXPECT_EQ(text_of({"NextCaption"}), c.caption);
    const int folders[] = {9, 18};
    for (int i = 0; i < 2; ++i) {
      GameObject* face =
          road.find_child("NextMatch_Versus")->find_child("Opponent_" + std::to_string(i + 1));
      ASSERT_TRUE(face && face->active_in_hierarchy());
      EXPECT_EQ(face->child(0)->get<Image>()->sprite.path, tournament::entrant_picture(folders[i]));
      // Folders are numbered from 1 and the names from 0: folder 9 has the name at index 8.
      EXPECT_EQ(face->find_child("Name")->get<Text>()->text,
                tournament::kEntrantNames[static_cast<std::size_t>(folders[i] - 1)]);
    }
    GameObject& ladder = *road.find_child("Ladder");
    // The ladder has five rungs laid out whatever the bracket, so the ones beyond its stages must
    // be hidden: 4 and 5 for 8 players, 3 to 5 for 4.
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(ladder.find_child("Rung_" + std::to_string(i))->active_self(), i <= c.rungs) << i;
    EXPECT_EQ(text_of({"Ladder", "Rung_1", "Title"}), c.players == 8 ? "Quarter" : "Semi");
    // Paris has a fee of 2000, so the line reads 16000 for 8 players and 8000 for 4.
    EXPECT_EQ(text_of({"Prize", "Amount"}),
              "The Paris final pays " + std::to_string(2000 * c.players));
    // Not all of these panels need have the forward button, so its colour is checked where there
    // is one; Home is required.
    if (GameObject* next = panel.find_child("NextMatch")) {
      EXPECT_EQ(next->get<Image>()->sprite.path, "Buttons/Green");
    }
    EXPECT_EQ(panel.find_child("Home")->get<Image>()->sprite.path, "Buttons/Blue");
  }
}

TEST_F(TournamentMatch, TheFinalPaysTheCitysFeeTimesThePlayersWithItsTextAndToast) {
  struct Prize {
    const char* city;
    int players;
    int prize;
  };
  // The fees rise by 1000 from London's 1000 to Toronto's 6000, in the order of the table. London
  // with 8 players gives 1000 x 8 = 8000.
  const Prize prizes[] = {
      {"LondonMode", 4, 4000},     {"LondonMode", 8, 8000},     {"ParisMode", 4, 8000},
      {"ParisMode", 8, 16000},     {"NewYorkMode", 4, 12000},   {"NewYorkMode", 8, 24000},
      {"SingaporeMode", 4, 16000}, {"SingaporeMode", 8, 32000}, {"TokyoMode", 4, 20000},
      {"TokyoMode", 8, 40000},     {"TorontoMode", 4, 24000},   {"TorontoMode", 8, 48000},
  };
  for (const Prize& p : prizes) {
    SCOPED_TRACE(std::string(p.city) + " " + std::to_string(p.players));
    prefs().set_float(keys::Coins, 500);
    // The last stage of either size: one match already won with 4 players, two with 8.
    enter(p.players, "LiveTour", p.players == 4 ? 1 : 2, p.city);
    start();
    const std::string amount = std::to_string(p.prize);
    // Some prizes occur twice, such as 8000 for London with 8 and Paris with 4, so the toasts of
    // that amount are counted before the win and compared afterwards.
    const int toasts = app.journal().count("toasts", amount + " coins are added");
    all_home(Colour::Blue);
    dice().Check_For_Winning();
    EXPECT_FLOAT_EQ(prefs().get_float(keys::Coins), 500.0f + static_cast<float>(p.prize));
    EXPECT_EQ(dice().VictoryPanel->child(0)->child(1)->get<Text>()->text,
              "Congratulations You Won " + amount + " Coins");
    EXPECT_EQ(app.journal().count("toasts", amount + " coins are added"), toasts + 1);
  }
}

TEST_F(TournamentMatch, AfterTheFourPlayerFinalNothingBehindThePanelPlaysPaysOrTakesATap) {
  prefs().set_float(keys::Coins, 0);
  enter(4, "LiveTour", 1, "LondonMode");
  start();
  // Three pins are placed and the fourth is played home from 53 with a 3. The match then finds the
  // win by itself at the end of the move, without a call to Check_For_Winning().
  for (int n = 1; n <= 3; ++n) place(Colour::Blue, n, kFinishIndex);
  place(Colour::Blue, 4, 53);
  prefs().set_int(keys::IsBlueKiller_Tournament, 1);
  roll(3);
  tap(pin(Colour::Blue, 4).object());
  wait(1);
  ASSERT_TRUE(dice().VictoryPanel->active_self());
  // The checks that follow matter because of this: GameWin is still false, so something other than
  // that flag has to hold the match still.
  EXPECT_FALSE(Tournament_Ludo_Dice::GameWin) << "this final leaves it unset";

  // Long enough for the timer to run out for either side several times.
  Tournament_Ludo_Dice::specificNumber = 6;
  dice().give_turn_to(Colour::Green);
  wait(45);
  dice().give_turn_to(Colour::Blue);
  // The player's side is tried too: the turn is Blue's and the die is tapped, yet the record of
  // throws must stay empty.
  tap(die());
  wait(45);
  EXPECT_EQ(dice().record(), "000") << "nobody rolled";
  for (Colour c : {Colour::Green})
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(pin(c, n).PinAtHome);
  // London's 1000 x 4, paid once. The progress of 2 and the single win likewise show that the
  // result was not recorded again during the wait.
  EXPECT_FLOAT_EQ(prefs().get_float(keys::Coins), 4000);
  EXPECT_EQ(prefs().get_int(keys::Tournament_4Players), 2);
  EXPECT_EQ(prefs().get_int(keys::WinGames), 1);

  // No point of the canvas reaches the board, the bars or the top bar through the panel.
  auto root_of = [](GameObject* o) {
    while (o->parent()) o = o->parent();
    return o;
  };
  const std::vector<GameObject*> behind = {app.find("Background"), app.find("Hud"),
                                           root_of(&die())};
  // Points 40 units apart, 27 across and 48 down, 1296 in all. At each one the object that would
  // take the tap is traced up to its root, which must not be the board, the bars or the
  // background.
  for (float x = -520; x <= 520; x += 40)
    for (float y = -940; y <= 940; y += 40) {
      GameObject* t = app.target_at(x, y);
      if (!t) continue;
      for (GameObject* root : behind)
        EXPECT_NE(root_of(t), root) << t->name() << " takes a tap at " << x << ", " << y;
    }
}

TEST_F(TournamentMatch, TheCardShowsTheOpponentTheBracketNamedForThisStage) {
  Resources& r = app.resources();
  // Pictures under these two names, so that a card showing Ravi or Lena has a sprite path ending
  // in that name.
  r.add_picture("pic_32/Ravi", 160, 160);
  r.add_picture("pic_32/Lena", 160, 160);
  // Each stage reads its opponent from a different key, so the keys hold different entrants and a
  // stage that read the wrong one would show the wrong name. The 4 and 8 player brackets store
  // folder numbers, the group tournaments store names.
  prefs().set_int(keys::playerImage(1), 12);
  prefs().set_int(keys::SemiFinal_OpponentWinner, 30);
  prefs().set_int(keys::Final_OpponentWinner, 44);
  prefs().set_text(keys::SetPlayerof(16, 2), "Ravi");
  prefs().set_text(keys::T16_2_Player1, "Lena");
  prefs().set_text(keys::group_stage_player(32, 8, 1), "Ravi");
  prefs().set_text(keys::T32_2_Player1, "Lena");
  // The entrants of folders 12, 30 and 44.
  const std::string twelve(tournament::kEntrantNames[11]), thirty(tournament::kEntrantNames[29]),
      forty_four(tournament::kEntrantNames[43]);
  struct Card {
    int players;
    int progress;
    std::string name;  // empty: the card as laid out
  };
  // The progress past the last stage, 2, 3, 6 and 7 for the four sizes, leaves the card as laid
  // out. So does 16 with progress 0, whose opponent key this test does not fill.
  const Card cards[] = {
      {4, 0, twelve},     {4, 1, thirty},  {4, 2, ""},      {8, 0, twelve},  {8, 1, thirty},
      {8, 2, forty_four}, {8, 3, ""},      {16, 1, "Ravi"}, {16, 5, "Lena"}, {16, 6, ""},
      {32, 4, "Ravi"},    {32, 6, "Lena"}, {32, 7, ""},     {16, 0, ""},
  };
  for (const Card& c : cards) {
    SCOPED_TRACE(std::to_string(c.players) + " progress " + std::to_string(c.progress));
    prefs().set_text(keys::NumberOfPlayers_InTournament,
                     "NumberOfPlayers_" + std::to_string(c.players));
    // Each size has its own counter. All four get the progress, so the right one is set whatever
    // the size of this row.
    for (auto key : {keys::Tournament_4Players, keys::Tournament_8Players,
                     keys::TournamentCounter_16Players, keys::TournamentCounter_32Players})
      prefs().set_int(key, c.progress);
    start();
    auto& card = *app.find_behaviour<modes::Tournament_ProfilePIc_Name>();
    EXPECT_EQ(card.Opponent_NameText->get<Text>()->text, c.name);
    const std::string& path = card.OpponentProfile_Pic->get<Image>()->sprite.path;
    if (!c.name.empty())
      EXPECT_TRUE(path.ends_with("/" + c.name)) << path;
    else
      EXPECT_EQ(path, "");
  }
}

TEST_F(TournamentMatch, AGroupTournamentsCardNamesTheOpponentFromTheKeysWithoutTheBracketScreen) {
  // The match screen loaded straight, as after a restart or a notification: no bracket screen
  // was shown in this run.
  struct Card {
    int players;
    int progress;
    std::string key;
    std::string_view name;
  };
  // The first matches of a group count from 1 in the keys: progress 0 reads SetPlayerof(16, 1) and
  // progress 2 reads SetPlayerof(32, 3). The five names differ, so a name left by an earlier row
  // cannot pass for the right one.
  const Card cards[] = {
      {16, 0, keys::SetPlayerof(16, 1), tournament::kOpponentNames[12]},
      {16, 1, keys::SetPlayerof(16, 2), tournament::kOpponentNames[40]},
      {16, 5, std::string(keys::T16_2_Player1), tournament::kOpponentNames[99]},
      {32, 2, keys::SetPlayerof(32, 3), tournament::kOpponentNames[7]},
      {32, 4, keys::group_stage_player(32, 8, 1), tournament::kOpponentNames[310]},
  };
  for (const Card& c : cards) {
    SCOPED_TRACE(std::to_string(c.players) + " progress " + std::to_string(c.progress));
    prefs().set_text(keys::NumberOfPlayers_InTournament,
                     "NumberOfPlayers_" + std::to_string(c.players));
    prefs().set_int(
        c.players == 16 ? keys::TournamentCounter_16Players : keys::TournamentCounter_32Players,
        c.progress);
    prefs().set_text(c.key, c.name);
    start();
    auto& card = *app.find_behaviour<modes::Tournament_ProfilePIc_Name>();
    EXPECT_EQ(card.Opponent_NameText->get<Text>()->text, c.name);
    // The expected path is worked out from the name alone, as the card must do when all it has is
    // the stored key.
    EXPECT_EQ(card.OpponentProfile_Pic->get<Image>()->sprite.path,
              tournament::opponent_picture(c.name));
  }
}

TEST_F(TournamentMatch, EveryScheduledModeHasItsNotificationDueTenSecondsLaterOnTheChannel) {
  struct Expect {
    const char* mode;
    const char* text;
  };
  // The two daily modes also have "Weekly" in their text, and that wording is what is expected.
  // LiveTour has no notification, and mode names are matched with their case, so "weekly7days" has
  // none either.
  const Expect expected[] = {
      {"Daily24Hours", "Weekly 24 hours tournament is ready"},
      {"Daily48Hours", "Weekly 48 hours tournament is ready"},
      {"Weekly7Days", "Weekly 7 days tournament is ready"},
      {"Weekly14Days", "Weekly 14 days tournament is ready"},
      {"Weekly30Days", "Weekly 30 days tournament is ready"},
      {"LiveTour", nullptr},
      {"weekly7days", nullptr},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.mode);
    const std::optional<Notification> n = tournament::readiness_notification(e.mode);
    ASSERT_EQ(n.has_value(), e.text != nullptr);
    if (!n) continue;
    EXPECT_EQ(n->text, e.text);
    EXPECT_EQ(n->title, "Pawnrise");
    EXPECT_EQ(n->small_icon, "smallicon");
    EXPECT_EQ(n->large_icon, "largeicon");
    EXPECT_DOUBLE_EQ(n->due_seconds, 10);
    EXPECT_EQ(n->channel, "channel_id");
  }

  // Starting the match is enough to register the channel that the notifications name, and to keep
  // the screen awake.
  start();
  const auto& channels = app.device().channels();
  ASSERT_TRUE(channels.contains("channel_id"));
  const NotificationChannel& ch = channels.at("channel_id");
  EXPECT_EQ(ch.name, "Default Channel");
  EXPECT_EQ(ch.description, "Generic notifications");
  EXPECT_EQ(ch.importance, 4);
  EXPECT_TRUE(app.device().screen_awake());
}

// A stand-in for the bracket screen where the game has none built.
void ensure_bracket_screen() {
  // The registry outlives a single test, so the empty screen is added when the name is not taken;
  // a real bracket screen that is registered stays in use.
  if (!ScreenRegistry::find("Tournament_Menu")) ScreenRegistry::add("Tournament_Menu", [](App&) {});
}

TEST_F(TournamentMatch, TappingTheReadinessNotificationReturnsToTheBracketUnlessPaused) {
  ensure_bracket_screen();
  for (int pause : {0, 1}) {
    SCOPED_TRACE(pause);
    app.device().cancel_all();
    enter(4, "Weekly7Days", 0);
    start();
    all_home(Colour::Blue);
    dice().Check_For_Winning();
    // The notification is due ten seconds after the win: 9.9 is just short of it, and the 0.2 that
    // follows brings the clock to 10.1.
    wait(9.9);
    EXPECT_TRUE(app.device().displayed().empty()) << "not before it is due";
    wait(0.2);
    ASSERT_EQ(app.device().displayed().size(), 1u);
    // Set after the win and just before the tap, so it is the value at the moment of opening that
    // decides. With 1 the tap is accepted but the match stays on screen.
    prefs().set_int(keys::IsTournamentPause, pause);
    ASSERT_TRUE(app.device().open_notification(0));
    frames(2);
    EXPECT_EQ(app.current_screen(), pause == 0 ? "Tournament_Menu" : "Tournament_GP");
  }
}

TEST_F(TournamentMatch, TheResultOperationTheScreenReachesByNameIsTheTournamentsOwn) {
  enter(4, "LiveTour", 0);
  prefs().set_float(keys::Coins, 1000);
  start();
  all_home(Colour::Blue);
  // The operation is looked up by name in the class information, as a screen's wiring does, and
  // not called through the C++ type. It must lead to the tournament's own version, which records
  // the stage, and not to an ordinary match's result, which would pay coins and open VictoryPanel.
  const OpInfo* op = dice().class_info().op("Check_For_Winning");
  ASSERT_NE(op, nullptr);
  op->call(dice(), Value{});
  EXPECT_EQ(prefs().get_int(keys::Tournament_4Players), 1);
  EXPECT_FLOAT_EQ(prefs().get_float(keys::Coins), 1000) << "no per-match coins";
  EXPECT_FALSE(dice().VictoryPanel->active_self());
}

TEST_F(TournamentMatch, TheOtherTablesStatusToastsComeTenSecondsApartAndStopAfterTheThird) {
  // Three winners of other ties, in slots 2, 5 and 7. Their folders differ, so the toasts can be
  // told apart by name and the order in which they come can be checked.
  prefs().set_int(keys::SemiFinal_Winner(2), 3);
  prefs().set_int(keys::SemiFinal_Winner(5), 8);
  prefs().set_int(keys::SemiFinal_Winner(7), 44);
  enter(8, "LiveTour", 1);
  start();
  auto toasts_of = [&](int folder) {
    const std::string name(tournament::kEntrantNames[static_cast<std::size_t>(folder - 1)]);
    return app.journal().count("toasts", name + " :  ");
  };
  // The first toast comes at once and the next two at 10 and 20 seconds. The waits below stop at
  // 9.9, 10.1 and 20.1, just before or after those moments.
  dice().otherplayerstatuspanelactive2();
  EXPECT_EQ(toasts_of(3), 1);
  wait(9.9);
  EXPECT_EQ(toasts_of(8), 0);
  wait(0.2);
  EXPECT_EQ(toasts_of(8), 1);
  wait(10);
  EXPECT_EQ(toasts_of(44), 1);
  // Time enough for three more toasts at the same pace, so a chain that went on or started over
  // would push the sum above 3.
  wait(30);
  EXPECT_EQ(toasts_of(3) + toasts_of(8) + toasts_of(44), 3) << "the third stops the chain";
}

}  // namespace
}  // namespace pawnrise::testing
