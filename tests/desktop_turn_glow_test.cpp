#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "desktop/headless.h"
#include "desktop/input.h"
#include "desktop/renderer.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

// The glow on the yard of the colour whose turn it is must show on every turn, not only the
// first round's: the rules clear the other colours' glow pictures at every hand-over.

namespace pawnrise {
namespace {

constexpr double kFrame = 1.0 / 60;

int pixels_apart(const Picture& a, const Picture& b) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    for (std::size_t k = 0; k < 3; ++k)
      if (std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])) > 24) {
        ++n;
        break;
      }
  return n;
}

TEST(TurnGlow, EachColoursYardGlowsOnItsTurnAfterAWholeRound) {
  std::string error;
  auto window = desktop::HeadlessWindow::open(270, 480, error);
  ASSERT_TRUE(window) << error;
  desktop::Renderer renderer(window->renderer(), desktop::Renderer::Keep::Nothing);
  App app;
  rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::RedPlayerEnable =
      rules::PlayerSelection::GreenPlayerEnable = rules::PlayerSelection::YellowPlayerEnable = true;
  rules::Dice2D_Rotation::specificNumber = 0;
  app.prefs().set_text(keys::Rule, "Classic");
  ASSERT_TRUE(app.load_screen_now("OffLine_GP"));
  auto* dice = app.find_behaviour<rules::Dice2D_Rotation>();
  ASSERT_NE(dice, nullptr);

  // Play until every colour had a turn and it came round to each again.
  std::set<std::string> had, again;
  std::string last;
  for (int i = 0; i < 6000 && again.size() < 4 && !rules::Dice2D_Rotation::GameWin; ++i) {
    if (!desktop::tap_die(app))
      for (int n = 1; n <= 4 && !desktop::tap_pin(app, n); ++n) {
      }
    app.frame(kFrame);
    const std::string now = dice->CurrentColor;
    if (now == last) continue;
    last = now;
    if (had.size() == 4) {
      again.insert(now);
      // The glow drawn, then the same frame without it: the yard must look different.
      GameObject* glow = app.find_any(now + "_ColorIndicator");
      ASSERT_NE(glow, nullptr) << now;
      renderer.draw(app);
      const Picture with = window->read_pixels();
      glow->set_active(false);
      renderer.draw(app);
      const Picture without = window->read_pixels();
      glow->set_active(true);
      EXPECT_GT(pixels_apart(with, without), 200) << now << "'s yard shows no glow on its turn";
    }
    had.insert(now);
  }
  EXPECT_EQ(again.size(), 4u);
}

}  // namespace
}  // namespace pawnrise

#endif
