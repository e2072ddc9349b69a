#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <array>
#include <cstdint>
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

// The game's renderer keeps work between frames: tinted copies of pictures, and the last frame,
// drawn again only where the new one differs (in the output itself, or in a texture copied to the
// output). Every frame it shows must be the same frame drawn whole from the same pictures, pixel
// for pixel, and look as the frame drawn plainly, copy by copy: played screens are drawn every way
// and compared.

namespace pawnrise {
namespace {

constexpr double kFrame = 1.0 / 60;
// A copy of a picture with its tint baked in rounds differently from SDL's modulated copy, by up
// to two units; a toast's text lies on its tinted pill, so two such copies stack.
constexpr int kRounding = 4;

struct KeptAgainstPlain : ::testing::Test {
  // The ways of drawing: the game's (the last frame kept in the output), the same with the last
  // frame kept in a texture, every command of every frame with the same pictures, and plainly.
  enum Way { kKept, kInTexture, kWhole, kPlain, kWays };
  struct Output {
    std::unique_ptr<desktop::HeadlessWindow> headless;
    SDL_Window* window = nullptr;  // a window of SDL's dummy driver, whose size can change
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<desktop::Renderer> renderer;
    int failed_frames = 0;
  };
  std::array<Output, kWays> out;
  bool in_windows = false;
  std::unique_ptr<App> app;
  std::string step;
  int frame = 0;
  int width = 270, height = 480;  // the phone's shape: no bars

