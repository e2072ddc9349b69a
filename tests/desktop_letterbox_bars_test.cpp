#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/canvas.h"
#include "desktop/headless.h"
#include "desktop/paint/picture_names.h"
#include "desktop/renderer.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"

// A window of another shape than the phone's shows the canvas between bars. The bars carry the
// screen's own background, painted for the whole window, and the dim of a panel open over the
// screen; nothing laid out on the canvas spills onto them.

namespace pawnrise {
namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kBlendSlack = 3;  // SDL's blend rounds a unit or two away from the exact mix

struct LetterboxBars : ::testing::TestWithParam<std::pair<int, int>> {
  std::unique_ptr<desktop::HeadlessWindow> window;
  std::unique_ptr<desktop::Renderer> renderer;
  App app;
  int w = 0, h = 0;
  desktop::Letterbox box;

  void SetUp() override {
    std::tie(w, h) = GetParam();
    std::string error;
    window = desktop::HeadlessWindow::open(w, h, error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<desktop::Renderer>(window->renderer());
    box = desktop::Letterbox::fit(w, h);
    app.prefs().set_int(keys::UserAgreement, 1);
    app.prefs().set_int(keys::isLogin, 1);
    app.prefs().set_int(keys::StartGame, 1);
    ASSERT_TRUE(app.load_screen_now("MainMenu"));
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  Picture drawn() {
    app.frame(kStep);
    renderer->draw(app);
    return window->read_pixels();
  }
  // Every pixel of the bars, as `expected` says it should look.
  template <class Expected>
  void bars_are(const Picture& shot, const Expected& expected, const char* what) {
    int checked = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // A pixel's width of slack at the canvas edge, where its copy is blended in.
        if (x >= box.left - 1 && x <= w - box.left + 1 && y >= box.top - 1 && y <= h - box.top + 1)
          continue;
        const std::uint8_t* got = &shot.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        const std::array<int, 3> want = expected(x, y);
        for (int c = 0; c < 3; ++c)
          if (std::abs(got[c] - want[static_cast<std::size_t>(c)]) > kBlendSlack) {
            ADD_FAILURE() << what << ": pixel " << x << "," << y << " channel " << c << " is "
                          << int(got[c]) << ", not " << want[static_cast<std::size_t>(c)];
            return;
          }
        ++checked;
      }
    EXPECT_GT(checked, w * h / 4) << what;
  }
};

TEST_P(LetterboxBars, ShowTheScreensBackgroundAndThenThePanelsDim) {
  // The menu's background painted for the whole window is what the bars show, pixel for pixel.
  const Picture back = paint::paint_picture("Backgrounds/0", w, h);
  auto background = [&](int x, int y) {
    const std::uint8_t* p = &back.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  bars_are(drawn(), background, "the menu");

  // A panel's dim lies over the bars as over the canvas: the same shade on the background.
  GameObject* settings = app.find_any("Settings_Btn");
  ASSERT_NE(settings, nullptr);
  app.tap(*settings);
  for (int i = 0; i < 60; ++i) app.frame(kStep);
  const Picture dim = paint::paint_picture("Panels/Dim", 4, 4);
  const double a = dim.rgba[3] / 255.0;
  auto dimmed = [&](int x, int y) {
    std::array<int, 3> c = background(x, y);
    for (std::size_t i = 0; i < 3; ++i)
      c[i] = static_cast<int>(std::lround(dim.rgba[i] * a + c[i] * (1 - a)));
    return c;
  };
  bars_are(drawn(), dimmed, "the settings panel open");
}

// A dim is one shade all over, and is kept as a band of its rows that its copies stack down the
// screen (the last one squeezed): what lands is what a whole picture of it lands, pixel for
// pixel, as the panel fades in and once it stands, in a window whose height is no whole number
// of bands.
TEST(OneShadeBands, StackedLandWhatTheWholePictureLands) {
  const int w = 518, h = 921;
  std::string error;
  auto banded = desktop::HeadlessWindow::open(w, h, error);
  auto whole = desktop::HeadlessWindow::open(w, h, error);
  ASSERT_TRUE(banded && whole) << error;
  desktop::Renderer draws_bands(banded->renderer()), draws_whole(whole->renderer());
  App app;
  app.prefs().set_int(keys::UserAgreement, 1);
  app.prefs().set_int(keys::isLogin, 1);
  app.prefs().set_int(keys::StartGame, 1);
  ASSERT_TRUE(app.load_screen_now("MainMenu"));
  GameObject* settings = app.find_any("Settings_Btn");
  ASSERT_NE(settings, nullptr);
  app.tap(*settings);
  // The screen's dims, and the same picture painted whole at the size they are shown.
  std::vector<Image*> dims;
  std::function<void(GameObject&)> look = [&](GameObject& o) {
    if (Image* i = o.get<Image>(); i && i->sprite.path == "Panels/Dim") dims.push_back(i);
    for (const auto& c : o.children()) look(*c);
  };
  app.frame(kStep);
  for (GameObject* root : app.roots()) look(*root);
  ASSERT_FALSE(dims.empty());
  const auto picture = std::make_shared<const Picture>(paint::paint_picture("Panels/Dim", w, h));
  for (int f = 0; f < 40; ++f) {
    app.frame(kStep);
    draws_bands.draw(app);
    for (Image* d : dims) d->sprite.pixels = picture;
    draws_whole.draw(app);
    for (Image* d : dims) d->sprite.pixels = nullptr;
    const Picture a = banded->read_pixels(), b = whole->read_pixels();
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) differ += a.rgba[i] != b.rgba[i];
    EXPECT_EQ(differ, 0u) << "frame " << f;
  }
  EXPECT_GT(draws_bands.textures().painted("Panels/Dim", w, h).band, 0);
}

INSTANTIATE_TEST_SUITE_P(WideAndTall, LetterboxBars,
                         ::testing::Values(std::pair{480, 270}, std::pair{200, 600}));

}  // namespace
}  // namespace pawnrise

#endif
