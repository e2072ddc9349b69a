#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

TEST(PrizeWheelLook, TheTurningSlicesAreSampledSmoothNotInSteps) {
  // Sampled pixel by pixel, a ring of the turned wheel holds only colours the ring holds at rest
  // (turning maps a ring onto itself); sampled smooth, its slices' edges blend into new ones.
  constexpr int kW = 540, kH = 960;
  constexpr double kStep = 1.0 / 60;
  std::string error;
  auto window = desktop::HeadlessWindow::open(kW, kH, error);
  ASSERT_TRUE(window) << error;
  auto renderer = std::make_unique<desktop::Renderer>(window->renderer());
  App app;
  app.prefs().set_int(keys::isLogin, 1);
  ASSERT_TRUE(app.load_screen_now("SpinWheel"));
  for (int i = 0; i < 30; ++i) app.frame(kStep);
  renderer->draw(app);
  const Picture rest = window->read_pixels();
  GameObject* wheel = app.find_any("Wheel");
  GameObject* spin = app.find_any("uiSpinButton");
  ASSERT_TRUE(wheel && spin);
  app.tap(*spin);
  for (int i = 0; i < 180 && std::fabs(std::remainder(wheel->transform().rotation, 45.0f)) < 12;
       ++i)
    app.frame(kStep);
  ASSERT_GT(std::fabs(std::remainder(wheel->transform().rotation, 45.0f)), 12.0f);
  renderer->draw(app);
  const Picture turning = window->read_pixels();

  const WorldPlacement w = wheel->world();
  const double cx = kW / 2.0 + w.x / 2, cy = kH / 2.0 - w.y / 2;
  const double r = wheel->transform().width / 4;
  auto colour = [&](const Picture& p, std::size_t i) {
    return (static_cast<std::uint32_t>(p.rgba[i]) << 16) |
           (static_cast<std::uint32_t>(p.rgba[i + 1]) << 8) | p.rgba[i + 2];
  };
  // Between the hub and the coins only the slices and their straight edges lie.
  const double inner = 0.3, outer = 0.4, slack = 2 / r;
  std::set<std::uint32_t> at_rest;
  std::vector<std::size_t> band;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 4;
      if (d > inner - slack && d < outer + slack) at_rest.insert(colour(rest, i));
      if (d > inner && d < outer) band.push_back(i);
    }
  std::size_t blended = 0;
  for (std::size_t i : band) blended += !at_rest.contains(colour(turning, i));
  ASSERT_GT(band.size(), 5000u);
  EXPECT_GT(blended, band.size() / 50)
      << blended << " of " << band.size() << " pixels of the turned slices are new blends";
}

}  // namespace
}  // namespace pawnrise

#endif
