// The numbers on offered pins: while the player may choose, each pin that keys 1 to 4 can move
// shows its key on its highlight; the device's pins, and every pin once the choice is made, show
// none.

#include <string>

#include "desktop/input.h"
#include "offline_fixture.h"
#include "screens/match_screen_kit.h"
#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

// The number a pin shows, or "" when none shows.
std::string number_on(const GameObject& pin) {
  const GameObject* highlight = pin.child(rules::kHighlightChild);
  const GameObject* number =
      highlight ? highlight->find_child(screens::match_kit::kPinNumber) : nullptr;
  if (!number || !number->active_in_hierarchy()) return "";
  const GameObject* digit = number->child(0);
  const Text* t = digit ? digit->get<Text>() : nullptr;
  return t ? t->text : "?";
}

struct PinNumbers : OfflineMatch {};

TEST_F(PinNumbers, EveryColourOfAPassAndPlayMatchShowsTheKeyOfEachOfferedPin) {
  start(4);
  for (Colour c : {Colour::Blue, Colour::Red, Colour::Green, Colour::Yellow}) {
    SCOPED_TRACE(std::string(rules::colour_text(c)));
    ASSERT_EQ(dice().CurrentColor, rules::colour_text(c));
    for (int n = 1; n <= rules::kPinsPerColour; ++n)
      EXPECT_EQ(number_on(pin(c, n).object()), "") << "nothing offered before the roll";
    roll(6);
    roll(3);
    for (int n = 1; n <= rules::kPinsPerColour; ++n) {
      ASSERT_TRUE(highlighted(c, n));
      EXPECT_EQ(number_on(pin(c, n).object()), std::to_string(n));
    }
    // The key a pin shows is the key that moves it.
    ASSERT_TRUE(desktop::tap_pin(app, 3));
    frames(1);
    EXPECT_FALSE(pin(c, 3).PinAtHome);
    for (int n = 1; n <= rules::kPinsPerColour; ++n) {
      if (n != 3) {
        EXPECT_EQ(number_on(pin(c, n).object()), "") << "the choice is made";
      }
    }
    // The three is offered to the pin that entered, which shows its number again.
    wait(0.1);
    EXPECT_EQ(number_on(pin(c, 3).object()), "3");
    ASSERT_TRUE(desktop::tap_pin(app, 3));
    wait(1.2);
  }
}

struct PinNumbersAgainstTheComputer : ::testing::Test, TwoColourMatch<modes::Computer_Dice> {};

TEST_F(PinNumbersAgainstTheComputer, OnlyThePlayersPinsShowNumbers) {
  start();
  roll(6);
  roll(3);
  for (int n = 1; n <= rules::kPinsPerColour; ++n)
    EXPECT_EQ(number_on(pin(Colour::Blue, n).object()), std::to_string(n));
  // The device's offered pins answer no key, so they show no number.
  modes::Computer_Dice::DiceCurrentValue = 6;
  for (int n = 1; n <= rules::kPinsPerColour; ++n) {
    ASSERT_TRUE(pin(Colour::Green, n).CheckPinisMoveable());
    EXPECT_EQ(number_on(pin(Colour::Green, n).object()), "");
  }
}

}  // namespace
}  // namespace pawnrise::testing
