#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/headless.h"
#include "desktop/input.h"
#include "desktop/renderer.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

// The game's renderer keeps work between frames (tinted copies of pictures, a layer of what does
// not change, still frames not drawn again). Every frame it shows must look as the same frame
// drawn plainly, copy by copy: played screens are drawn both ways and compared pixel for pixel.

namespace pawnrise {
namespace {

constexpr double kFrame = 1.0 / 60;
// A copy of a picture with its tint baked in rounds differently from SDL's modulated copy, by up
// to two units; a toast's text lies on its tinted pill, so two such copies stack.
constexpr int kRounding = 4;

struct KeptAgainstPlain : ::testing::Test {
  std::unique_ptr<desktop::HeadlessWindow> kept_window, plain_window;
  std::unique_ptr<desktop::Renderer> kept, plain;
  std::unique_ptr<App> app;
  std::string step;
  int frame = 0, failed_frames = 0;

  void SetUp() override {
    std::string error;
    kept_window = desktop::HeadlessWindow::open(270, 480, error);
    plain_window = desktop::HeadlessWindow::open(270, 480, error);
    ASSERT_TRUE(kept_window && plain_window) << error;
    kept = std::make_unique<desktop::Renderer>(kept_window->renderer());
    plain = std::make_unique<desktop::Renderer>(plain_window->renderer(),
                                                desktop::Renderer::Keep::Nothing);
    app = std::make_unique<App>();
    // As the window does: a frame like the last one is not drawn, and the output keeps it.
    app->on_draw = [this] {
      kept->draw_if_changed(*app);
      plain->draw(*app);
      compare();
    };
  }
  void TearDown() override {
    if (app) app->on_draw = nullptr;
    app.reset();
    kept.reset();
    plain.reset();
    kept_window.reset();
    plain_window.reset();
  }

  void compare() {
    ++frame;
    const Picture a = kept_window->read_pixels(), b = plain_window->read_pixels();
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
      if (std::abs(int(a.rgba[i]) - int(b.rgba[i])) <= kRounding) continue;
      // One report a frame, and few frames: a fault shows in every frame after it.
      if (++failed_frames <= 3) {
        const std::size_t px = i / 4;
        ADD_FAILURE() << step << ", frame " << frame << ": pixel " << px % a.width << ","
                      << px / a.width << " channel " << i % 4 << " is " << int(a.rgba[i])
                      << ", drawn plainly " << int(b.rgba[i]);
      }
      return;
    }
  }
  void frames(int n, const std::string& what) {
    step = what;
    for (int i = 0; i < n; ++i) app->frame(kFrame);
  }
  void tap(const std::string& name) {
    GameObject* o = app->find_any(name);
    ASSERT_NE(o, nullptr) << name;
    app->tap(*o);
  }
};

TEST_F(KeptAgainstPlain, AFourColourMatchLooksAsDrawnPlainThroughPlayPauseAndToasts) {
  rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::RedPlayerEnable =
      rules::PlayerSelection::GreenPlayerEnable = rules::PlayerSelection::YellowPlayerEnable = true;
  rules::Dice2D_Rotation::specificNumber = 0;
  app->prefs().set_text(keys::Rule, "Classic");
  ASSERT_TRUE(app->load_screen_now("OffLine_GP"));
  step = "playing";
  // Rolls and moves as fast as the game takes them: pins walk, the die spins, rings run down.
  for (int i = 0; i < 240 && !rules::Dice2D_Rotation::GameWin; ++i) {
    if (!desktop::tap_die(*app))
      for (int n = 1; n <= 4 && !desktop::tap_pin(*app, n); ++n) {
      }
    app->frame(kFrame);
  }
  // A toast fades in and out over the board; the pause panel comes over it and goes.
  app->device().toast("Four players, one board");
  frames(40, "a toast fading in");
  app->press_back();
  frames(40, "the pause panel opening");
  app->press_back();
  frames(200, "the toast fading out after the pause panel closed");
  EXPECT_GT(frame, 400);
}

TEST_F(KeptAgainstPlain, TheMainMenuAndItsPanelsLookAsDrawnPlain) {
  app->prefs().set_int(keys::UserAgreement, 1);
  app->prefs().set_int(keys::isLogin, 1);
  app->prefs().set_int(keys::StartGame, 1);
  app->prefs().set_text(keys::UserName, "Maya");
  ASSERT_TRUE(app->load_screen_now("MainMenu"));
  frames(90, "the menu standing");
  for (const char* button : {"Settings_Btn", "Shop_Btn", "SpinWheel_Btn"}) {
    tap(button);
    frames(60, std::string("the panel of ") + button + " opening");
    app->press_back();
    frames(60, std::string("the panel of ") + button + " closing");
  }
  EXPECT_GT(frame, 400);
}

TEST_F(KeptAgainstPlain, TheCityCarouselLooksAsDrawnPlainWhileItSlides) {
  app->prefs().set_text(keys::StartGame, "nothing");
  app->prefs().set_int(keys::isLogin, 1);
  ASSERT_TRUE(app->load_screen_now("MainMenu"));
  tap("Play_Btn");
  frames(2, "the mode panel");
  tap("Tournament_Btn");
  frames(30, "the tournament modes");
  tap("LiveTour_Btn");
  frames(30, "the sizes");
  tap("Players_16");
  frames(60, "the cities");
  for (int i = 0; i < 5; ++i) {
    tap("Next");
    frames(30, "sliding to the next city");
  }
  EXPECT_FALSE(app->find("Next"));
}

// A clip cuts its content's drawing to its own rectangle, wherever the content reaches.
TEST_F(KeptAgainstPlain, AClipCutsWhatItsContentDrawsPastItsEdge) {
  GameObject& clip = app->create_root("Clip").add_child("Window");
  clip.transform() = Transform{0, 0, 0, 1, 1, 0, 540, 960};
  clip.add<ClipRect>();
  GameObject& sheet = clip.add_child("Sheet");
  sheet.transform() = Transform{0, 0, 0, 1, 1, 0, 1080, 1920};
  sheet.add<Image>().color = Color{1, 0, 0, 1};
  frames(1, "a red sheet larger than its clip");
  const Picture p = plain_window->read_pixels();
  auto red_at = [&](int x, int y) {
    const std::size_t i = 4 * (static_cast<std::size_t>(y) * p.width + static_cast<std::size_t>(x));
    return p.rgba[i] > 200 && p.rgba[i + 1] < 50;
  };
  EXPECT_TRUE(red_at(135, 240));  // the middle
  EXPECT_TRUE(red_at(70, 122));   // just inside the clip's corner
  EXPECT_FALSE(red_at(66, 118));  // just outside it
  EXPECT_FALSE(red_at(10, 10));
  EXPECT_FALSE(red_at(260, 470));
}

}  // namespace
}  // namespace pawnrise

#endif
