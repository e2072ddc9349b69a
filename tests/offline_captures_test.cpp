// Meetings on the board: captures, blocks, safe squares, stacks and their badges.

#include "offline_fixture.h"
#include "platform/journal.h"
#include "platform/overlap.h"
#include "rules/board_geometry.h"

namespace pawnrise::testing {
namespace {

namespace board = rules::board;

// Red's path index standing on the square of Blue's path index `blue_index` (on the loop).
int red_index_on(int blue_index) {
  return (blue_index - rules::kEntrySpacing + rules::kLoopSquares) % rules::kLoopSquares;
}

bool badge_shown(const Pin& p, int badge) {
  return p.object().child(badge)->active_self();
}

struct Captures : OfflineMatch {
  // Blue's pin 1 walks `value` squares from `from`; returns once the walk has ended.
  void blue_walks(int from, int value) {
    place(Colour::Blue, 1, from);
    frames(2);
    roll(value);
    ASSERT_TRUE(highlighted(Colour::Blue, 1));
    tap(pin(Colour::Blue, 1).object());
    wait(0.1 * value + 2 * kFrame);
  }
};

TEST_F(Captures, AFoeEndingItsWalkOnALonePinSendsItHomeAndBecomesAKiller) {
  start(4, "Master");
  place(Colour::Red, 1, red_index_on(20));
  blue_walks(17, 3);
  const Pin& victim = pin(Colour::Red, 1);
  EXPECT_TRUE(victim.PinAtHome);
  EXPECT_EQ(victim.PinCurrentValue, red_index_on(20)) << "its indices keep the square";
  EXPECT_FLOAT_EQ(victim.object().transform().sx, rules::kYardScale);
  const board::Point spot = board::yard_spot(Colour::Red, 0);
  EXPECT_FLOAT_EQ(victim.object().transform().x, spot.x);
  EXPECT_FLOAT_EQ(victim.object().transform().y, spot.y);
  EXPECT_EQ(app.journal().count("sounds", "PinKill"), 1);
  EXPECT_EQ(app.prefs().get_int(keys::IsBlueKiller_Offline), 1);
  EXPECT_FALSE(dice().Blue_Lock_Image->active_self());
  EXPECT_TRUE(dice().Red_Lock_Image->active_self());
  GameObject& extra = *victim.ExtraTurnImage;
  EXPECT_TRUE(extra.active_self());
  wait(1.0);
  EXPECT_FALSE(extra.active_self());
  // The turn would have ended 1 s after the tap; Blue rolls again instead.
  EXPECT_EQ(dice().CurrentColor, "Blue");
  EXPECT_TRUE(Dice2D_Rotation::Diceclick);
  EXPECT_FALSE(dice().ExtraTurn);
}

TEST_F(Captures, SafeSquaresPassingByAndEnteringNeverCapture) {
  struct Case {
    const char* story;
    int red_at;  // on Blue's path
    int from, value;
  };
  for (const Case& c : std::vector<Case>{{"the foe's index 21 is safe", 21, 18, 3},
                                         {"the foe only passes", 20, 17, 5},
                                         {"another colour's entry square", 13, 10, 3}}) {
    start(4, "Master");
    place(Colour::Red, 1, red_index_on(c.red_at));
    blue_walks(c.from, c.value);
    EXPECT_FALSE(pin(Colour::Red, 1).PinAtHome) << c.story;
    EXPECT_EQ(app.prefs().get_int(keys::IsBlueKiller_Offline), 0) << c.story;
  }
  // A pin entering on its own entry square leaves a foe standing there.
  start(4, "Master");
  place(Colour::Red, 1, red_index_on(0));
  frames(2);
  roll(6);
  tap(pin(Colour::Blue, 1).object());
  wait(0.2);
  EXPECT_FALSE(pin(Colour::Red, 1).PinAtHome);
}

TEST_F(Captures, ABlockOfTwoIsNotCapturedAndMakesRoomForTheFoe) {
  start(4, "Master");
  place(Colour::Red, 1, red_index_on(20));
  place(Colour::Red, 2, red_index_on(20));
  blue_walks(17, 3);
  const board::Point square = board::waypoint(Colour::Blue, 20);
  for (int n : {1, 2}) {
    const Transform& t = pin(Colour::Red, n).object().transform();
    EXPECT_FALSE(pin(Colour::Red, n).PinAtHome);
    EXPECT_FLOAT_EQ(t.sx, rules::kSharedScale);
    EXPECT_FLOAT_EQ(t.x, square.x + rules::kShareShift);
    EXPECT_FLOAT_EQ(t.y, square.y + rules::kShareShift);
  }
  const Transform& foe = pin(Colour::Blue, 1).object().transform();
  EXPECT_FLOAT_EQ(foe.sx, rules::kBoardScale);
  EXPECT_FLOAT_EQ(foe.x, square.x);
  EXPECT_EQ(app.prefs().get_int(keys::IsBlueKiller_Offline), 0);
}

TEST_F(Captures, ColoursSharingASafeSquareTakeTheirCorners) {
  // Every safe square, entry square or not, may hold two colours; drawn at full size on one spot
  // one of them would hide the other.
  struct Case {
    const char* story;
    int blue_to;  // on Blue's path, where Red's pin 1 stands
  };
  for (const Case& c : std::vector<Case>{{"Red's entry square", 13},
                                         {"eight squares after Red's entry", 21},
                                         {"eight squares after Green's entry", 34}}) {
    start(4, "Master");
    place(Colour::Red, 1, red_index_on(c.blue_to));
    blue_walks(c.blue_to - 3, 3);
    wait(0.1);
    const board::Point square = board::waypoint(Colour::Blue, c.blue_to);
    const Transform& red = pin(Colour::Red, 1).object().transform();
    const Transform& blue = pin(Colour::Blue, 1).object().transform();
    EXPECT_FALSE(pin(Colour::Red, 1).PinAtHome) << c.story;
    EXPECT_FLOAT_EQ(red.sx, rules::kSharedScale) << c.story;
    EXPECT_FLOAT_EQ(blue.sx, rules::kSharedScale) << c.story;
    EXPECT_FLOAT_EQ(red.x, square.x + rules::kShareShift) << c.story;
    EXPECT_FLOAT_EQ(red.y, square.y - rules::kShareShift) << c.story;
    EXPECT_FLOAT_EQ(blue.x, square.x + rules::kShareShift) << c.story;
    EXPECT_FLOAT_EQ(blue.y, square.y + rules::kShareShift) << c.story;
  }
}

TEST_F(Captures, StackBadgesFollowHowManyOfAColourShareASquare) {
  start(4);
  for (int n = 1; n <= 4; ++n) place(Colour::Blue, n, 30);
  frames(3);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(pin(Colour::Blue, n).PinsCollide, 4) << n;
    EXPECT_TRUE(badge_shown(pin(Colour::Blue, n), 4)) << n;
  }
  roll(2);
  tap(pin(Colour::Blue, 4).object());
  wait(0.3);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_TRUE(badge_shown(pin(Colour::Blue, n), 3)) << n;
    EXPECT_FALSE(badge_shown(pin(Colour::Blue, n), 4)) << n;
  }
  EXPECT_FALSE(badge_shown(pin(Colour::Blue, 4), 4));
  EXPECT_FALSE(badge_shown(pin(Colour::Blue, 4), 3));
}

