// Panels whose content slides or grows keep it inside their frame: the check used below finds a
// stray in a small fixture, and the city carousel stays within its clip at every city and on the
// way between them, with an arrow only where there is a city to go to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clip_test_support.h"
#include "menu_fixture.h"
#include "tournament/cities.h"

namespace pawnrise {
namespace {

using clip_test::strays;
using Names = std::vector<std::string>;

GameObject& placed(GameObject& parent, std::string name, float x, float y, float w, float h) {
  GameObject& o = parent.add_child(std::move(name));
  o.transform() = Transform{x, y, 0, 1, 1, 0, w, h};
  return o;
}

TEST(PanelClips, TheCheckFindsWhatRunsOverTheEdgeAndTapsStopThere) {
  App app;
  GameObject& root = placed(app.create_root("Canvas"), "Panel", 0, 0, 400, 400);
  root.add<ClipRect>();
  placed(root, "Inside", 0, 0, 380, 380).add<Image>();
  GameObject& over = placed(root, "Over", 150, 0, 200, 100);  // reaches x = 250
  over.add<Image>();
  int clicks = 0;
  over.add<Button>().on_click.push_back([&] { ++clicks; });
  placed(over, "Caption", 0, 0, 80, 40).add<Text>("");  // empty: draws nothing
  GameObject& hidden = placed(root, "Hidden", 400, 0, 100, 100);
  hidden.add<Image>();
  hidden.set_active(false);
  placed(root, "Clear", -400, 0, 100, 100).add<Image>().color.a = 0;
  GameObject& scaled = placed(root, "Grown", 0, 150, 100, 100);  // 1.2 times reaches 210
  scaled.add<Image>();
  scaled.transform().sx = scaled.transform().sy = 1.2f;
  placed(scaled, "Label", 0, 0, 100, 40).add<Text>("x");  // 1.2 times 40 wide stays inside
  app.frame(1.0 / 60);

  EXPECT_EQ(strays(root), (Names{"Over", "Grown"}));
  // A finger on the part past the edge reaches nothing; on the part inside, the button.
  EXPECT_EQ(app.target_at(230, 0), nullptr);
  EXPECT_EQ(app.target_at(180, 0), &over);
  app.tap_at(230, 0);
  app.frame(1.0 / 60);
  EXPECT_EQ(clicks, 0);
  app.tap_at(180, 0);
  app.frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);
}

struct Cities : menu_test::MenuGame {
  Cities() {
    prefs().set_text(keys::StartGame, "nothing");
    prefs().set_int(keys::isLogin, 1);
    prefs().set_float(keys::Coins, 1000);
    screen("MainMenu");
    frontend::LevelManager& lm = menu();
    lm.Tournament_1V1_Players();
    lm.Select_Tournament_Mode("LiveTour");
    lm.OpenTournamentMode_Panel();
    lm.OpenCity_Panel("NumberOfPlayers_16");
    wait(1);
  }
  GameObject& carousel() { return object("Cities_Carousel"); }
  Slider& swipe() { return object("Cities_Swipe").need<Slider>(); }
  // The card drawn over the others.
  std::string front() {
    GameObject* strip = carousel().find_child("Strip");
    return strip->child(strip->child_count() - 1)->name();
  }
};

TEST(PanelClips, TheCityCarouselStaysInsideItsFrameAtEveryCityAndBetween) {
  Cities g;
  EXPECT_TRUE(g.carousel().get<ClipRect>());
  // Out to the last city one step at a time, back to the first in one swipe, then to the middle.
  std::vector<int> stops = {1, 2, 3, 4, 5, 0, 2};
  for (int to : stops) {
    SCOPED_TRACE("swiped to " + std::to_string(to));
    g.swipe().set_value(static_cast<float>(to));
    for (int f = 0; f < 40; ++f) {
      g.frame();
      const Names out = strays(g.carousel());
      ASSERT_TRUE(out.empty()) << "frame " << f << ": " << out.front();
    }
    g.wait(0.5);
    EXPECT_EQ(strays(g.carousel()), Names{});
    EXPECT_EQ(g.front(), tournament::kCityNames[static_cast<std::size_t>(to)].carousel);
    EXPECT_EQ(g.MenuGame::shown("Prev"), to > 0);
    EXPECT_EQ(g.MenuGame::shown("Next"), to < 5);
    // The middle card and its neighbours show; the rest wait out of sight.
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(g.object(std::string(tournament::kCityNames[static_cast<std::size_t>(i)].carousel))
                    .active_self(),
                std::abs(i - to) <= 1)
          << i;
  }
}

TEST(PanelClips, TheArrowsStepOneCityAndTheMiddleCardIsTheOneAButtonTapReaches) {
  Cities g;
  g.tap("Next");
  g.wait(1);
  EXPECT_EQ(g.swipe().value, 1);
  EXPECT_EQ(g.front(), "Paris");
  // The middle of the carousel is Paris's card, over its neighbours.
  const GameObject& c = g.carousel();
  EXPECT_EQ(g.app->target_at(c.world().x, c.world().y), &g.object("Paris"));
  g.tap("Prev");
  g.wait(1);
  EXPECT_EQ(g.swipe().value, 0);
  EXPECT_EQ(g.front(), "London");
}

}  // namespace
}  // namespace pawnrise
