// Stories both two-colour matches share (versus the computer and one versus one): the device's
// think time, the player's timeout, the home column gated by a first capture, and one result
// per match. Each runs on both screens, so a difference that leaks between the modes shows.

#include <string>

#include "rules/board_geometry.h"
#include "rules/draw.h"

#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

using modes::Computer_Dice;
using modes::One_Vs_One_Ludo_Dice;

// Joins the stage to a gtest fixture, so each test starts with an App of its own. The stage is a
// base class that depends on Dice, which is why the tests reach its members through this->.
template <class Dice>
struct TwoColour : TwoColourMatch<Dice>, ::testing::Test {};

using Modes = ::testing::Types<Computer_Dice, One_Vs_One_Ludo_Dice>;
TYPED_TEST_SUITE(TwoColour, Modes);

// What each mode keeps to itself.
template <class Dice>
struct Terms;
// The suffix marks the preference keys this mode owns, and other marks keys it must leave alone.
// The prize is twice the fee, 2 x 400 = 800, and the toast repeats it as text. Event names are
// matched as spelled, so the small l in the lose event matters.
template <>
struct Terms<Computer_Dice> {
  static constexpr std::string_view suffix = keys::mode_suffix::Computer;
  static constexpr std::string_view other = keys::mode_suffix::Online;
  static constexpr float prize = 800;
  static constexpr const char* win_toast = "800 coins are added";
  static constexpr const char* win_event = "A_Computer_Win";
  static constexpr const char* lose_event = "A_Computer_lose";
  static constexpr const char* draw_event = "A_Computer_Draw";
  static constexpr float fee = 400;
};
// Here the suffixes are swapped, and the prize is 2 x 500 = 1000.
template <>
struct Terms<One_Vs_One_Ludo_Dice> {
  static constexpr std::string_view suffix = keys::mode_suffix::Online;
  static constexpr std::string_view other = keys::mode_suffix::Computer;
  static constexpr float prize = 1000;
  static constexpr const char* win_toast = "1000 coins are added";
  static constexpr const char* win_event = "A_Online_Win";
  static constexpr const char* lose_event = "A_Online_Lose";
  static constexpr const char* draw_event = "A_Online_Draw";
  static constexpr float fee = 500;
};

TYPED_TEST(TwoColour, PinsStartOnTheirOwnYardSpotsAndOneLeavingLeavesTheOthersUnstacked) {
  this->start(0.05);  // fixed steps, and the yard areas, come before the pins start
  for (Colour c : {Colour::Blue, Colour::Green})
    for (int n = 1; n <= 4; ++n) {
      // Pins are numbered from 1 and yard spots from 0, so pin 1 belongs on spot 0.
      const rules::board::Point spot = rules::board::yard_spot(c, n - 1);
      const auto& p = this->pin(c, n);
      EXPECT_FLOAT_EQ(p.HomePositionSaver[0], spot.x);
      EXPECT_FLOAT_EQ(p.HomePositionSaver[1], spot.y);
      EXPECT_FLOAT_EQ(p.object().transform().x, spot.x);
    }
  // A six brings a pin out of the yard.
  this->roll(6);
  this->tap(this->pin(Colour::Blue, 1).object());
  this->wait(0.5);
  // A value of 1 means the pin stands alone. The pin that left is checked along with the three
  // that stayed.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(this->pin(Colour::Blue, n).PinsCollide, 1) << n;
}

TYPED_TEST(TwoColour, TheDeviceRollsOneAndAHalfSecondsIntoItsTurnAndWaitsWhileThePlayerPauses) {
  this->start();
  this->give_green_the_turn();
  EXPECT_TRUE(this->dice().Dont_Click_DicePanel->active_self());
  this->tap(this->die());  // the player's finger on the device's die does nothing
  // Handing over the turn and the tap each ran one frame, so this ends about 1.43 s into Green's
  // turn. The next wait ends near 1.58 s, which puts the 1.5 s mark between the two checks.
  this->wait(1.4);
  EXPECT_TRUE(TypeParam::Diceclick);
  this->wait(0.15);
  EXPECT_FALSE(TypeParam::Diceclick) << "rolled at 1.5 s";

  // Next turn for Green, paused before the think time is up.
  this->wait(3);
  this->give_green_the_turn();
  this->wait(1);
  // The word template is needed because the type of app depends on the test's type parameter;
  // without it the < would be read as a comparison.
  auto& gpm = *this->app.template find_behaviour<rules::GamePanelsManager>();
  gpm.Exit_Button();
  // Far longer than the think time, so a clock that ran on during the pause would have rolled by
  // now.
  this->wait(5);
  EXPECT_TRUE(TypeParam::Diceclick) << "no roll while paused";
  gpm.Cross_Resume_Btn();
  // About 1.02 s had passed before the pause, so this brings the turn to about 1.42 s and the next
  // wait to about 1.62 s. A think time started afresh on resuming would not be up by then.
  this->wait(0.4);
  EXPECT_TRUE(TypeParam::Diceclick);
  this->wait(0.2);
  EXPECT_FALSE(TypeParam::Diceclick) << "the think time went on where it stood";
}

