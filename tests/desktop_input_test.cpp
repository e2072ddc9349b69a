#include <gtest/gtest.h>

#include "desktop/input.h"
#include "offline_fixture.h"

namespace pawnrise::testing {
namespace {

using desktop::Letterbox;

struct DesktopInput : OfflineMatch {
  // A window wider than the phone: the canvas sits between bars, so clicks must be mapped.
  Letterbox box = Letterbox::fit(1600, 900);

  void click(GameObject& o) {
    WorldPlacement w = o.world();
    desktop::tap_pixel(app, box, box.px(w.x), box.py(w.y));
    frames(1);
  }
  void settle() { wait(rules::kSpinTime + 2 * kFrame); }
  GameObject& pause_panel() { return *app.find_behaviour<rules::GamePanelsManager>()->Quit_panel; }
};

TEST_F(DesktopInput, AClickOnTheDieInALetterboxedWindowRollsIt) {
  start(4);
  dice().SpecificNumberShow(4);
  click(die());
  settle();
  EXPECT_EQ(record(), "400");
}

TEST_F(DesktopInput, AShownPanelOverTheBoardKeepsClicksAndTheSpaceKeyFromTheDie) {
  start(4);
  dice().SpecificNumberShow(4);
  pause_panel().set_active(true);
  click(die());
  EXPECT_TRUE(desktop::tap_die(app));  // the die is released, but the finger lands on the panel
  frames(1);
  settle();
  EXPECT_EQ(record(), "000");

  pause_panel().set_active(false);
  EXPECT_TRUE(desktop::tap_die(app));
  frames(1);
  settle();
  EXPECT_EQ(record(), "400");
  EXPECT_FALSE(desktop::tap_die(app)) << "a locked die has nothing to roll";
}

TEST_F(DesktopInput, NumberKeysTapOnlyPinsThatTheirHighlightOffers) {
  start(4);
  EXPECT_FALSE(desktop::tap_pin(app, 1)) << "nothing is offered before a roll";
  roll(6);
  roll(3);  // the six is played first: every pin in the yard may enter
  ASSERT_TRUE(highlighted(Colour::Blue, 2));
  EXPECT_FALSE(desktop::tap_pin(app, 5));
  EXPECT_TRUE(desktop::tap_pin(app, 2));
  frames(1);
  wait(1);
  EXPECT_FALSE(pin(Colour::Blue, 2).PinAtHome);
  EXPECT_TRUE(pin(Colour::Blue, 1).PinAtHome);
}

}  // namespace
}  // namespace pawnrise::testing
