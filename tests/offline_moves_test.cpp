// Rolls, offers and walks of the offline match, timed as a player sees them.

#include "offline_fixture.h"

namespace pawnrise::testing {
namespace {

using rules::kMoveTime;

TEST_F(OfflineMatch, ASixEntersAPinAndTheStoredFourIsOfferedForItAlone) {
  start(4);
  dice().SpecificNumberShow(6);
  tap(die());
  wait(0.5);
  dice().SpecificNumberShow(4);
  tap(die());
  wait(0.5 + 2 * kFrame);
  EXPECT_EQ(record(), "640");
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(highlighted(Colour::Blue, n)) << n;
  tap(pin(Colour::Blue, 2).object());
  EXPECT_FALSE(pin(Colour::Blue, 2).PinAtHome);
  EXPECT_FLOAT_EQ(pin(Colour::Blue, 2).object().transform().sx, rules::kBoardScale);
  wait(0.005 + 2 * kFrame);
  EXPECT_EQ(record(), "040");
  EXPECT_TRUE(highlighted(Colour::Blue, 2));
  for (int n : {1, 3, 4}) EXPECT_FALSE(highlighted(Colour::Blue, n)) << n;
}

}  // namespace
}  // namespace pawnrise::testing
