// Rolls, offers and walks of the offline match, timed as a player sees them.

#include <cmath>
#include <functional>
#include <map>

#include "offline_fixture.h"
#include "rules/board_geometry.h"

namespace pawnrise::testing {
namespace {

using rules::kMoveTime;

// Runs frames until `seconds` after `since`, noting when each watched condition first holds.
struct Stopwatch {
  // Borrowed from the running test, so each frame the stopwatch runs moves that test's own match
  // on.
  OfflineMatch& m;
  // Start of the count on the app's real clock, read just after the frame that delivered the tap.
  double since;
  std::map<std::string, std::function<bool()>> watched;
  // Seconds after the start at which each name first held; a name that never held has no entry.
  std::map<std::string, double> seen;

  // The limit counts from the start moment, not from this call. Conditions are asked after each
  // frame, so a time is known to one frame, and later changes do not overwrite the first.
  void run(double seconds) {
    while (m.app.time().real - since < seconds) {
      m.frames(1);
      for (auto& [name, holds] : watched)
        if (!seen.count(name) && holds()) seen[name] = m.app.time().real - since;
    }
  }
  // Within one frame after the moment the table gives.
  void expect(const std::string& name, double at) const {
    // A missing name must leave here, before the iterator is read. For a table value of 0.5 the
    // accepted times run from 0.5 to about 0.517; the tiny margin absorbs rounding from adding up
    // frames.
    auto it = seen.find(name);
    ASSERT_NE(it, seen.end()) << name << " never happened";
    EXPECT_GE(it->second, at - 1e-6) << name;
    EXPECT_LE(it->second, at + kFrame + 1e-6) << name;
  }
};

// The 6 can bring out any of the four pins in the yard, so all are offered. Once it is spent the 4
// remains, and only the pin now on the path can use it.
TEST_F(OfflineMatch, ASixEntersAPinAndTheStoredFourIsOfferedForItAlone) {
  start(4);
  roll(6);
  roll(4);
  // The record has one digit for each roll, in the order rolled; 0 marks a slot that is empty or
  // already played.
  EXPECT_EQ(record(), "640");
  EXPECT_EQ(Dice2D_Rotation::DiceCurrentValue, 6);
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(highlighted(Colour::Blue, n)) << n;
  tap(pin(Colour::Blue, 2).object());
  const Pin& entered = pin(Colour::Blue, 2);
  EXPECT_FALSE(entered.PinAtHome);
  EXPECT_FLOAT_EQ(entered.object().transform().sx, rules::kBoardScale);
  EXPECT_FLOAT_EQ(entered.object().transform().x, rules::board::waypoint(Colour::Blue, 0).x);
  frames(1);  // the hand-back comes 0.005 s after the tap
  EXPECT_EQ(record(), "040");
  EXPECT_EQ(Dice2D_Rotation::DiceCurrentValue, 4);
  EXPECT_TRUE(highlighted(Colour::Blue, 2));
  for (int n : {1, 3, 4}) EXPECT_FALSE(highlighted(Colour::Blue, n)) << n;
}

// The squares fall at 0.05, 0.15, 0.25, 0.35 and 0.45 s, the walk ends at 0.5, the record empties
// a quarter of a second later and the turn passes at 1.0.
TEST_F(OfflineMatch, AWalkKeepsTheTimingsOfTheTableFromTheTap) {
  start(4);
  place(Colour::Blue, 1, 10);
  roll(5);
  ASSERT_TRUE(highlighted(Colour::Blue, 1));
  Pin& p = pin(Colour::Blue, 1);
  app.tap(p.object());
  frames(1);
  // The tap was only queued; the frame above delivered it, so the clock read here is the moment of
  // the tap.
  Stopwatch w{*this, app.time().real, {}, {}};
  // The lambda copies k, which changes with each pass, but refers to the pin. Asking for an exact
  // square works because a step lasts 0.1 s, several frames.
  for (int k = 1; k <= 5; ++k)
    w.watched["square " + std::to_string(k)] = [&p, k] { return p.PinCurrentValue == 10 + k; };
  w.watched["walk ends"] = [&p] { return p.PinOnFinalPosition; };
  w.watched["record emptied"] = [this] { return record() == "000"; };
  w.watched["turn passed"] = [this] { return dice().CurrentColor == "Red"; };
  w.run(1.5);
  for (int k = 1; k <= 5; ++k) w.expect("square " + std::to_string(k), 0.05 + 0.1 * (k - 1));
  w.expect("walk ends", 0.5);
  w.expect("record emptied", 0.75);
  w.expect("turn passed", 1.0);
  EXPECT_TRUE(Dice2D_Rotation::Diceclick);
}

// The six takes 0.6 s to walk and the 2 is offered 0.75 s later, at 1.35 s. The second tap starts
// a new count: its walk is shorter, yet the turn still passes 1.0 s after it.
TEST_F(OfflineMatch, AfterASixWalkTheStoredValueIsOfferedThenTheTurnPassesASecondAfterItsTap) {
  start(4);
  place(Colour::Blue, 1, 10);
  roll(6);
  roll(2);
  EXPECT_EQ(record(), "620");
  Pin& p = pin(Colour::Blue, 1);
  app.tap(p.object());
  frames(1);
  Stopwatch w{*this, app.time().real, {}, {}};
  // The die's value is part of the condition because the pin was highlighted for the six as well.
  w.watched["two offered"] = [this, &p] {
    return p.highlighted() && Dice2D_Rotation::DiceCurrentValue == 2;
  };
  w.run(1.5);
  w.expect("two offered", 0.1 * 6 + 0.75);
  EXPECT_EQ(record(), "020");
  EXPECT_EQ(dice().CurrentColor, "Blue");
  app.tap(p.object());
  frames(1);
  Stopwatch w2{*this, app.time().real, {}, {}};
  w2.watched["turn passed"] = [this] { return dice().CurrentColor == "Red"; };
  w2.run(1.2);
  w2.expect("turn passed", 1.0);
  EXPECT_EQ(p.PinCurrentValue, 18);
}

TEST_F(OfflineMatch, SixesAreStoredAndPlayedLeftmostFirst) {
  start(4);
  place(Colour::Blue, 1, 10);
  roll(6);
  EXPECT_TRUE(Dice2D_Rotation::Diceclick) << "a six rolls again";
  EXPECT_FALSE(highlighted(Colour::Blue, 1)) << "nothing is offered before the last roll";
  roll(6);
  roll(3);
  EXPECT_EQ(record(), "663");
  // Each pass plays one six, taking the pin from 10 to 16 and then to 22, and turns the leftmost
  // digit still unplayed into 0.
  for (const char* after : {"063", "003"}) {
    EXPECT_EQ(Dice2D_Rotation::DiceCurrentValue, 6);
    tap(pin(Colour::Blue, 1).object());
    wait(0.1 * 6 + 0.75 + kFrame);
    EXPECT_EQ(record(), after);
  }
  EXPECT_EQ(Dice2D_Rotation::DiceCurrentValue, 3);
  EXPECT_TRUE(highlighted(Colour::Blue, 1));
}

// The third six empties the record at once, so none of the three sixes is played.
TEST_F(OfflineMatch, ThreeSixesForfeitTheTurnAndTheLockedDieIgnoresTaps) {
  start(4);
  roll(6);
  roll(6);
  roll(6);
  GameObject& message = *dice().QuickActionPanel;
  EXPECT_TRUE(message.active_self());
  EXPECT_EQ(message.child(0)->get<Text>()->text, "6*6*6 Turn Missed");
  EXPECT_EQ(record(), "000");
  tap(die());
  EXPECT_FALSE(Dice2D_Rotation::Diceclick);
  // The turn changes before the message closes: Red is already to roll while the text still
  // stands, and it is gone about a second after it appeared.
  wait(0.25);
  EXPECT_EQ(dice().CurrentColor, "Red");
  EXPECT_TRUE(message.active_self());
  wait(0.75);
  EXPECT_FALSE(message.active_self());
}

TEST_F(OfflineMatch, AForcedDieRollsOnlyItsValueAndAValueOffTheDieIsRefused) {
  start(4);
  dice().SpecificNumberShow(2);
  // The die is tapped directly here, since roll() would set the value again each time and hide
  // whether it lasts from turn to turn.
  for (int turn = 0; turn < 3; ++turn) {
    tap(die());
    wait(0.5 + kFrame);
    EXPECT_EQ(record().front(), '2');
    wait(1.25 + kFrame);  // nobody can move a 2 from the yard: the turn passes
  }
  // A refused value leaves the earlier 2 in force instead of clearing it; 0 is accepted and ends
  // the forcing.
  for (int bad : {7, -1, 66}) {
    dice().SpecificNumberShow(bad);
    EXPECT_EQ(Dice2D_Rotation::specificNumber, 2) << bad;
  }
  dice().SpecificNumberShow(0);
  EXPECT_EQ(Dice2D_Rotation::specificNumber, 0);
}

// No capture is made here, so Blue is no killer. Classic lets it pass 50 all the same, Master and
// Quick do not. 53 + 5 = 58 overshoots the finish at 56 and is refused under Classic too.
TEST_F(OfflineMatch, TheHomeColumnOpensOnlyToAKiller) {
  struct Case {
    std::string rule;
    int from, value;
    bool offered;
  };
  for (const Case& c : std::vector<Case>{{"Classic", 48, 3, true},
                                         {"Master", 48, 3, false},
                                         {"Quick", 48, 3, false},
                                         {"Classic", 53, 3, true},
                                         {"Classic", 53, 5, false},
                                         {"Master", 50, 1, false}}) {
    start(4, c.rule);
    // Pin 2 begins in the yard under each of these rules, whereas Quick already has pin 1 on the
    // path.
    place(Colour::Blue, 2, c.from);
    roll(c.value);
    EXPECT_EQ(highlighted(Colour::Blue, 2), c.offered) << c.rule << " " << c.from << "+" << c.value;
  }
}

TEST_F(OfflineMatch, UnderQuickPinOneStartsOnItsEntrySquareAndMovesWithAFirstRoll) {
  // Six is left out because it would grant another roll before anything is offered, and it could
  // bring pin 2 out of the yard.
  for (int v = 1; v <= 5; ++v) {
    start(4, "Quick");
    EXPECT_EQ(pin(Colour::Blue, 1).object().transform().x,
              rules::board::waypoint(Colour::Blue, 0).x);
    roll(v);
    EXPECT_TRUE(highlighted(Colour::Blue, 1)) << v;
    EXPECT_FALSE(highlighted(Colour::Blue, 2)) << v;
  }
}

TEST_F(OfflineMatch, APinReachingTheFinishEarnsAnotherRollAndNoEndOfTurn) {
  start(4);
  place(Colour::Blue, 1, 53);
  roll(3);
  tap(pin(Colour::Blue, 1).object());
  // The walk of three squares takes 0.3 s; the rest covers the pause until the same colour may
  // roll again.
  wait(0.3 + 0.5 + 0.25 + kFrame);
  EXPECT_EQ(pin(Colour::Blue, 1).PinCurrentValue, 56);
  EXPECT_FALSE(pin(Colour::Blue, 1).PinOnFinalPosition);
  EXPECT_EQ(dice().CurrentColor, "Blue");
  EXPECT_TRUE(Dice2D_Rotation::Diceclick);
  EXPECT_FALSE(dice().ExtraTurn) << "the extra turn is used by the turn change";
  // An ordinary turn passes 1.0 s after the tap, so two more seconds would reveal an end of turn
  // still waiting to happen.
  wait(2);
  EXPECT_EQ(dice().CurrentColor, "Blue") << "the same colour rolls again";
}

}  // namespace
}  // namespace pawnrise::testing
