// How an offline match ends: rankings under each rule, the result panels, the 400 coins and the
// events, and a complete match that takes no more play.

#include "game/wallet.h"
#include "offline_fixture.h"
#include "platform/journal.h"
#include "platform/ui.h"
#include "rules/draw.h"

namespace pawnrise::testing {
namespace {

std::string text_of(const ObjRef& o) {
  return o->get<Text>()->text;
}

// Each test begins with 1000 coins, so a single payment of 400 reads as 1400. finished() writes a
// pin's end state directly, while bring_home() plays the last move, and that move is what gets the
// colour ranked.
struct Results : OfflineMatch {
  void SetUp() override { app.prefs().set_float(keys::Coins, 1000); }

  // No move is played here, so this call alone does not rank the colour. A test follows it with
  // bring_home() for the last pin, calls Check_For_Winning(), or sets the win flag itself.
  void finished(Colour c, int n) {
    Pin& p = pin(c, n);
    p.PinAtHome = p.PinOnFinalPosition = false;
    p.PinCurrentValue = p.PinFinalValue = rules::kFinishIndex;
    p.BigInSize();
  }
  // Colour c's pin n walks home from 53 on its own turn.
  void bring_home(Colour c, int n) {
    dice().switch_to(c);
    // Under Master a colour that has captured nothing finds its home column shut, so the key is
    // set whatever the rule is. With the column open, a roll of 3 takes the pin from 53 to 56, the
    // finish.
    app.prefs().set_int(rules::killer_key<rules::OfflineMode>(c), 1);
    place(c, n, 53);
    frames(2);
    roll(3);
    // A failed ASSERT leaves just this helper, not the test that called it, so the checks after
    // the call still run and may fail too.
    ASSERT_TRUE(highlighted(c, n)) << rules::colour_text(c);
    tap(pin(c, n).object());
    wait(1.5);
  }
  int paid() { return app.journal().count("toasts", "400 coins are added"); }
  std::string caption() {
    return app.find_any("Show_Intenstitial_Ads_Panel")->child(0)->child(2)->get<Text>()->text;
  }
};

// Quick ranks a colour with its first pin home, so one bring_home() for each colour is enough. The
// match goes on after the second finisher and ends at the third, when a single colour is left.
TEST_F(Results, QuickFourColoursRanksInFinishingOrderAndPaysAtTheThird) {
  start(4, "Quick");
  for (Colour c : rules::kTurnOrder) {
    EXPECT_FALSE(pin(c, 1).PinAtHome) << "pin 1 starts on its entry square";
    EXPECT_EQ(app.prefs().get_int(rules::killer_key<rules::OfflineMode>(c)), 0);
  }
  EXPECT_TRUE(app.find_with_tag("All_Locks"));
  bring_home(Colour::Green, 2);
  EXPECT_TRUE(dice().GreenPlayer_Win);
  EXPECT_EQ(text_of(dice().Green_WinStatus_Text), "1");
  EXPECT_NE(dice().CurrentColor, "Green") << "a ranked colour does not roll again";
  bring_home(Colour::Blue, 3);
  EXPECT_EQ(paid(), 0);
  EXPECT_FALSE(Dice2D_Rotation::GameWin);
  bring_home(Colour::Red, 1);
  EXPECT_TRUE(Dice2D_Rotation::GameWin);
  EXPECT_TRUE(dice().WinnerPanel->active_self());
  const std::vector<std::string> order = {"Green", "Blue", "Red"};
  EXPECT_EQ(dice().ArrayForWinners, order);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(text_of(dice().Winners_Position[static_cast<std::size_t>(i)]), order[i]);
  EXPECT_EQ(text_of(dice().Red_WinStatus_Text), "3");
  EXPECT_EQ(paid(), 1);
  EXPECT_FLOAT_EQ(app.prefs().get_float(keys::Coins), 1400);
  EXPECT_EQ(app.journal().count("events", "A_Offfline_Winning_4Player"), 1);
  EXPECT_EQ(app.time().scale, 0.0f) << "a complete match stands still";
}

// Classic wants all four pins home, so three are written there and the fourth walks. With three
// colours, the second finisher ends the match.
TEST_F(Results, ThreeColoursClassicShowsTheTwoFinishersInOrder) {
  start(3, "Classic");
  EXPECT_FALSE(app.find_with_tag("All_Locks")) << "Classic hides the lock marks";
  for (int n = 1; n <= 3; ++n) finished(Colour::Green, n);
  bring_home(Colour::Green, 4);
  for (int n = 2; n <= 4; ++n) finished(Colour::Blue, n);
  bring_home(Colour::Blue, 1);
  EXPECT_TRUE(dice().WinnerPanel_3p->active_self());
  EXPECT_EQ(text_of(dice().Winners_Position_3p[0]), "Green");
  EXPECT_EQ(text_of(dice().Winners_Position_3p[1]), "Blue");
  EXPECT_EQ(caption(), "Game Complete");
  EXPECT_EQ(paid(), 1);
  EXPECT_EQ(app.journal().count("events", "A_Offfline_Winning_3Player"), 0);
}

TEST_F(Results, TwoColoursEndWithTheFirstFinisherAndPayOnlyOnce) {
  // Both matches run in the same app: coins and journal carry over, and the first match leaves the
  // time scale at 0. The starting counts are therefore taken anew in each pass, and start() has to
  // set the clock going again.
  for (const char* rule : {"Master", "Quick"}) {
    start(2, rule);
    EXPECT_EQ(app.time().scale, 1.0f) << "a new match runs, even after a complete one";
    const int before_paid = paid();
    const float coins = app.prefs().get_float(keys::Coins);
    for (int n = 2; n <= 4; ++n) finished(Colour::Blue, n);
    bring_home(Colour::Blue, 1);
    EXPECT_TRUE(dice().Blue_PlayerVictoryPanel->active_self()) << rule;
    EXPECT_EQ(caption(), std::string(rule) == "Quick" ? "Blue player win" : "Game Complete");
    EXPECT_EQ(paid(), before_paid + 1);
    EXPECT_FLOAT_EQ(app.prefs().get_float(keys::Coins), coins + 400);
    // Whatever still shows, the complete match takes no more rolls, moves or results.
    Dice2D_Rotation::Diceclick = true;
    // Diceclick was forced on, so the tap is not turned down merely because the die is locked;
    // what holds it back is the end of the match.
    tap(die());
    wait(1);
    EXPECT_EQ(record(), "000");
    for (int n = 1; n <= 4; ++n) finished(Colour::Green, n);
    dice().Check_For_Winning();
    EXPECT_FALSE(dice().Green_PlayerVictoryPanel->active_self());
    EXPECT_EQ(paid(), before_paid + 1);
    EXPECT_FLOAT_EQ(app.prefs().get_float(keys::Coins), coins + 400);
  }
  EXPECT_EQ(app.journal().count("events", "A_Offfline_Winning_2Player"), 1);
}

TEST_F(Results, ARollStartedJustBeforeTheTurnPassesIsVoidForTheNextColour) {
  start(4, "Classic");
  for (int n = 2; n <= 4; ++n) finished(Colour::Blue, n);
  place(Colour::Blue, 1, 53);
  frames(2);
  roll(3);
  tap(pin(Colour::Blue, 1).object());
  wait(0.25 + 0.3);  // home, ranked, and the die released for the last moment of the turn
  ASSERT_TRUE(dice().BluePlayer_Win);
  // This is the gap the test needs: Blue is ranked, the turn has not passed, and the die accepts a
  // tap. If the timings drift, the test stops here instead of passing for the wrong reason.
  ASSERT_TRUE(Dice2D_Rotation::Diceclick);
  dice().SpecificNumberShow(6);
  tap(die());
  wait(0.6);
  EXPECT_EQ(dice().CurrentColor, "Red");
  EXPECT_EQ(record(), "000") << "Blue's last roll is not Red's";
  EXPECT_TRUE(Dice2D_Rotation::Diceclick);
}

TEST_F(Results, WhenNoPinOfAnyColourStillPlayingCanEverMoveTheMatchEndsAsADraw) {
  // Master: no colour captured, so every home column is shut and a pin at 50 never moves.
  struct Case {
    const char* story;
    int colours;
    bool red_finished_before;  // Red's four pins home and ranked
  };
  for (const Case& c : std::vector<Case>{{"two colours", 2, false},
                                         {"four colours, one already ranked", 4, true}}) {
    app.prefs().set_float(keys::Coins, 1000);
    start(c.colours, "Master");
    const std::string refund = rules::draw_refund_toast(game::kOffline.fee);
    const int toasts_before = app.journal().count("toasts", refund);
    const int events_before = app.journal().count("events", "A_Offline_Draw");
    for (Colour col : rules::kTurnOrder) {
      if (c.colours == 2 && (col == Colour::Red || col == Colour::Yellow)) continue;
      for (int n = 1; n <= 4; ++n) {
        if (col == Colour::Red && c.red_finished_before)
          finished(col, n);
        else
          place(col, n, rules::kLastLoopIndex);
      }
    }
    // finished() writes just the pins, so the ranked colour is marked by hand.
    dice().RedPlayer_Win = c.red_finished_before;
    frames(2);
    roll(2);
    // The wait covers the no-move check and the turn change that follow a roll nobody can use,
    // with 0.1 s to spare.
    wait(rules::kNoMoveCheck + rules::kTurnChangeWait + 0.1);
    EXPECT_TRUE(Dice2D_Rotation::GameWin) << c.story;
    EXPECT_TRUE(app.find_any(rules::kDrawPanel)->active_self()) << c.story;
    EXPECT_EQ(caption(), rules::kDrawCaption) << c.story;
    // The coins were set to 1000 before start(), and the total expected is 1000 plus the fee, so
    // the refund shows as a gain here.
    EXPECT_FLOAT_EQ(app.prefs().get_float(keys::Coins), 1000 + game::kOffline.fee) << c.story;
    EXPECT_EQ(app.journal().count("toasts", refund), toasts_before + 1) << c.story;
    EXPECT_EQ(paid(), 0) << c.story;
    EXPECT_EQ(app.journal().count("events", "A_Offline_Draw"), events_before + 1) << c.story;
    wait(5);
    EXPECT_FLOAT_EQ(app.prefs().get_float(keys::Coins), 1000 + game::kOffline.fee) << c.story;
  }
}

}  // namespace
}  // namespace pawnrise::testing
