#pragma once

// A small stage for stories of the offline match: the real "OffLine_GP" screen in virtual time,
// with the die forced where a story needs a value.

#include <gtest/gtest.h>

#include <string>

#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "rules/game_panels_manager.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

namespace pawnrise::testing {

using rules::Colour;
using rules::Dice2D_Rotation;
using rules::Pin;

inline constexpr int kFps = 60;
inline constexpr double kFrame = 1.0 / kFps;

struct OfflineMatch : ::testing::Test {
  App app;

  // Seats the colours, writes the rule and loads the screen; the match starts on the first frame.
  void start(int colours, const std::string& rule = "Classic") {
    rules::PlayerSelection::BluePlayerEnable = true;
    rules::PlayerSelection::RedPlayerEnable = colours >= 3;
    rules::PlayerSelection::GreenPlayerEnable = true;
    rules::PlayerSelection::YellowPlayerEnable = colours == 4;
    Dice2D_Rotation::specificNumber = 0;
    app.prefs().set_text(keys::Rule, rule);
    app.prefs().set_float(keys::SoundSavedValue, 1);
    ASSERT_TRUE(app.load_screen_now("OffLine_GP"));
    match_ = app.find_behaviour<Dice2D_Rotation>();
    ASSERT_NE(match_, nullptr);
    frames(1);
  }

  Dice2D_Rotation& dice() const { return *match_; }
  Pin& pin(Colour c, int number) const { return *dice().pin(c, number - 1); }
  GameObject& die() const { return *dice().DicePosition; }
  std::string record() { return app.prefs().get_text(keys::DataBase); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) app.frame(kFrame);
  }
  void wait(double seconds) { app.run_for(seconds, kFps); }

  // A finger on the object, delivered in the next frame.
  void tap(GameObject& o) {
    app.tap(o);
    frames(1);
  }

  // Rolls value v with the die released and waits for the spin to end.
  void roll(int v) {
    dice().SpecificNumberShow(v);
    tap(die());
    wait(rules::kSpinTime + 2 * kFrame);
  }

  bool highlighted(Colour c, int number) const { return pin(c, number).highlighted(); }

  // Puts a pin at rest on a square of its path, as if it had walked there.
  void place(Colour c, int number, int index) {
    Pin& p = pin(c, number);
    p.PinAtHome = false;
    p.PinCurrentValue = p.PinFinalValue = index;
    p.PinOnFinalPosition = true;
    p.BigInSize();
  }

 private:
  Dice2D_Rotation* match_ = nullptr;
};

}  // namespace pawnrise::testing
