// How pins are drawn on their way: hops square by square, a slide home when captured, always
// from where the picture was, while the rules' own pin stands where the rules put it.

#include <algorithm>
#include <cmath>

#include "effects/pin_motion.h"
#include "offline_fixture.h"
#include "rules/board_geometry.h"

namespace pawnrise::testing {
namespace {

namespace board = rules::board;
using effects::kCaptureHold;
using effects::kHopTime;
using effects::kLandTime;
using effects::kSlideTime;

float distance(const WorldPlacement& a, const WorldPlacement& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

struct PinMotionStory : OfflineMatch {
  GameObject& picture(Colour c, int number) { return *pin(c, number).object().child(0); }

  // A square's width on the canvas, as the board is drawn.
  float square() {
    const WorldPlacement a = pin(Colour::Blue, 1).Path->child(1)->world();
    const WorldPlacement b = pin(Colour::Blue, 1).Path->child(2)->world();
    return distance(a, b);
  }

  // Runs `seconds` frame by frame and gives back the longest way the picture of the pin went in
  // one frame.
  float longest_frame_move(Colour c, int number, double seconds) {
    float longest = 0;
    WorldPlacement last = picture(c, number).world();
    for (int f = 0; f < static_cast<int>(std::lround(seconds * kFps)); ++f) {
      frames(1);
      const WorldPlacement now = picture(c, number).world();
      longest = std::max(longest, distance(now, last));
      last = now;
    }
    return longest;
  }

  // Drawn where the rules put the pin, at the pin's own size.
  void expect_at_rest(Colour c, int number) {
    const GameObject& p = pin(c, number).object();
    const WorldPlacement drawn = picture(c, number).world();
    const WorldPlacement stands = p.world();
    EXPECT_NEAR(drawn.x, stands.x, 0.01f) << p.name();
    EXPECT_NEAR(drawn.y, stands.y, 0.01f) << p.name();
    EXPECT_NEAR(drawn.sx, stands.sx, 1e-4f) << p.name();
    EXPECT_NEAR(drawn.sy, stands.sy, 1e-4f) << p.name();
  }
};

TEST_F(PinMotionStory, AWalkIsDrawnHopByHopFromWhereThePictureWasWhileThePinKeepsItsSteps) {
  start(2);
  // Blue's 6 to 9 run along a row, so a hop's rise stands clear of its way along it.
  place(Colour::Blue, 1, 6);
  wait(0.5);
  expect_at_rest(Colour::Blue, 1);
  roll(3);
  ASSERT_TRUE(highlighted(Colour::Blue, 1));
  app.tap(pin(Colour::Blue, 1).object());
  // Half way through the hop onto the second square: the rules' pin stands on it, the picture is
  // in the air above the row between the first and the second, drawn larger.
  wait(0.05 + kHopTime + kHopTime / 2 + kFrame / 2);
  const Pin& walker = pin(Colour::Blue, 1);
  ASSERT_EQ(walker.PinCurrentValue, 8);
  const WorldPlacement drawn = picture(Colour::Blue, 1).world();
  const WorldPlacement first = walker.Path->child(7)->world();
  const WorldPlacement second = walker.Path->child(8)->world();
  ASSERT_FLOAT_EQ(first.y, second.y);
  EXPECT_GT(drawn.x, std::min(first.x, second.x) + square() / 4);
  EXPECT_LT(drawn.x, std::max(first.x, second.x) - square() / 4);
  EXPECT_GT(drawn.y, first.y + square() / 8);
  EXPECT_GT(drawn.sx, walker.object().world().sx * 1.1f);

  // No frame of the walk moves the picture as far as half a square: it never jumps.
  EXPECT_LT(longest_frame_move(Colour::Blue, 1, 0.6), square() / 2);
  EXPECT_EQ(walker.PinCurrentValue, 9);
  expect_at_rest(Colour::Blue, 1);
}

TEST_F(PinMotionStory, ACapturedPinSlidesHomeWhileTheRulesHaveItInItsYardAtOnce) {
  start(4, "Master");
  // Red's pin stands on the square of Blue's index 20; Blue walks 3 onto it from 17.
  const int red_on_20 = (20 - rules::kEntrySpacing + rules::kLoopSquares) % rules::kLoopSquares;
  place(Colour::Red, 1, red_on_20);
  place(Colour::Blue, 1, 17);
  wait(0.5);
  roll(3);
  const WorldPlacement square_20 = pin(Colour::Blue, 1).Path->child(20)->world();
  app.tap(pin(Colour::Blue, 1).object());
  // The foe lands at 0.25 s; the capture comes with the next fixed step.
  wait(0.3);
  const Pin& victim = pin(Colour::Red, 1);
  ASSERT_TRUE(victim.PinAtHome);
  const board::Point spot = board::yard_spot(Colour::Red, 0);
  EXPECT_FLOAT_EQ(victim.object().transform().x, spot.x) << "the rules put it home at once";
  EXPECT_LT(distance(picture(Colour::Red, 1).world(), square_20), square() / 2)
      << "the picture is still on the square it was captured on";

  wait(kCaptureHold + kSlideTime / 2);
  const WorldPlacement yard = victim.object().world();
  const float way = distance(square_20, yard);
  const float left = distance(picture(Colour::Red, 1).world(), yard);
  EXPECT_GT(left, way * 0.2f) << "half way through the slide";
  EXPECT_LT(left, way * 0.8f);

  EXPECT_LT(longest_frame_move(Colour::Red, 1, kSlideTime / 2 + kLandTime + 0.1), square() / 2);
  expect_at_rest(Colour::Red, 1);
  EXPECT_TRUE(victim.PinAtHome);
}

TEST_F(PinMotionStory, APinEnteringOnASixHopsFromItsYardSpotOntoItsEntrySquare) {
  start(2);
  roll(6);
  roll(2);
  ASSERT_TRUE(highlighted(Colour::Blue, 3));
  const WorldPlacement yard = picture(Colour::Blue, 3).world();
  app.tap(pin(Colour::Blue, 3).object());
  frames(2);
  EXPECT_LT(distance(picture(Colour::Blue, 3).world(), yard), square() / 2)
      << "it leaves from its yard spot, not from the entry square";
  EXPECT_FALSE(pin(Colour::Blue, 3).PinAtHome);
  EXPECT_LT(longest_frame_move(Colour::Blue, 3, effects::kEnterTime + kLandTime + 0.05),
            square() / 2);
  expect_at_rest(Colour::Blue, 3);
}

}  // namespace
}  // namespace pawnrise::testing
