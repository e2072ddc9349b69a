// The turn cues of the two-colour matches: whose card is lit and carries the ring, when the die
// beats for the player, and how the ring warms and ticks through a move's last seconds.

#include "screens/seat_cards.h"

#include <gtest/gtest.h>

#include <cmath>

#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

TEST(RingCue, WarmsAndTicksOnlyThroughTheLastSeconds) {
  struct Case {
    float previous, remaining;
    bool warm, tick;
  };
  const Case cases[] = {
      {20.0f, 19.98f, false, false},  // early in the move: the colour's own ring
      {5.1f, 5.02f, false, false},    // just over five seconds left: not yet
      {5.02f, 5.0f, false, true},     // five seconds left: the first tick
      {5.0f, 4.98f, true, false},     // into the last five: warm, no tick within a second
      {4.5f, 4.48f, true, false},     // within a second: no tick
      {1.01f, 0.99f, true, true},     // the last whole second
      {0.02f, 0.0f, false, false},    // run out: the timeout takes over
      {3.0f, 20.0f, false, false},    // the timer was reset: no tick, cold again
      {-1.0f, 3.5f, true, false},     // a first look mid-move does not tick
  };
  for (const Case& c : cases) {
    const screens::RingCue cue = screens::ring_cue(c.previous, c.remaining);
    EXPECT_EQ(cue.warmth > 0, c.warm) << c.previous << " -> " << c.remaining;
    EXPECT_EQ(cue.tick, c.tick) << c.previous << " -> " << c.remaining;
  }
  EXPECT_LT(screens::ring_cue(5, 4.9f).warmth, screens::ring_cue(2, 1.9f).warmth);
}

GameObject& card_picture(App& app, const char* bar) {
  GameObject* frame = app.find_any(std::string(bar))->find_child("PictureFrame");
  EXPECT_NE(frame, nullptr);
  return *frame;
}

template <class Dice>
void expect_ring_on(TwoColourMatch<Dice>& m, const char* lit_bar, const char* dark_bar) {
  const WorldPlacement ring = m.dice().timerImage->world();
  const WorldPlacement pic = card_picture(m.app, lit_bar).world();
  EXPECT_NEAR(ring.x, pic.x, 1) << lit_bar;
  EXPECT_NEAR(ring.y, pic.y, 1) << lit_bar;
  const std::string colour = std::string(lit_bar).substr(0, std::string(lit_bar).size() - 3);
  const std::string other = std::string(dark_bar).substr(0, std::string(dark_bar).size() - 3);
  EXPECT_TRUE(m.app.find_any(colour + "TurnGlow")->active_in_hierarchy());
  EXPECT_FALSE(m.app.find_any(other + "TurnGlow")->active_in_hierarchy());
}

template <class Dice>
void check_cards_follow_the_turn() {
  TwoColourMatch<Dice> m;
  m.start();
  m.frames(2);
  // Each card at its own colour's corner: Blue's bottom left, Green's top right.
  const WorldPlacement blue = card_picture(m.app, "BlueBar").world();
  const WorldPlacement green = card_picture(m.app, "GreenBar").world();
  EXPECT_LT(blue.x, 0);
  EXPECT_LT(blue.y, 0);
  EXPECT_GT(green.x, 0);
  EXPECT_GT(green.y, 0);
  expect_ring_on(m, "BlueBar", "GreenBar");
  EXPECT_TRUE(m.app.find_any("DieHalo")->active_in_hierarchy());
  m.give_green_the_turn();
  m.frames(2);
  expect_ring_on(m, "GreenBar", "BlueBar");
  EXPECT_FALSE(m.app.find_any("DieHalo")->active_in_hierarchy());
}

TEST(SeatCards, TheCardOfTheColourToMoveCarriesTheRingAndTheDieBeatsOnlyForThePlayer) {
  check_cards_follow_the_turn<modes::Computer_Dice>();
  check_cards_follow_the_turn<modes::One_Vs_One_Ludo_Dice>();
  check_cards_follow_the_turn<modes::Tournament_Ludo_Dice>();
}

}  // namespace
}  // namespace pawnrise::testing
