// Whose turn it is: the order with finished colours, the move timer, extra turns and the
// no-move check.

#include <set>

#include "offline_fixture.h"
#include "platform/error.h"
#include "platform/ui.h"

namespace pawnrise::testing {
namespace {

struct Turns : OfflineMatch {
  // Ends the current colour's turn at once and says who moves next.
  std::string next_after(const std::string& colour) {
    // The colour is written in directly, so its turn can end without a roll; with a delay of 0 the
    // change is over within three frames.
    dice().CurrentColor = colour;
    dice().start_turn_change(0);
    frames(3);
    return dice().CurrentColor;
  }
  float ring_fill() const { return dice().timerImage->get<Image>()->fill_amount; }
};

TEST_F(Turns, FinishedColoursAreSkippedAndTheOrderWrapsToBlue) {
  start(4);
  EXPECT_EQ(next_after("Blue"), "Red");
  EXPECT_EQ(next_after("Yellow"), "Blue");
  dice().RedPlayer_Win = true;
  EXPECT_EQ(next_after("Blue"), "Green");
  EXPECT_EQ(next_after("Yellow"), "Blue");
  dice().RedPlayer_Win = false;
  dice().BluePlayer_Win = true;
  // The order is Blue, Red, Green, Yellow. After Yellow it wraps to Blue, and with Blue finished
  // it goes on to Red.
  EXPECT_EQ(next_after("Yellow"), "Red");
  EXPECT_TRUE(dice().Red_ArrowDice_Image->active_self());
  EXPECT_FALSE(dice().Blue_ArrowDice_Image->active_self());
  EXPECT_FLOAT_EQ(die().transform().y, 4.85f);
}

TEST_F(Turns, SmallerMatchesHideTheColoursThatDoNotPlay) {
  struct Case {
    int colours;
    std::vector<std::string> order;
    std::vector<Colour> hidden;
  };
  for (const Case& c : std::vector<Case>{
           {3, {"Red", "Green", "Blue"}, {Colour::Yellow}},
           {2, {"Green", "Blue", "Green"}, {Colour::Red, Colour::Yellow}},
       }) {
    start(c.colours);
    std::string colour = "Blue";
    // The assignment inside the macro is evaluated once, so each expectation ends exactly one turn
    // and its result feeds the next.
    for (const std::string& expected : c.order) EXPECT_EQ(colour = next_after(colour), expected);
    for (Colour hidden : c.hidden)
      for (int n = 1; n <= 4; ++n) EXPECT_FALSE(pin(hidden, n).object().active_in_hierarchy());
    auto* panels = app.find_behaviour<rules::GamePanelsManager>();
    EXPECT_FALSE(panels->YellowBar->active_self()) << c.colours;
    EXPECT_EQ(panels->RedBar->active_self(), c.colours == 3);
  }
}

TEST_F(Turns, AnUntouchedDieRollsItselfAfterTwentySeconds) {
  start(4);
  wait(19.9);
  EXPECT_EQ(record(), "000");
  EXPECT_NEAR(ring_fill(), 0.1f / rules::kMoveTime, 0.01f);
  wait(0.2);
  EXPECT_LE(Dice2D_Rotation::RemainingTime, rules::kTimerSpinning) << "the die spins";
  EXPECT_TRUE(dice().anim->get<AnimationSwitch>()->playing);
  wait(0.5);
  EXPECT_NE(record(), "000");
}

TEST_F(Turns, AnUntouchedOfferMovesOneOfTheOfferedPinsAtRandom) {
  std::set<int> moved;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    start(4);
    app.random().reseed(seed);
    // With a 2, the pins at 10, 20 and 30 can go to 12, 22 and 32, while pin 4 is still in its
    // yard and is not offered. Once the move time runs out, exactly one of the three must have its
    // new target.
    for (int n = 1; n <= 3; ++n) place(Colour::Blue, n, 10 * n);
    roll(2);
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(highlighted(Colour::Blue, n));
    ASSERT_FALSE(highlighted(Colour::Blue, 4));
    wait(rules::kMoveTime + 0.1);
    int count = 0;
    for (int n = 1; n <= 3; ++n)
      if (pin(Colour::Blue, n).PinFinalValue == 10 * n + 2) {
        ++count;
        moved.insert(n);
      }
    EXPECT_EQ(count, 1) << "seed " << seed;
  }
  EXPECT_GE(moved.size(), 2u) << "the choice is random";
}

TEST_F(Turns, WithNoLegalMoveAPendingExtraTurnRollsAgainElseTheTurnPasses) {
  start(4);
  // The first roll has an extra turn pending: the no-move check, one second later, spends it and
  // releases the die to Blue again. The second roll of 3 has none left, so the turn passes to Red
  // 0.25 s after the check.
  dice().ExtraTurn = true;
  roll(3);  // every pin is in its yard
  EXPECT_EQ(dice().countertotalvalueBlinker, 0);
  wait(0.5);
  EXPECT_FALSE(Dice2D_Rotation::Diceclick);
  wait(0.5);
  EXPECT_TRUE(Dice2D_Rotation::Diceclick);
  EXPECT_FALSE(dice().ExtraTurn);
  EXPECT_EQ(record(), "000");
  EXPECT_EQ(dice().CurrentColor, "Blue");

  roll(3);
  wait(1.0 - 2 * kFrame);
  EXPECT_EQ(dice().CurrentColor, "Blue");
  wait(2 * kFrame);
  EXPECT_LE(ring_fill(), 0.0f) << "the ring shows empty";
  wait(0.25);
  EXPECT_EQ(dice().CurrentColor, "Red");
  EXPECT_NEAR(ring_fill(), 1.0f, 0.01f);
}

TEST_F(Turns, AFinishTappedAtOnceWithTheSixOfSixThreeKeepsTheExtraRoll) {
  // Nothing can use the 3 afterwards: the pins left stand too near the finish.
  struct Case {
    const char* story;
    double tap_after;  // seconds after the offer of the six
  };
  for (const Case& c : std::vector<Case>{{"tapped at once", 0}, {"tapped after a while", 0.5}}) {
    start(4);
    // The 6 takes pin 1 from 50 to 56, the finish. The others need 1, 2 and 1 to get there, so the
    // 3 left in the record has no move and must be dropped without taking the extra roll with it.
    place(Colour::Blue, 1, 50);
    place(Colour::Blue, 2, 55);
    place(Colour::Blue, 3, 54);
    place(Colour::Blue, 4, 55);
    frames(2);
    roll(6);
    roll(3);
    ASSERT_TRUE(highlighted(Colour::Blue, 1)) << c.story;
    wait(c.tap_after);
    tap(pin(Colour::Blue, 1).object());
    wait(3);
    EXPECT_EQ(pin(Colour::Blue, 1).PinCurrentValue, rules::kFinishIndex) << c.story;
    EXPECT_EQ(dice().CurrentColor, "Blue") << c.story;
    EXPECT_TRUE(Dice2D_Rotation::Diceclick) << c.story << ": the extra roll waits for Blue";
    EXPECT_FALSE(dice().ExtraTurn) << c.story;
    EXPECT_EQ(record(), "000") << c.story;
    roll(4);
    EXPECT_EQ(record(), "400") << c.story << ": the extra roll lands in Blue's record";
  }
}

TEST_F(Turns, ADieRolledAtOnceAfterAFinishIsNotReleasedAgainByTheExtraTurn) {
  // A pin that finishes with the record empty releases the die at once and the extra turn
  // comes 0.25 s later; a roll made between them must stay the only roll of the turn.
  start(4);
  place(Colour::Blue, 1, 53);
  // This pin gives the 2 rolled below a legal move, so the value stays on offer and the no-move
  // check has no reason to clear it.
  place(Colour::Blue, 2, 10);
  frames(2);
  roll(3);
  tap(pin(Colour::Blue, 1).object());
  wait(0.3 + rules::kFinishPause + kFrame);
  ASSERT_TRUE(Dice2D_Rotation::Diceclick);
  dice().SpecificNumberShow(2);
  tap(die());
  wait(rules::kTurnChangeWait + kFrame);
  // The extra turn has come by now. Had it released the die in mid-spin, another tap could have
  // added a second roll to the same turn.
  EXPECT_FALSE(Dice2D_Rotation::Diceclick) << "the die still spins";
  wait(rules::kSpinTime);
  EXPECT_EQ(record(), "200");
  EXPECT_TRUE(highlighted(Colour::Blue, 2));
  EXPECT_FALSE(Dice2D_Rotation::Diceclick) << "a value is on offer";
  tap(die());
  wait(rules::kSpinTime + kFrame);
  EXPECT_EQ(record(), "200") << "no second roll";
}

#ifndef NDEBUG
// The test is compiled just for builds without NDEBUG, as the stop it expects belongs to debug
// builds. Blue's move from 10 to 12 is legal in itself; the Red pin causes the exception, which
// comes out of wait(), where the frames run.
TEST_F(Turns, DebugBuildsStopAtTheMoveAfterWhichAPinStandsOffItsPath) {
  start(4);
  place(Colour::Blue, 1, 10);
  frames(2);
  roll(2);
  // Something has carried another pin past the finish; the next move finds it.
  pin(Colour::Red, 3).PinAtHome = false;
  pin(Colour::Red, 3).PinFinalValue = rules::kFinishIndex + 4;
  tap(pin(Colour::Blue, 1).object());
  EXPECT_THROW(wait(0.3), EngineError);
}
#endif

TEST_F(Turns, ThePausedTimerStandsStill) {
  start(4);
  wait(5);
  const float before = Dice2D_Rotation::RemainingTime;
  // pauseBool is static and belongs to no single match, so it is set back by hand, which also
  // shows the timer going on from where it stood.
  rules::GamePanelsManager::pauseBool = true;
  wait(3);
  EXPECT_FLOAT_EQ(Dice2D_Rotation::RemainingTime, before);
  rules::GamePanelsManager::pauseBool = false;
  wait(1);
  EXPECT_NEAR(Dice2D_Rotation::RemainingTime, before - 1, 0.03);
}

}  // namespace
}  // namespace pawnrise::testing
