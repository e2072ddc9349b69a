/*
 * Plays the splash in virtual time, from the keys it stores at the start, through the loading bar,
 * to the panel that holds the player until a tap leads to MainMenu. UserAgreement decides which
 * panel comes: without it the agreement, with it the welcome panel with name and picture. Keys a
 * test wants respected are therefore set before the Splash screen is loaded. Waits are built from
 * the splash's own timing constants plus a small margin, so they follow when those change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "clip_test_support.h"
#include "frontend/splash_one_time_code.h"
#include "game/profile.h"
#include "menu_fixture.h"
#include "platform/png_io.h"

namespace pawnrise::menu_test {
namespace {

using frontend::SplashOneTimeCode;

// The loading time from the splash's start to its panel.
constexpr double kLoading = SplashOneTimeCode::kBannerAfter + SplashOneTimeCode::kLoadingLasts;

// Needs the Splash screen to be loaded, as the pointer found is dereferenced at once.
SplashOneTimeCode& splash(MenuGame& g) {
  return *g.app->find_behaviour<SplashOneTimeCode>();
}

TEST(MenuSplash, AFreshInstallGetsItsDefaultsAndTheAgreementWhichHoldsUntilAccepted) {
  MenuGame g;
  g.screen("Splash");
  PrefStore& p = g.prefs();
  EXPECT_EQ(p.get_text(keys::StartGame), "nothing");
  for (std::string_view k : {keys::TotalGames, keys::WinGames, keys::LoseGames, keys::isLogin,
                             keys::UserAgreement, keys::IsTournamentPause}) {
    // The type is checked beside the value, so the key must really be stored as an Int.
    EXPECT_EQ(p.type(k), PrefType::Int) << k;
    EXPECT_EQ(p.get_int(k), 0) << k;
  }
  for (std::string_view lock :
       {keys::LondonModelock, keys::ParisModelock, keys::NewYorkModelock, keys::SingaporeModelock,
        keys::TokyoModelock, keys::TorontoModelock})
    EXPECT_EQ(p.get_int(lock), 1) << lock;
  EXPECT_EQ(p.get_text(keys::NotificationStatus), "Clear");
  // Only the type matters here; the test of a later start checks the value.
  EXPECT_EQ(p.type(keys::Tournament_WhichCity), PrefType::Text);
  EXPECT_EQ(p.get_float(keys::MusicSavedValue), 1.0f);

  // Halfway through, the percentage is the bar's value cut to a whole number.
  g.wait(kLoading / 2);
  // The wait runs from the screen's start and includes kBannerAfter, so the bar is held to a band
  // round 50, not to an exact value.
  const float half = splash(g).loading_slider->get<Slider>()->value;
  EXPECT_GT(half, 40);
  EXPECT_LT(half, 60);
  // Cut, not rounded: a bar at 49.9 reads "49".
  EXPECT_EQ(g.text(splash(g).loading_percentage), std::to_string(static_cast<int>(half)));
  EXPECT_TRUE(g.shown("Dice_Holder"));

  // The extra tenth of a second carries the clock past the end, whatever the frame steps add up
  // to.
  g.wait(kLoading / 2 + 0.1);
  EXPECT_TRUE(g.shown("UserAgreement_Panel"));
  EXPECT_FALSE(g.shown("WellComePanel"));
  EXPECT_FALSE(g.shown("Dice_Holder"));
  EXPECT_EQ(g.text(splash(g).loading_percentage), "100");
  g.wait(60);  // a player who never taps stays here
  EXPECT_EQ(g.app->current_screen(), "Splash");

  // Accepting stores the consent, brings the dice back and shows one advertisement; the menu
  // follows only after kMenuAfter.
  g.tap("AcceptBtn");
  EXPECT_EQ(p.get_int(keys::UserAgreement), 1);
  EXPECT_TRUE(g.shown("Dice_Holder"));
  EXPECT_EQ(g.count("ads", "interstitial"), 1);
  g.wait(SplashOneTimeCode::kMenuAfter + 0.05);
  EXPECT_EQ(g.app->current_screen(), "MainMenu");
  EXPECT_EQ(g.count("events", "A_Splash"), 1);
  EXPECT_EQ(g.count("events", "A_MainMenu"), 1);
}

TEST(MenuSplash, ALaterStartKeepsTheProfileResetsTheRunKeysAndGreetsThePlayer) {
  MenuGame g;
  PrefStore& p = g.prefs();
  p.set_int(keys::UserAgreement, 1);
  p.set_int(keys::TotalGames, 9);
  p.set_int(keys::WinGames, 4);
  p.set_int(keys::isLogin, 1);
  p.set_int(keys::ParisModelock, 0);
  p.set_text(keys::NotificationStatus, "Send");
  // These three keys describe a single run. They get values other than their defaults, so that the
  // reset at the start can be seen, while the profile keys above must survive it.
  p.set_text(keys::StartGame, "OfflineGame");
  p.set_text(keys::Tournament_WhichCity, "ParisMode");
  p.set_int(keys::IsTournamentPause, 1);
  p.set_text(keys::UserName, "Maya");
  p.set_int(keys::ProfilePic, 5);
  g.screen("Splash");
  EXPECT_EQ(p.get_int(keys::TotalGames), 9);
  EXPECT_EQ(p.get_int(keys::WinGames), 4);
  EXPECT_EQ(p.get_int(keys::isLogin), 1);
  EXPECT_EQ(p.get_int(keys::ParisModelock), 0);
  EXPECT_EQ(p.get_text(keys::NotificationStatus), "Send");
  EXPECT_EQ(p.get_text(keys::StartGame), "nothing");
  EXPECT_EQ(p.get_text(keys::Tournament_WhichCity), "");
  EXPECT_EQ(p.get_int(keys::IsTournamentPause), 0);

  g.wait(kLoading + 0.1);
  EXPECT_FALSE(g.shown("UserAgreement_Panel"));
  ASSERT_TRUE(g.shown("WellComePanel"));
  EXPECT_EQ(g.text(splash(g).UserNameText), "Maya");
  EXPECT_EQ(g.picture(splash(g).ProfilePic), "5");
  // The welcome panel has no time limit either; only the button leads on.
  g.wait(30);
  EXPECT_EQ(g.app->current_screen(), "Splash");
  g.tap("ContinueBtn");
  g.wait(SplashOneTimeCode::kMenuAfter + 0.05);
  EXPECT_EQ(g.app->current_screen(), "MainMenu");
}

TEST(MenuSplash, AReturningPlayerWithTheCustomPictureSeesItOnTheWelcomePanel) {
  TempFolder folder("splash-picture");
  Picture square{128, 128, std::vector<std::uint8_t>(128 * 128 * 4, 200)};
  ASSERT_TRUE(write_png(folder.path / "profile.png", square));
  MenuGame g(AppConfig{folder.path});
  // Without the agreement the other panel would open, and the picture would not be shown.
  g.prefs().set_int(keys::UserAgreement, 1);
  g.prefs().set_int(keys::ProfilePic, game::kCustomPicture);
  g.screen("Splash");
  g.wait(kLoading + 0.1);
  ASSERT_TRUE(g.shown("WellComePanel"));
  const Image& pic = splash(g).ProfilePic->need<Image>();
  ASSERT_NE(pic.sprite.pixels, nullptr);
  // A picture this small is shown at its own size.
  EXPECT_EQ(pic.sprite.width, 128);
  EXPECT_EQ(pic.sprite.height, 128);
}

TEST(MenuSplash, TheLogoShowsWholeOrNotAtAllRoundEitherPanel) {
  // A logo half under a panel leaves a piece of it (its die, the tops of its tiles) peeking out
  // beside the ribbon. Points of the logo's square are tested against the sheet and its ribbon.
  for (int agreed : {0, 1}) {
    MenuGame g;
    g.prefs().set_int(keys::UserAgreement, agreed);
    g.screen("Splash");
    g.wait(kLoading + 0.1);
    GameObject& panel = g.object(agreed ? "WellComePanel" : "UserAgreement_Panel");
    ASSERT_TRUE(g.shown(panel.name()));
    const GameObject& sheet = *panel.find_child("Dialog");
    const GameObject& ribbon = *sheet.find_child("Title");
    const clip_test::Box logo = clip_test::box_of(g.object("Logo"));
    auto inside = [](const clip_test::Box& b, float x, float y) {
      return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;
    };
    int covered = 0, points = 0;
    // Points stand in the middle of 8 x 8 squares: a logo 80 wide gets ten columns, from 4 to 76.
    for (float x = logo.x0 + 4; x < logo.x1; x += 8)
      for (float y = logo.y0 + 4; y < logo.y1; y += 8) {
        ++points;
        // A point under both the sheet and its ribbon counts once, so covered can reach points but
        // never pass it.
        covered +=
            inside(clip_test::box_of(sheet), x, y) || inside(clip_test::box_of(ribbon), x, y);
      }
    // Either extreme is fine, logo clear of the panel or wholly beneath it; anything between means
    // a piece sticks out.
    EXPECT_TRUE(covered == 0 || covered == points)
        << panel.name() << " covers " << covered << " of " << points << " points of the logo";
  }
}

TEST(MenuSplash, TheSplashMusicStartsAtTheSavedVolume) {
  MenuGame g;
  g.prefs().set_float(keys::MusicSavedValue, 0.25f);
  g.screen("Splash");
  // The whole list is compared, so a second sound, or a start at another volume, fails too.
  EXPECT_EQ(g.journal().take("sounds"), std::vector<std::string>{"sound SplashMusic volume 0.25"});
}

}  // namespace
}  // namespace pawnrise::menu_test