TEST_F(Captures, ACaptureWithTheSixOfSixThreeStillPlaysTheThreeThenRollsAgain) {
  start(4, "Master");
  place(Colour::Red, 1, red_index_on(20));
  place(Colour::Blue, 1, 14);
  frames(2);
  roll(6);
  roll(3);
  tap(pin(Colour::Blue, 1).object());
  wait(0.1 * 6 + 0.75 + kFrame);
  EXPECT_TRUE(pin(Colour::Red, 1).PinAtHome);
  ASSERT_TRUE(highlighted(Colour::Blue, 1));
  tap(pin(Colour::Blue, 1).object());
  wait(1.0 + kFrame);
  EXPECT_EQ(pin(Colour::Blue, 1).PinCurrentValue, 23);
  EXPECT_EQ(dice().CurrentColor, "Blue");
  EXPECT_TRUE(Dice2D_Rotation::Diceclick);
  EXPECT_EQ(record(), "000");
}

// The geometry table is proven on its own; this proves the screen places and scales the pins'
// areas as the table means them, through the platform's own overlap test.
TEST_F(Captures, OnTheScreenPinsMeetOnTheirSquareAndNeverOnTheNext) {
  start(4);
  Pin& a = pin(Colour::Blue, 1);
  Pin& b = pin(Colour::Red, 1);
  auto meet = [](const Pin& p, const Pin& q) {
    return overlaps(bounds_of(p.object().need<Area>()), bounds_of(q.object().need<Area>()));
  };
  for (int i = 0; i <= rules::kLastLoopIndex; ++i) {
    const int red = red_index_on(i);
    if (red > rules::kLastLoopIndex) continue;  // the one loop square Red never stands on
    for (int other : {red, red + 1}) {
      place(Colour::Blue, 1, i);
      place(Colour::Red, 1, other);
      const bool same = other == red;
      ASSERT_EQ(meet(a, b), same) << "Blue " << i << ", normal size";
      a.SmallInSize(rules::kShareShift, rules::kShareShift, 0);
      b.SmallInSize(-rules::kShareShift, -rules::kShareShift, 0);
      ASSERT_EQ(meet(a, b), same) << "Blue " << i << ", both small in opposite corners";
    }
  }
}

}  // namespace
}  // namespace pawnrise::testing