TYPED_TEST(TwoColour, WithNoInputForTwentySecondsTheDieRollsAndThenTheFirstOfferedPinMoves) {
  this->start();
  this->place(Colour::Blue, 2, 5);
  this->place(Colour::Blue, 3, 9);
  this->place(Colour::Blue, 4, 14);
  // The value is set directly instead of through roll(), which would tap the die; here the timeout
  // has to do the rolling.
  TypeParam::specificNumber = 2;
  this->wait(19.9);
  EXPECT_TRUE(TypeParam::Diceclick);
  // The first 0.2 s carries the clock past 20 s, and the rest lets the spin finish and the offered
  // pins light up.
  this->wait(0.2 + rules::kSpinTime + 0.1);
  for (int n = 2; n <= 4; ++n) EXPECT_TRUE(this->pin(Colour::Blue, n).highlighted()) << n;
  this->wait(19.8);
  // The choice of a pin has a timeout of its own, and it has not run out yet.
  EXPECT_EQ(this->pin(Colour::Blue, 2).PinFinalValue, 5);
  this->wait(0.3);
  // Pins 2, 3 and 4 were all offered, and the first of them walks 5 + 2 = 7 while the others stay.
  EXPECT_EQ(this->pin(Colour::Blue, 2).PinFinalValue, 7);
  EXPECT_EQ(this->pin(Colour::Blue, 3).PinFinalValue, 9);
  EXPECT_EQ(this->pin(Colour::Blue, 4).PinFinalValue, 14);
}

TYPED_TEST(TwoColour, TheHomeColumnOpensOnlyAfterTheColoursFirstCaptureUnderItsOwnKey) {
  // Another mode's flag left set must neither leak in nor be touched.
  this->prefs().set_int(keys::killer("Blue", Terms<TypeParam>::other), 1);
  this->start();
  const std::string own = keys::killer("Blue", Terms<TypeParam>::suffix);
  EXPECT_EQ(this->prefs().get_int(own), 0);
  // The same roll of 4 serves both pins: pin 1 would go to 52, inside the home column, and pin 2
  // goes to 16 + 4 = 20, where Green stands.
  this->place(Colour::Blue, 1, 48);
  this->place(Colour::Blue, 2, 16);
  // Green's 46 is Blue's 20, a square where captures happen.
  this->place(Colour::Green, 1, 46);
  this->roll(4);
  EXPECT_FALSE(this->pin(Colour::Blue, 1).highlighted()) << "48 + 4 enters the home column";
  // An assertion, because the steps after it rest on this pin being able to move.
  ASSERT_TRUE(this->pin(Colour::Blue, 2).highlighted());
  this->tap(this->pin(Colour::Blue, 2).object());
  this->wait(1.2);
  EXPECT_TRUE(this->pin(Colour::Green, 1).PinAtHome) << "captured";
  // The capture sets the flag under this mode's key. The checks below make sure that the offline
  // key stays unset and the other mode's flag keeps its 1.
  EXPECT_EQ(this->prefs().get_int(own), 1);
  EXPECT_FALSE(this->dice().Blue_Lock_Image->active_self());
  EXPECT_TRUE(this->dice().Green_Lock_Image->active_self());
  EXPECT_EQ(this->prefs().get_int(keys::killer("Blue", keys::mode_suffix::Offline)), 0);
  EXPECT_EQ(this->prefs().get_int(keys::killer("Blue", Terms<TypeParam>::other)), 1);
  EXPECT_EQ(this->dice().CurrentColor, "Blue") << "the capture earned another turn";
  // Pin 1 still stands on 48 and the value is again 4, so the capture is what makes the difference
  // to its being offered.
  this->roll(4);
  EXPECT_TRUE(this->pin(Colour::Blue, 1).highlighted());
}

