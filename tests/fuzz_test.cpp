// The fuzzer's own parts: the shrinking of a failing script and the invariants it checks after
// every action. Its random play runs as the test "fuzz.short" and, long, in bench/.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"
#include "script/fuzz.h"

namespace pawnrise {
namespace {

using Lines = std::vector<std::string>;

TEST(Fuzz, AFailingScriptShrinksToTheLinesThatMakeItFail) {
  Lines lines;
  for (int i = 0; i < 40; ++i) lines.push_back("wait " + std::to_string(i));
  // Fails while "wait 7" comes before "wait 31", whatever else is there.
  auto fails = [](const Lines& l) {
    auto a = std::find(l.begin(), l.end(), "wait 7");
    return a != l.end() && std::find(a, l.end(), "wait 31") != l.end();
  };
  EXPECT_EQ(fuzz::shrink(lines, fails), (Lines{"wait 7", "wait 31"}));
}

// A crash takes the process down with it, sanitizer or not: the run still ends with the seed and
// the shortest script that crashes, found by replaying shorter ones.
TEST(Fuzz, ACrashIsReportedWithTheShortestScriptThatStillCrashes) {
  struct Way {
    const char* name;
    void (*die)();
  };
  const Way ways[] = {
      {"a bad memory access", [] { std::raise(SIGSEGV); }},
      {"an abort", [] { std::abort(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // The planted fault: the first tap on a canvas point after a Back key.
    bool back_seen = false;
    fuzz::Options options{1, 400, [&](const std::string& line) {
                            if (line == "back") back_seen = true;
                            if (back_seen && line.starts_with("tapat ")) way.die();
                          }};
    const fuzz::Outcome out = fuzz::run(options);
    EXPECT_TRUE(out.failure.find("signal") != std::string::npos ||
                out.failure.find("exit status") != std::string::npos)
        << out.failure;
    EXPECT_GT(out.events, 0);
    EXPECT_LT(out.events, 400);
    ASSERT_EQ(out.script.size(), 3u);
    EXPECT_EQ(out.script[0], "seed 1");
    EXPECT_EQ(out.script[1], "back");
    EXPECT_TRUE(out.script[2].starts_with("tapat ")) << out.script[2];
  }
}

TEST(Fuzz, ABrokenInvariantIsStillShrunkAndNamed) {
  // A fault that breaks the game's state instead of the process: a balance the game writes.
  fuzz::Options options{1, 400, [](const std::string& line) {
                          if (line == "back")
                            if (App* app = App::current()) app->prefs().set_float(keys::Coins, -3);
                        }};
  const fuzz::Outcome out = fuzz::run(options);
  EXPECT_EQ(out.failure, "the balance was written as -3");
  EXPECT_EQ(out.script, (Lines{"seed 1", "back"}));
}

TEST(Fuzz, TheChecksSeeAPinOffItsPathAndADamagedBalanceTheGameWrote) {
  rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::GreenPlayerEnable = true;
  rules::PlayerSelection::RedPlayerEnable = rules::PlayerSelection::YellowPlayerEnable = false;
  App app;
  ASSERT_TRUE(app.load_screen_now("OffLine_GP"));
  app.frame(1.0 / 60);
  fuzz::Watch watch;
  EXPECT_FALSE(fuzz::check(app, watch, false));
  auto* match = app.find_behaviour<rules::Dice2D_Rotation>();
  rules::Pin& pin = *match->pin(rules::Colour::Green, 2);
  pin.PinCurrentValue = 57;
  const auto broken = fuzz::check(app, watch, false);
  ASSERT_TRUE(broken);
  EXPECT_NE(broken->find("GreenPin_3"), std::string::npos) << *broken;
  pin.PinCurrentValue = 0;

  // A damaged balance written by the script is the game's input; one the game wrote is a fault.
  app.prefs().set_float(keys::Coins, -5);
  EXPECT_FALSE(fuzz::check(app, watch, true));
  app.prefs().set_float(keys::Coins, -7);
  EXPECT_TRUE(fuzz::check(app, watch, false));
  app.prefs().set_text(keys::DataBase, "6x0");
  EXPECT_TRUE(fuzz::check(app, watch, false));
}

}  // namespace
}  // namespace pawnrise
