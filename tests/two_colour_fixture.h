#pragma once

// A small stage for stories of the two-colour matches: the real "Computer_GP" or "Online_GP"
// screen in virtual time, with the die forced where a story needs a value.

#include <gtest/gtest.h>

#include <string>

#include "game/keys.h"
#include "modes/computer_match.h"
#include "modes/one_vs_one_match.h"
#include "modes/tournament_match.h"
#include "platform/app.h"
#include "platform/prefs.h"

namespace pawnrise::testing {

using rules::Colour;

inline constexpr int kTwoColourFps = 60;
inline constexpr double kTwoColourFrame = 1.0 / kTwoColourFps;

// Which screen holds which controller.
template <class Dice>
inline constexpr const char* kScreenOf = nullptr;
template <>
inline constexpr const char* kScreenOf<modes::Computer_Dice> = "Computer_GP";
template <>
inline constexpr const char* kScreenOf<modes::One_Vs_One_Ludo_Dice> = "Online_GP";
template <>
inline constexpr const char* kScreenOf<modes::Tournament_Ludo_Dice> = "Tournament_GP";

template <class Dice>
struct TwoColourMatch {
  App app;
  using PinClass = typename Dice::PinClass;

  // Loads the screen with the die random; the match starts on the first frame, which may be
  // long enough to hold fixed steps before the controllers start.
  void start(double first_frame = kTwoColourFrame) {
    Dice::specificNumber = 0;
    app.prefs().set_float(keys::SoundSavedValue, 1);
    app.device().override_network(true);
    EXPECT_TRUE(app.load_screen_now(kScreenOf<Dice>));
    app.frame(first_frame);
  }

  Dice& dice() const { return *app.find_behaviour<Dice>(); }
  PinClass& pin(Colour c, int number) const { return *dice().pin(c, number - 1); }
  GameObject& die() const { return *dice().DicePosition; }
  PrefStore& prefs() { return app.prefs(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) app.frame(kTwoColourFrame);
  }
  void wait(double seconds) { app.run_for(seconds, kTwoColourFps); }
  void tap(GameObject& o) {
    app.tap(o);
    frames(1);
  }
  // The player rolls v and the spin ends.
  void roll(int v) {
    dice().SpecificNumberShow(v);
    tap(die());
    wait(rules::kSpinTime + 2 * kTwoColourFrame);
  }
  // Puts a pin at rest on a square of its path, as if it had walked there.
  void place(Colour c, int number, int index) {
    PinClass& p = pin(c, number);
    p.PinAtHome = false;
    p.PinCurrentValue = p.PinFinalValue = index;
    p.PinOnFinalPosition = true;
    p.BigInSize();
  }
  // Hands the turn to Green at once, as the end of Blue's turn does.
  void give_green_the_turn() {
    dice().give_turn_to(Colour::Green);
    frames(1);
  }
};

}  // namespace pawnrise::testing