TYPED_TEST(TwoColour, TwoColoursOnASafeSquareAreDrawnApartSideBySide) {
  // Blue's 34 is Green's 8: safe, and no colour's entry square.
  this->start();
  this->place(Colour::Green, 1, 8);
  // 31 + 3 = 34, the square Green already holds under its own number 8.
  this->place(Colour::Blue, 1, 31);
  this->roll(3);
  ASSERT_TRUE(this->pin(Colour::Blue, 1).highlighted());
  this->tap(this->pin(Colour::Blue, 1).object());
  this->wait(0.5);
  // Both pins are measured from this one point, though each colour counts the square differently.
  // Blue is shifted right and Green left by the same amount, so they stand two shifts apart at
  // equal height.
  const rules::board::Point square = rules::board::waypoint(Colour::Blue, 34);
  const Transform& blue = this->pin(Colour::Blue, 1).object().transform();
  const Transform& green = this->pin(Colour::Green, 1).object().transform();
  EXPECT_FALSE(this->pin(Colour::Green, 1).PinAtHome) << "a safe square";
  EXPECT_FLOAT_EQ(blue.sx, rules::kSharedScale);
  EXPECT_FLOAT_EQ(green.sx, rules::kSharedScale);
  EXPECT_FLOAT_EQ(blue.x, square.x + rules::kShareShift);
  EXPECT_FLOAT_EQ(green.x, square.x - rules::kShareShift);
  EXPECT_FLOAT_EQ(blue.y, green.y);
}

TYPED_TEST(TwoColour, AFinishShowsTheExtraTurnPictureAndTheEndOfAWalkRestartsTheTimer) {
  this->start();
  this->prefs().set_int(keys::killer("Blue", Terms<TypeParam>::suffix), 1);
  // Three squares short of the end: 53 + 3 = 56, the finish index.
  this->place(Colour::Blue, 1, 53);
  this->place(Colour::Blue, 2, 10);
  this->roll(3);
  this->tap(this->pin(Colour::Blue, 1).object());
  this->wait(0.35);
  EXPECT_EQ(this->pin(Colour::Blue, 1).PinCurrentValue, rules::kFinishIndex);
  GameObject& picture = *this->pin(Colour::Blue, 1).ExtraTurnImage;
  EXPECT_TRUE(picture.active_self());
  this->wait(1.0);
  EXPECT_FALSE(picture.active_self());
  EXPECT_EQ(this->dice().CurrentColor, "Blue") << "the finish earned another roll";

  this->roll(2);
  this->tap(this->pin(Colour::Blue, 2).object());
  // With the frame run by the tap, about 0.67 s have passed. The walk takes about 0.2 s and the
  // restart follows 0.5 s later, near 0.7 s, so the old countdown must still be visible here.
  this->wait(0.65);
  EXPECT_LT(TypeParam::RemainingTime, 19.5f);
  this->wait(0.07);  // 0.5 s after the walk of two squares ended
  // A value this close to 20 can only follow a restart, since the countdown stood below 19.5 a
  // moment ago.
  EXPECT_GT(TypeParam::RemainingTime, 19.9f);
}

TYPED_TEST(TwoColour, APositionNoPinCanEverLeaveEndsAsADrawThatGivesTheFeeBack) {
  // Every pin at the end of its loop, neither colour a killer: no value moves any of them.
  struct Case {
    const char* story;
    bool green_pin_in_yard;  // a six would still bring it out
    bool blue_killer;        // Blue's home column is open
    bool dead;
    const char* to_move;  // after a roll of 1 and its no-move check
  };
  // In the second case a 1 moves nothing, but Green could still roll a six, so the turn passes on.
  // In the third, a 1 takes a pin into the open column, so Blue keeps the turn with a move to
  // make.
  for (const Case& c : std::vector<Case>{{"every pin stuck", false, false, true, "Blue"},
                                         {"a pin still in its yard", true, false, false, "Green"},
                                         {"a home column open", false, true, false, "Blue"}}) {
    // Set anew for each case, since they share one App and the draw in the first case changes both
    // numbers.
    this->prefs().set_float(keys::Coins, 100);
    this->prefs().set_int(keys::TotalGames, 3);
    this->start();
    // Toasts logged so far are taken out, so the exact comparison below sees the draw's toast
    // alone.
    this->app.journal().take("toasts");
    for (Colour col : {Colour::Blue, Colour::Green})
      for (int n = 1; n <= 4; ++n) this->place(col, n, rules::kLastLoopIndex);
    if (c.green_pin_in_yard) {
      // Takes back what place() did to this pin and puts it in the yard again.
      auto& p = this->pin(Colour::Green, 4);
      p.PinAtHome = true;
      p.BigInSize_WhenKill();
    }
    // Written in each case, as 0 or 1, so no case inherits the flag of the one before.
    this->prefs().set_int(keys::killer("Blue", Terms<TypeParam>::suffix), c.blue_killer);
    this->roll(1);
    this->wait(rules::kNoMoveCheck + rules::kTurnChangeWait + 0.1);
    // The panel must be found even while hidden, because the two cases that are not dead expect it
    // to exist and be inactive.
    GameObject* draw = this->app.find_any(rules::kDrawPanel);
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(bool(TypeParam::GameWin), c.dead) << c.story;
    EXPECT_EQ(draw->active_self(), c.dead) << c.story;
    EXPECT_FALSE(this->dice().VictoryPanel->active_self()) << c.story;
    EXPECT_FALSE(this->dice().DefeatPanel->active_self()) << c.story;
    EXPECT_EQ(this->dice().CurrentColor, c.to_move) << c.story;
    const float fee = Terms<TypeParam>::fee;
    // A dead position pays the fee back: 100 + 400 = 500 against the computer, 100 + 500 = 600 one
    // versus one.
    EXPECT_FLOAT_EQ(this->prefs().get_float(keys::Coins), c.dead ? 100 + fee : 100) << c.story;
    // A draw counts as a game played, but as neither a win nor a loss.
    EXPECT_EQ(this->prefs().get_int(keys::TotalGames), c.dead ? 4 : 3) << c.story;
    EXPECT_EQ(this->prefs().get_int(keys::WinGames), 0) << c.story;
    EXPECT_EQ(this->prefs().get_int(keys::LoseGames), 0) << c.story;
    if (!c.dead) continue;
    EXPECT_EQ(draw->find_child(rules::kDrawRefundLine)->get<Text>()->text,
              rules::draw_refund_line(fee));
    EXPECT_EQ(this->app.journal().take("toasts"),
              std::vector<std::string>{"toast \"" + rules::draw_refund_toast(fee) + "\" long"});
    EXPECT_EQ(this->app.journal().count("events", Terms<TypeParam>::draw_event), 1);
    // Nothing more happens: no roll, no second result.
    this->wait(30);
    // The 30 s wait is longer than the player's 20 s timeout, so a timer left running would have
    // rolled the die and might have paid again.
    EXPECT_FLOAT_EQ(this->prefs().get_float(keys::Coins), 100 + fee);
    EXPECT_EQ(this->prefs().get_int(keys::TotalGames), 4);
  }
}

