// The rules of a move that need no board: legality, meetings of foes, stack badges, turn order
// and when a colour has finished.

#include "rules/move_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace pawnrise::rules {
namespace {

// The yard flag is asked first: a pin at home leaves on a 6 and on nothing else. On the path the
// sum of index and die decides. Up to 50 any pin may go, 51 to 56 needs the killer flag, and
// beyond 56 is refused even to a killer. So 48 + 3 = 51 turns on the flag, while 53 + 4 = 57 fails
// with it.
TEST(MoveRules, APinMayMoveOnlyWhereTheDieAndItsKillerFlagAllow) {
  struct Case {
    PinPlace pin;
    int v;
    bool killer;
    bool may;
  };
  // Its index would allow 20 + 5 = 25 on the path, so the refused 5 shows that the indices do not
  // count while the pin is at home.
  const PinPlace yard{true, 20, 20, false};  // a captured pin keeps its old indices
  const std::vector<Case> cases = {
      {yard, 6, false, true},
      {yard, 5, true, false},
      {{false, 44, 44, true}, 6, false, true},   // up to 50 needs no killer
      {{false, 48, 48, true}, 3, false, false},  // 51 is the home column
      {{false, 48, 48, true}, 3, true, true},
      {{false, 50, 50, true}, 1, false, false},
      {{false, 53, 53, true}, 3, true, true},  // exactly to the finish
      {{false, 53, 53, true}, 4, true, false},
      {{false, 53, 53, true}, 1, true, true},
      {{false, 56, 56, false}, 1, true, false},  // finished
      {{false, 56, 56, true}, 6, true, false},
      {{false, 0, 0, false}, 5, false, true},  // entered, never walked
  };
  for (const Case& c : cases)
    EXPECT_EQ(may_move(c.pin, c.v, c.killer), c.may)
        << "at " << c.pin.current << " home " << c.pin.at_home << " v " << c.v;
}

// A capture needs four things at once: the standing pin is at rest, it is alone, the arriving
// pin's current index equals its final one, and the square is not safe. Each row that answers
// Nothing or Block breaks one of them.
TEST(MoveRules, OnlyALoneRestingPinIsCapturedAndOnlyOffTheSafeSquares) {
  struct Case {
    Standing standing;
    Arriving arriving;
    FoeMeeting outcome;
  };
  // Raising only its count from 1 to 2 turns the same arrival on 20 from Capture into Block.
  const Standing lone{false, true, 1};
  const std::vector<Case> cases = {
      {lone, {20, 20}, FoeMeeting::Capture},
      {{false, true, 2}, {20, 20}, FoeMeeting::Block},
      {lone, {20, 24}, FoeMeeting::Nothing},               // passing over
      {{true, false, 1}, {20, 20}, FoeMeeting::Nothing},   // the standing pin walks itself
      {{false, false, 1}, {20, 20}, FoeMeeting::Nothing},  // entered, not yet walked
      {lone, {0, 0}, FoeMeeting::Nothing},                 // entering
      {lone, {50, 50}, FoeMeeting::Capture},
  };
  for (const Case& c : cases)
    EXPECT_EQ(foe_meeting(c.standing, c.arriving), c.outcome) << c.arriving.final_value;
  // Pin and finished walk are those of the capture row, so the square alone accounts for the
  // different answer.
  for (int safe : kSafeIndices)
    EXPECT_EQ(foe_meeting(lone, {safe, safe}), FoeMeeting::Nothing) << safe;
}

// The argument is the stack's size before the change: 3 grows to 4 and gets badge 4, 2 shrinks to
// 1 and gets 0, for a pin left alone.
TEST(MoveRules, StackBadgesFollowTheStackSize) {
  EXPECT_EQ(badge_after_growing(0), 0);
  EXPECT_EQ(badge_after_growing(1), 2);
  EXPECT_EQ(badge_after_growing(3), 4);
  // An empty result differs from 0, which is a real answer; sizes that would leave the range of
  // badges give no value.
  EXPECT_FALSE(badge_after_growing(4).has_value());
  EXPECT_EQ(badge_after_shrinking(2), 0);
  EXPECT_EQ(badge_after_shrinking(4), 3);
  EXPECT_EQ(badge_after_shrinking(5), 4);
  EXPECT_FALSE(badge_after_shrinking(1).has_value());
  EXPECT_FALSE(badge_after_shrinking(6).has_value());
}

TEST(MoveRules, TheTurnSkipsFinishedColoursAndWrapsToBlue) {
  using enum Colour;
  std::array<bool, kColourCount> none{}, red_done{}, blue_done{}, blue_red_done{};
  // The arrays are indexed in turn order, Blue 0, Red 1, Green 2, Yellow 3.
  red_done[1] = true;
  blue_done[0] = true;
  blue_red_done[0] = blue_red_done[1] = true;
  struct Case {
    Seating seating;
    Colour from;
    std::array<bool, kColourCount> finished;
    Colour to;
    bool via_blue;
  };
  // The last column is true only when the search runs past the last seated colour and finds Blue
  // finished. Passing over a finished Red on the way does not set it.
  const std::vector<Case> cases = {
      {Seating::Four, Blue, none, Red, false},
      {Seating::Four, Yellow, none, Blue, false},
      {Seating::Four, Blue, red_done, Green, false},
      {Seating::Four, Yellow, red_done, Blue, false},
      {Seating::Four, Yellow, blue_done, Red, true},
      {Seating::Four, Yellow, blue_red_done, Green, true},
      {Seating::Three, Green, none, Blue, false},
      {Seating::Three, Red, none, Green, false},
      {Seating::Three, Green, blue_done, Red, true},
      {Seating::Two, Blue, none, Green, false},
      {Seating::Two, Green, none, Blue, false},
  };
  for (const Case& c : cases) {
    NextTurn next = next_turn(c.seating, c.from, c.finished);
    // Reading an empty optional is undefined, so the test must stop here if no colour was found.
    ASSERT_TRUE(next.colour.has_value());
    EXPECT_EQ(*next.colour, c.to) << "from " << colour_text(c.from);
    EXPECT_EQ(next.wrapped_onto_finished_blue, c.via_blue) << "from " << colour_text(c.from);
  }
  EXPECT_FALSE(next_turn(Seating::None, Blue, none).colour.has_value());
  // Yellow's false does not help: with three seated it has no place in the order, so nobody is
  // left to play.
  EXPECT_FALSE(next_turn(Seating::Three, Red, {true, true, true, false}).colour.has_value());
}

// A pin counts as home at 56 exactly; 55 is still on its way, under Quick as under the others.
TEST(MoveRules, QuickNeedsOnePinHomeTheOtherRulesAllFour) {
  EXPECT_TRUE(colour_finished(Rule::Quick, {0, 56, 12, 0}));
  EXPECT_FALSE(colour_finished(Rule::Classic, {56, 56, 56, 55}));
  EXPECT_TRUE(colour_finished(Rule::Master, {56, 56, 56, 56}));
  EXPECT_FALSE(colour_finished(Rule::Quick, {55, 0, 0, 0}));
  // The flags come in the order Blue, Red, Green, Yellow. Two players are Blue and Green, and
  // without Blue there is no seating.
  EXPECT_EQ(seating_from_flags(true, false, true, false), Seating::Two);
  EXPECT_EQ(seating_from_flags(true, true, true, false), Seating::Three);
  EXPECT_EQ(seating_from_flags(false, true, true, true), Seating::None);
}

}  // namespace
}  // namespace pawnrise::rules
