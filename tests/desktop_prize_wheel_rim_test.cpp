#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/headless.h"
#include "desktop/renderer.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/game_object.h"
#include "platform/prefs.h"

// A picture turned by the renderer is sampled pixel by pixel, so a round edge turned with it
// comes out in steps. The prize wheel's rim, lights and hub stand still over the turning slices:
// mid-spin they are the same pixels as at rest, smooth at the window's size.

namespace pawnrise {
namespace {

TEST(PrizeWheelLook, TheRimStandsStillAndWholeWhileTheSlicesTurnUnderIt) {
  constexpr int kW = 540, kH = 960;
  constexpr double kStep = 1.0 / 60;
  std::string error;
  auto window = desktop::HeadlessWindow::open(kW, kH, error);
  ASSERT_TRUE(window) << error;
  auto renderer = std::make_unique<desktop::Renderer>(window->renderer());
  App app;
  app.prefs().set_int(keys::isLogin, 1);
  ASSERT_TRUE(app.load_screen_now("SpinWheel"));
  auto shot = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) app.frame(kStep);
    renderer->draw(app);
    return window->read_pixels();
  };
  const Picture rest = shot(0.5);
  GameObject* wheel = app.find_any("Wheel");
  GameObject* spin = app.find_any("uiSpinButton");
  ASSERT_TRUE(wheel && spin);
  app.tap(*spin);
  // On until the slices stand well between two of their places at rest.
  for (int i = 0; i < 180 && std::fabs(std::remainder(wheel->transform().rotation, 45.0f)) < 12;
       ++i)
    app.frame(kStep);
  ASSERT_GT(std::fabs(std::remainder(wheel->transform().rotation, 45.0f)), 12.0f);
  const Picture turning = shot(0);

  // The wheel on the output: the canvas is drawn at half size here, origin at the middle.
  const WorldPlacement w = wheel->world();
  const double cx = kW / 2.0 + w.x / 2, cy = kH / 2.0 - w.y / 2;
  const double r = wheel->transform().width / 4;
  int rim = 0, rim_moved = 0, slices_moved = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      // Above the top the pointer stands, still too; it is left out all the same.
      if (y < cy - 0.8 * r && std::fabs(x + 0.5 - cx) < 0.2 * r) continue;
      const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 4;
      int most = 0;
      for (int c = 0; c < 3; ++c)
        most = std::max(most, std::abs(rest.rgba[i + c] - turning.rgba[i + c]));
      if (d > 0.89 && d < 1.0) {
        ++rim;
        rim_moved += most > 2;
      } else if (d > 0.25 && d < 0.85) {
        slices_moved += most > 40;
      }
    }
  EXPECT_GT(rim, 1000);
  EXPECT_EQ(rim_moved, 0) << "pixels of the rim changed as the wheel turned";
  EXPECT_GT(slices_moved, 1000) << "the slices did not turn";
}

}  // namespace
}  // namespace pawnrise

#endif