TYPED_TEST(TwoColour, AWinPaysAndCountsOnceAndALossCountsWithoutCoins) {
  using T = Terms<TypeParam>;
  this->prefs().set_float(keys::Coins, 100);
  this->start();
  // Three pins are already in, and the last needs exactly 3 to go from 53 to 56, so the win comes
  // from a real roll and walk.
  for (int n = 1; n <= 3; ++n) this->place(Colour::Blue, n, rules::kFinishIndex);
  this->place(Colour::Blue, 4, 53);
  this->prefs().set_int(keys::killer("Blue", T::suffix), 1);
  this->roll(3);
  this->tap(this->pin(Colour::Blue, 4).object());
  this->wait(0.5);
  EXPECT_TRUE(TypeParam::GameWin);
  EXPECT_TRUE(this->dice().VictoryPanel->active_self());
  // A late finish of the other colour changes nothing.
  for (int n = 1; n <= 4; ++n) this->place(Colour::Green, n, rules::kFinishIndex);
  // Called directly with both colours complete, to show that the result already given stands.
  this->dice().Check_For_Winning();
  this->wait(2);
  // Loading the screen took no entry fee, so the purse is the first 100 plus one prize: 900 or
  // 1100.
  EXPECT_FLOAT_EQ(this->prefs().get_float(keys::Coins), 100 + T::prize);
  EXPECT_EQ(this->prefs().get_int(keys::TotalGames), 1);
  EXPECT_EQ(this->prefs().get_int(keys::WinGames), 1);
  EXPECT_EQ(this->prefs().get_int(keys::LoseGames), 0);
  EXPECT_FALSE(this->dice().DefeatPanel->active_self());
  EXPECT_EQ(this->app.journal().count("toasts", T::win_toast), 1);
  EXPECT_EQ(this->app.journal().count("events", T::win_event), 1);

  // A new match on the same data, lost.
  this->start();
  // The counters carry on from the first match, which is why the total below is 2 while the losses
  // are 1.
  for (int n = 1; n <= 4; ++n) this->place(Colour::Green, n, rules::kFinishIndex);
  this->dice().Check_For_Winning();
  // The second call must not count the loss again.
  this->dice().Check_For_Winning();
  EXPECT_TRUE(this->dice().DefeatPanel->active_self());
  EXPECT_FLOAT_EQ(this->prefs().get_float(keys::Coins), 100 + T::prize);
  EXPECT_EQ(this->prefs().get_int(keys::TotalGames), 2);
  EXPECT_EQ(this->prefs().get_int(keys::LoseGames), 1);
  EXPECT_EQ(this->app.journal().count("events", T::lose_event), 1);
}

}  // namespace
}  // namespace pawnrise::testing