  void SetUp() override { open(false); }
  void open(bool windows) {
    in_windows = windows;
    std::string error;
    if (windows) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
      ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
      ASSERT_EQ(TTF_Init(), 0);
    }
    const desktop::Renderer::Keep keeps[] = {
        desktop::Renderer::Keep::Everything, desktop::Renderer::Keep::Everything,
        desktop::Renderer::Keep::Pictures, desktop::Renderer::Keep::Nothing};
    for (int way = 0; way < kWays; ++way) {
      Output& o = out[way];
      if (windows) {
        o.window = SDL_CreateWindow("kept", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        ASSERT_NE(o.window, nullptr) << SDL_GetError();
        o.sdl = SDL_CreateRenderer(o.window, -1, SDL_RENDERER_SOFTWARE);
      } else {
        o.headless = desktop::HeadlessWindow::open(width, height, error);
        ASSERT_NE(o.headless, nullptr) << error;
        o.sdl = o.headless->renderer();
      }
      ASSERT_NE(o.sdl, nullptr) << SDL_GetError();
      o.renderer = std::make_unique<desktop::Renderer>(o.sdl, keeps[way]);
    }
    out[kInTexture].renderer->keep_in_texture(true);
    app = std::make_unique<App>();
    // As the window does: a frame like the last one is neither drawn nor presented, and the
    // output keeps it.
    app->on_draw = [this] {
      for (int way = 0; way < kWays; ++way) {
        Output& o = out[way];
        bool drawn = true;
        if (way == kKept || way == kInTexture) {
          drawn = o.renderer->draw_if_changed(*app);
        } else {
          o.renderer->draw(*app);
        }
        if (drawn) SDL_RenderPresent(o.sdl);
      }
      compare();
    };
  }
  void TearDown() override {
    if (app) app->on_draw = nullptr;
    app.reset();
    for (Output& o : out) {
      o.renderer.reset();
      if (o.window) {
        if (o.sdl) SDL_DestroyRenderer(o.sdl);
        SDL_DestroyWindow(o.window);
      }
      o.headless.reset();
    }
    if (in_windows) {
      TTF_Quit();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
  void resize(int w, int h) {
    for (Output& o : out) SDL_SetWindowSize(o.window, w, h);
    SDL_PumpEvents();
  }

  void compare() {
    ++frame;
    const Picture whole = desktop::read_output(out[kWhole].sdl);
    check(kKept, whole, 0, "drawn whole");
    check(kInTexture, whole, 0, "drawn whole");
    check(kPlain, whole, kRounding, "drawn with every tint baked in");
  }
  void check(Way way, const Picture& b, int tolerance, const char* as) {
    static const char* const kNames[] = {"kept in the output", "kept in a texture", "whole",
                                         "drawn plainly"};
    const Picture a = desktop::read_output(out[way].sdl);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    // Most frames match byte for byte; the unoptimised test build would take seconds a test to
    // look at each byte of those.
    if (a.rgba == b.rgba) return;
    const std::uint8_t* pa = a.rgba.data();
    const std::uint8_t* pb = b.rgba.data();
    const std::size_t n = a.rgba.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (std::abs(int(pa[i]) - int(pb[i])) <= tolerance) continue;
      // One report a frame, and few frames: a fault shows in every frame after it.
      if (++out[way].failed_frames <= 3) {
        const std::size_t px = i / 4;
        ADD_FAILURE() << step << ", frame " << frame << ", " << kNames[way] << ": pixel "
                      << px % a.width << "," << px / a.width << " channel " << i % 4 << " is "
                      << int(pa[i]) << ", " << as << " " << int(pb[i]);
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
  void seat_four_colours() {
    rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::RedPlayerEnable =
        rules::PlayerSelection::GreenPlayerEnable = rules::PlayerSelection::YellowPlayerEnable =
            true;
    rules::Dice2D_Rotation::specificNumber = 0;
    app->prefs().set_text(keys::Rule, "Classic");
    ASSERT_TRUE(app->load_screen_now("OffLine_GP"));
  }
  // Rolls and moves as fast as the game takes them: pins walk, the die spins, rings run down.
  void play(int n, const std::string& what) {
    step = what;
    for (int i = 0; i < n && !rules::Dice2D_Rotation::GameWin; ++i) {
      if (!desktop::tap_die(*app))
        for (int k = 1; k <= 4 && !desktop::tap_pin(*app, k); ++k) {
        }
      app->frame(kFrame);
    }
  }
};

struct KeptAgainstPlainInWindows : KeptAgainstPlain {
  void SetUp() override { open(true); }
};

TEST_F(KeptAgainstPlain, AFourColourMatchLooksAsDrawnPlainThroughPlayPauseAndToasts) {
  seat_four_colours();
  play(240, "playing");
  // A toast fades in and out over the board; the pause panel comes over it and goes.
  app->device().toast("Four players, one board");
  frames(40, "a toast fading in");
  app->press_back();
  frames(40, "the pause panel opening");
  app->press_back();
  frames(200, "the toast fading out after the pause panel closed");
  EXPECT_GT(frame, 400);
}

TEST_F(KeptAgainstPlain, AnUncoveredWindowIsDrawnAgainThoughItsScreenStandsStill) {
  seat_four_colours();
  frames(30, "the board standing");
  for (Way way : {kKept, kInTexture}) {
    desktop::Renderer& r = *out[way].renderer;
    SDL_Renderer* sdl = out[way].sdl;
    const Picture shown = desktop::read_output(sdl);
    ASSERT_FALSE(r.draw_if_changed(*app)) << "nothing moved since the last frame";
    // The window was covered and uncovered: what it showed is gone.
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    r.invalidate();
    EXPECT_TRUE(r.draw_if_changed(*app)) << "way " << way;
    SDL_RenderPresent(sdl);
    EXPECT_TRUE(desktop::read_output(sdl).rgba == shown.rgba) << "way " << way;
  }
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

TEST_F(KeptAgainstPlain, ThePrizeWheelLooksAsDrawnPlainWhileItTurns) {
  // The slices turn as one smoothly sampled copy: where it reaches is where the frame redraws.
  app->prefs().set_text(keys::StartGame, "nothing");
  app->prefs().set_int(keys::isLogin, 1);
  ASSERT_TRUE(app->load_screen_now("SpinWheel"));
  frames(30, "the wheel standing");
  tap("uiSpinButton");
  frames(200, "the wheel turning and coming to rest");
  EXPECT_GT(frame, 200);
}

// A window wider than the phone: the background and the panels' dim reach into the bars.
struct KeptAgainstPlainWide : KeptAgainstPlain {
  KeptAgainstPlainWide() {
    width = 480;
    height = 270;
  }
};

TEST_F(KeptAgainstPlainWide, TheMainMenuBetweenBarsLooksAsDrawnPlain) {
  app->prefs().set_int(keys::UserAgreement, 1);
  app->prefs().set_int(keys::isLogin, 1);
  app->prefs().set_int(keys::StartGame, 1);
  ASSERT_TRUE(app->load_screen_now("MainMenu"));
  frames(60, "the menu standing");
  tap("Settings_Btn");
  frames(60, "the settings panel opening over it");
  app->press_back();
  frames(60, "the settings panel closing");
  EXPECT_GT(frame, 170);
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
  const Picture p = desktop::read_output(out[kPlain].sdl);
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

// A ring filling round is triangles, and only the ones that changed are drawn again: through its
// quarters (where two of them make an upright rectangle), turned, and as a bar filling across.
TEST_F(KeptAgainstPlain, RingsAndBarsFillingLookAsDrawnWhole) {
  GameObject& root = app->create_root("Fills");
  root.transform() = Transform{0, 0, 0, 1, 1, 0, 1080, 1920};
  root.add<Image>().color = Color{0.2f, 0.1f, 0.4f, 1};
  struct Fill {
    const char* picture;
    FillMethod method;
    float x, y, rotation;
  };
  const Fill fills[] = {{"Dice/Timer_Blue", FillMethod::Radial, -200, 300, 0},
                        {"Dice/Timer_Red", FillMethod::Radial, 200, 300, 30},
                        {"Seats/Glow", FillMethod::Radial, -200, -200, 0},
                        {"Panels/Bar", FillMethod::Horizontal, 150, -300, 0},
                        {"Panels/Bar", FillMethod::Vertical, 150, -500, 0}};
  std::vector<Image*> images;
  for (const Fill& f : fills) {
    GameObject& o = root.add_child(f.picture);
    o.transform() = Transform{f.x, f.y, 0, 1, 1, f.rotation, 300, 300};
    Image& img = o.add<Image>(f.picture);
    img.fill = f.method;
    images.push_back(&img);
  }
  const float amounts[] = {1,     0.9f, 0.76f,  0.75f, 0.74f, 0.6f,  0.5f,  0.5f,  0.49f, 0.3f,
                           0.25f, 0.2f, 0.125f, 0.1f,  0,     0.05f, 0.25f, 0.26f, 1};
  for (float amount : amounts) {
    for (Image* img : images) img->fill_amount = amount;
    frames(1, "filled to " + std::to_string(amount));
  }
  EXPECT_EQ(frame, static_cast<int>(std::size(amounts)));
}

// The output changes size under a match being played, wider than the canvas and then taller: the
// kept frame is of the old size and must not show through.
TEST_F(KeptAgainstPlainInWindows, AMatchLooksAsDrawnWholeWhileItsWindowChangesSize) {
  seat_four_colours();
  play(60, "playing at 270 x 480");
  resize(420, 480);
  play(60, "playing at 420 x 480");
  app->device().toast("Four players, one board");
  resize(300, 620);
  play(60, "playing at 300 x 620 with a toast");
  EXPECT_GT(frame, 170);
}

}  // namespace
}  // namespace pawnrise

#endif
