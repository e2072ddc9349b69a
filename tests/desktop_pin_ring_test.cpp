#ifdef PAWNRISE_HAVE_DESKTOP

// The ring the shoulder buttons put on a pin the die offers: round about the pin, outside its
// highlight, in the focus ring's gold, and clear of the pin's number so the number stays seen.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "desktop/headless.h"
#include "desktop/renderer.h"
#include "offline_fixture.h"
#include "platform/focus.h"
#include "platform/pointer.h"
#include "screens/keys.h"
#include "screens/match_screen_kit.h"

namespace pawnrise::testing {
namespace {

struct RingedPin : OfflineMatch {};

TEST_F(RingedPin, TheRingIsRoundInGoldAndLeavesThePinsNumberAsItWas) {
  std::string error;
  auto window = desktop::HeadlessWindow::open(540, 960, error);
  ASSERT_TRUE(window) << error;
  desktop::Renderer renderer(window->renderer(), desktop::Renderer::Keep::Nothing);
  start(4);
  roll(6);
  roll(3);  // the six is played first: every pin in the yard may enter
  Focus focus;
  ASSERT_TRUE(keys::cycle_pin(app, focus, +1));
  GameObject& ringed = pin(Colour::Blue, 1).object();
  ASSERT_EQ(focus.current(app), &ringed);
  GameObject* number = ringed.find_child(screens::match_kit::kPinNumber);
  ASSERT_TRUE(number && number->active_in_hierarchy());

  renderer.draw(app);
  const Picture without = window->read_pixels();
  renderer.set_focus(&focus);
  renderer.draw(app);
  const Picture with = window->read_pixels();

  const desktop::Letterbox& box = renderer.letterbox();
  const WorldPlacement p = ringed.world();
  const float cx = box.px(p.x), cy = box.py(p.y);
  const WorldPlacement n = number->world();
  const float nx = box.px(n.x), ny = box.py(n.y);
  const float n_half = std::fabs(number->transform().width * n.sx) / 2 * box.scale;
  const float pin_half = std::fabs(ringed.transform().width * p.sx) / 2 * box.scale;

  int changed = 0, on_number = 0, not_gold = 0;
  float nearest = 1e9f, farthest = 0;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * with.width + x) * 4;
      bool apart = false;
      for (int k = 0; k < 3; ++k)
        if (std::abs(int(with.rgba[i + k]) - int(without.rgba[i + k])) > 24) apart = true;
      if (!apart) continue;
      ++changed;
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      nearest = std::min(nearest, d);
      farthest = std::max(farthest, d);
      if (std::hypot(x + 0.5f - nx, y + 0.5f - ny) < n_half) ++on_number;  // the round badge
      // Gold: much red, some green, little blue (the ring's soft edges blend with the board).
      if (with.rgba[i] < 200 || with.rgba[i + 1] < 120 || with.rgba[i + 2] > 90) ++not_gold;
    }
  ASSERT_GT(changed, 100) << "no ring is drawn";
  EXPECT_EQ(on_number, 0) << "the ring covers the pin's number";
  // Every pixel the ring changed lies in one thin band round the pin's centre, outside the pin.
  EXPECT_GT(nearest, pin_half);
  EXPECT_LT(farthest - nearest, 10 * box.scale + 4) << "the ring is not round";
  EXPECT_LT(not_gold, changed / 4) << "the ring is not gold";
}

}  // namespace
}  // namespace pawnrise::testing

#endif
