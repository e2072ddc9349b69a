// The prize wheel screen: the once-a-day gate by day name, a spin that pays the piece it stops
// on exactly once, leaving mid-spin, and the wheel's draw following its chances.

#include <cmath>
#include <string>
#include <vector>

#include "frontend/spin_wheel.h"
#include "game/wallet.h"
#include "menu_fixture.h"
#include "platform/device.h"
#include "platform/particles.h"
#include "platform/prize_wheel.h"
#include "services/ads_manager.h"

namespace pawnrise::menu_test {
namespace {

using frontend::Demo;

// The clock and the stored coins and name are set in the constructor, before a test calls visit(),
// so the wheel screen opens on them as values saved earlier.
struct WheelGame : MenuGame {
  explicit WheelGame(LocalTime today, float coins = 1000) {
    app->device().override_now(today);
    prefs().set_float(keys::Coins, coins);
    prefs().set_text(keys::UserName, "Mira");
  }
  // Can be called again in the same game, for a later day's visit or after going back to the menu.
  void visit() { screen("SpinWheel"); }
  // Looked up afresh on each call, because another visit loads the screen again and a kept
  // reference would still name the earlier visit's object. It is dereferenced unchecked, so use it
  // only while the wheel screen is open.
  Demo& demo() { return *app->find_behaviour<Demo>(); }
  PrizeWheel& wheel() { return demo().Wheel->need<PrizeWheel>(); }
  bool spin_offered() { return demo().uiSpinButton->need<Button>().interactable; }
  std::string caption() { return text(demo().uiSpinButtonText); }
  // Reads the saved balance, not the label on the screen, so a payment counts only once it is
  // stored.
  float coins() { return prefs().get_float(keys::Coins); }
  // The caption and the buttons settle only when the coin burst is over, so the wait covers the
  // spin and the burst, with 0.1 s to spare for the last frame.
  void spin_to_the_end() {
    tap("uiSpinButton");
    wait(PrizeWheel::kSpinSeconds + frontend::kCoinBurstSeconds + 0.1);
  }
};

// 21 December 2026 is a Monday, and the later dates in the gate test are counted from it.
const LocalTime kMonday = make_local_time(2026, 12, 21, 9, 30);

TEST(PrizeWheelScreen, TheGateComparesDayNamesOnly) {
  struct Visit {
    LocalTime when;
    bool offered;
  };
  // A spin on the first visit, then later visits without spinning again.
  const Visit visits[] = {
      {make_local_time(2026, 12, 21, 23, 59), false},  // the same Monday, late
      {make_local_time(2026, 12, 28, 8, 0), false},    // the Monday a week on
      {make_local_time(2026, 12, 22, 0, 1), true},     // the Tuesday after
      {make_local_time(2027, 1, 3, 12, 0), true},      // a Sunday
  };
  // Each case starts a new game, so the day stored by one cannot close the gate for the next.
  for (const Visit& v : visits) {
    SCOPED_TRACE(weekday_name(v.when.weekday) + " " + std::to_string(v.when.day));
    WheelGame g(kMonday);
    g.visit();
    EXPECT_TRUE(g.spin_offered());  // the first visit ever
    // The visit alone has to leave dayis stored as text, before any spin has been made.
    EXPECT_EQ(g.prefs().type(keys::dayis), PrefType::Text);
    EXPECT_EQ(g.prefs().get_text(keys::dayis), "");
    g.spin_to_the_end();
    EXPECT_EQ(g.prefs().get_text(keys::dayis), "Monday");

    // The clock has to move before the visit, since the gate is judged as the screen opens. Taking
    // the toasts first leaves only those of this second visit for the check below.
    g.app->device().override_now(v.when);
    g.journal().take("toasts");
    g.visit();
    EXPECT_EQ(g.spin_offered(), v.offered);
    EXPECT_EQ(g.journal().take("toasts"),
              v.offered ? std::vector<std::string>{}
                        : std::vector<std::string>{"toast \"You Can Spin one Time Daily!\" long"});
  }
}

TEST(PrizeWheelScreen, ASpinPaysThePieceUnderThePointerOnceWithSoundAndBurst) {
  // The seeds vary where the wheel stops. The test reads the piece and its amount from the wheel
  // afterwards, so it needs no table of which seed draws what.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    WheelGame g(kMonday, 1000);
    g.app->random().reseed(seed);
    g.prefs().set_float(keys::SoundSavedValue, 0.4f);
    g.visit();
    EXPECT_EQ(g.text(g.demo().UserName), "Mira");
    EXPECT_EQ(g.text(g.demo().textCoins), "1000");
    g.journal().take("sounds");
    g.tap("uiSpinButton");
    EXPECT_EQ(g.caption(), "Spinning");
    EXPECT_FALSE(g.demo().CrossBtn->need<Button>().interactable);
    g.tap("uiSpinButton");  // a second tap while it turns starts nothing
    // Stops 0.1 s short of the end to show that the tap itself pays nothing. The next wait of 0.15
    // s then ends 0.05 s after the stop, while the burst is still playing.
    g.wait(PrizeWheel::kSpinSeconds - 0.1);
    EXPECT_TRUE(g.wheel().spinning());
    EXPECT_EQ(g.coins(), 1000);

    g.wait(0.15);
    const int piece = g.wheel().result();
    // An ASSERT, because the index is cast to an unsigned type below and a negative one would read
    // far outside the pieces.
    ASSERT_GE(piece, 0);
    // Works the piece out again from the wheel's final rotation, so what the player sees and what
    // is paid must agree.
    EXPECT_EQ(g.wheel().piece_at(g.demo().Wheel->transform().rotation), piece);
    const float prize =
        static_cast<float>(g.wheel().pieces[static_cast<std::size_t>(piece)].amount);
    EXPECT_EQ(g.coins(), 1000 + prize);
    EXPECT_EQ(g.text(g.demo().textCoins), game::coins_text(1000 + prize));
    EXPECT_TRUE(g.demo().CoinsParticleSystem->need<ParticleSystem>().is_playing());
    EXPECT_EQ(g.journal().take("sounds"), std::vector<std::string>{"sound coinsound volume 0.4"});

    g.wait(frontend::kCoinBurstSeconds);
    EXPECT_FALSE(g.demo().CoinsParticleSystem->need<ParticleSystem>().is_playing());
    EXPECT_EQ(g.caption(), "Spin Completed");
    EXPECT_FALSE(g.spin_offered());
    EXPECT_TRUE(g.demo().CrossBtn->need<Button>().interactable);
    // Another full spin's time passes, so a payment started by the second tap would show up here.
    g.wait(PrizeWheel::kSpinSeconds);
    EXPECT_EQ(g.coins(), 1000 + prize);
  }
}

TEST(PrizeWheelScreen, AZeroPieceCompletesTheSpinWithSoundAndBurstButNoCoins) {
  WheelGame g(kMonday, 1000);
  g.visit();
  // With one piece holding all the chance, any draw gives zero coins. The pieces are replaced
  // after the visit, when the wheel exists, and before the tap that draws from them.
  g.wheel().pieces = {{"0", 0, 1}};
  g.tap("uiSpinButton");
  g.wait(PrizeWheel::kSpinSeconds + 0.05);
  EXPECT_TRUE(g.demo().CoinsParticleSystem->need<ParticleSystem>().is_playing());
  g.wait(frontend::kCoinBurstSeconds);
  EXPECT_EQ(g.coins(), 1000);
  EXPECT_EQ(g.count("sounds", "coinsound"), 1);
  EXPECT_EQ(g.caption(), "Spin Completed");
}

TEST(PrizeWheelScreen, LeavingMidSpinPaysNothingAndKeepsTheDayUsed) {
  WheelGame g(kMonday, 1000);
  g.visit();
  g.tap("uiSpinButton");
  // One second in, the day is already used up but the coins are not yet due, which is the state
  // that leaving has to keep.
  g.wait(1);
  g.back();  // the cross is shut, but the Back key is not a finger
  g.frame();
  EXPECT_EQ(g.app->current_screen(), "MainMenu");
  // Lets the rest of the spin's time run out on the main menu, to show that no payment arrives
  // late.
  g.wait(PrizeWheel::kSpinSeconds);
  EXPECT_EQ(g.coins(), 1000);
  EXPECT_EQ(g.prefs().get_text(keys::dayis), "Monday");
  g.visit();
  EXPECT_FALSE(g.spin_offered());
}

TEST(PrizeWheelScreen, TheCrossGoesHomeWithoutBannersAndTheQuitButtonEndsTheApp) {
  WheelGame g(kMonday);
  g.visit();
  EXPECT_EQ(AdsManager2022::instance()->adaptive_position(), "BOTTOM");
  g.tap("CrossBtn");
  g.frame();
  EXPECT_EQ(g.app->current_screen(), "MainMenu");
  EXPECT_EQ(AdsManager2022::instance()->adaptive_position(), "");
  // The cross has left the wheel screen, so it must be opened again before its quit button can be
  // tapped.
  g.visit();
  g.tap("QuitBtn");
  EXPECT_TRUE(g.app->device().quit_requested());
}

// The wheel alone, spun many times on a seeded source at a coarse frame rate.
TEST(PrizeWheel, DrawsFollowTheChancesAndTheWheelStopsOnTheDrawnPiece) {
  App app;
  GameObject& o = app.create_root("Wheel");
  PrizeWheel& w = o.add<PrizeWheel>();
  // The chances add up to 100, so each reads as a percentage. The piece without a chance sits in
  // the middle, where a slip at the border between two shares would reach it.
  w.pieces = {{"a", 10, 50}, {"b", 20, 30}, {"never", 30, 0}, {"c", 40, 15}, {"d", 50, 5}};
  std::vector<int> heard;
  w.on_stopped.push_back([&](int p) { heard.push_back(p); });
  // A fixed seed makes the counts the same on every run, so the limits below cannot fail now and
  // then by chance.
  app.random().reseed(2024);
  constexpr int kSpins = 4000;
  std::vector<int> seen(w.pieces.size());
  for (int i = 0; i < kSpins; ++i) {
    w.Spin();
    // Four frames a second keep thousands of spins quick, and the extra half second gives two more
    // frames for the stop to be noticed.
    app.run_for(PrizeWheel::kSpinSeconds + 0.5, 4);
    ASSERT_FALSE(w.spinning());
    // One more stop per spin, no fewer and no more. It also guarantees that heard is not empty
    // before back() is read.
    ASSERT_EQ(static_cast<int>(heard.size()), i + 1);
    ASSERT_EQ(w.piece_at(o.transform().rotation), heard.back());
    ++seen[static_cast<std::size_t>(heard.back())];
  }
  EXPECT_EQ(seen[2], 0);
  const int total = PrizeWheel::total_chance(w.pieces);
  for (std::size_t i = 0; i < w.pieces.size(); ++i) {
    const double p = static_cast<double>(w.pieces[i].chance) / total;
    // The spread of a count with chance p over kSpins draws. For "a", 2000 are expected with a
    // sigma of about 31.6, so about 127 either way passes; for "d", 200 with about 56 either way.
    // At p = 0 the limit is still 1, hence the separate exact check for "never".
    const double sigma = std::sqrt(kSpins * p * (1 - p));
    EXPECT_NEAR(seen[i], kSpins * p, 4 * sigma + 1) << w.pieces[i].label;
  }
}

TEST(PrizeWheel, ADrawLandsOnThePieceWhoseShareOfTheWeightsHoldsIt) {
  const std::vector<PrizeWheel::Piece> pieces = {
      {"a", 0, 3}, {"none", 0, 0}, {"b", 0, 1}, {"c", 0, 6}};
  struct Case {
    int draw, piece;
  };
  // Draws run from 0 to the total less one. Here "a" holds 0 to 2, "none" holds nothing, "b" holds
  // 3 and "c" holds 4 to 9; 10 is past the last share and gives -1.
  for (Case c : {Case{0, 0}, Case{2, 0}, Case{3, 2}, Case{4, 3}, Case{9, 3}, Case{10, -1}})
    EXPECT_EQ(PrizeWheel::pick(pieces, c.draw), c.piece) << c.draw;
  EXPECT_EQ(PrizeWheel::total_chance(pieces), 10);
  // Nothing to win: the wheel does not turn.
  App app;
  PrizeWheel& w = app.create_root("Wheel").add<PrizeWheel>();
  w.pieces = {{"none", 0, 0}};
  w.Spin();
  EXPECT_FALSE(w.spinning());
}

}  // namespace
}  // namespace pawnrise::menu_test
