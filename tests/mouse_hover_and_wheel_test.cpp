// The mouse without a button down: what it rests on is lit in the focus's ring, and its wheel
// turns the city carousel and scrolls a list that outgrows its box.

#include <gtest/gtest.h>

#include <string>

#include "frontend/facebook_login.h"
#include "frontend/level_manager.h"
#include "menu_fixture.h"
#include "offline_fixture.h"
#include "platform/focus.h"
#include "platform/pointer.h"
#include "platform/social_account.h"
#include "screens/keys.h"

namespace pawnrise::testing {
namespace {

struct MouseOnMenu : menu_test::MenuGame {
  Focus focus;
  Pointer pointer;
  MouseOnMenu() {
    prefs().set_text(pawnrise::keys::StartGame, "nothing");
    prefs().set_int(pawnrise::keys::isLogin, 1);
    prefs().set_int(pawnrise::keys::UserAgreement, 1);
    prefs().set_float(pawnrise::keys::Coins, 1000);
    app->device().override_network(true);
    screen("MainMenu");
    wait(0.5);
  }
  // The mouse moved to rest on the named object's centre, or on a canvas point.
  void hover(const std::string& name) {
    const WorldPlacement w = object(name).world();
    hover(w.x, w.y);
  }
  void hover(float x, float y) {
    mouse_x = x;
    mouse_y = y;
    focus.hover(x, y);
    frame();
  }
  bool wheel(int notches) {
    const bool moved = keys::turn_wheel(*app, mouse_x, mouse_y, notches);
    frame();
    return moved;
  }
  std::string lit() {
    GameObject* o = focus.hovered(*app);
    return o ? o->name() : "none";
  }
  float mouse_x = 0, mouse_y = 0;
};

TEST(MouseHover, TheMouseLightsTheButtonItRestsOnAndLeavesTheKeysFocusAlone) {
  MouseOnMenu g;
  keys::press_key(*g.app, g.pointer, g.focus, keys::Key::Tab);
  GameObject* keys_focus = g.focus.current(*g.app);
  ASSERT_NE(keys_focus, nullptr);
  g.hover("Settings_Btn");
  EXPECT_EQ(g.lit(), "Settings_Btn");
  EXPECT_EQ(g.focus.current(*g.app), keys_focus) << "Enter still goes where the keys left it";
  // Off every control the light goes; over a text or picture nothing is lit.
  g.hover(-530, -20);
  EXPECT_EQ(g.lit(), "none");
  g.hover("Settings_Btn");
  g.focus.end_hover();
  EXPECT_EQ(g.lit(), "none") << "the mouse left the window";
  // A panel opened under the resting mouse puts its light out: the button is out of reach.
  g.hover("Shop_Btn");
  ASSERT_EQ(g.lit(), "Shop_Btn");
  g.tap("Settings_Btn");
  g.wait(1);
  ASSERT_TRUE(g.shown("SettingPanel_MainMenu"));
  EXPECT_NE(g.lit(), "Shop_Btn");
}

TEST(MouseHover, ACardThatSlidesUnderTheRestingMouseIsLit) {
  MouseOnMenu g;
  frontend::LevelManager& lm = g.menu();
  lm.Tournament_1V1_Players();
  lm.Select_Tournament_Mode("LiveTour");
  lm.OpenTournamentMode_Panel();
  lm.OpenCity_Panel("NumberOfPlayers_4");
  g.wait(1);
  g.hover("Cities_Carousel");
  EXPECT_EQ(g.lit(), "London");
  for (const char* city : {"Paris", "NewYork"}) {
    g.wheel(1);
    g.wait(1);  // the cards slide to their places
    EXPECT_EQ(g.lit(), city);
  }
}

struct MouseOnMatch : OfflineMatch {
  Focus focus;
  Pointer pointer;
};

TEST_F(MouseOnMatch, SpaceRollsWithTheMouseRestingOnAButton) {
  start(4);
  wait(6);
  const WorldPlacement w = app.find_any("PauseButton")->world();
  focus.hover(w.x, w.y);
  ASSERT_NE(focus.hovered(app), nullptr);
  dice().SpecificNumberShow(4);
  EXPECT_TRUE(keys::press_key(app, pointer, focus, keys::Key::Space));
  wait(rules::kSpinTime + 2 * kFrame);
  EXPECT_EQ(record(), "400");
  EXPECT_FALSE(app.find_behaviour<rules::GamePanelsManager>()->Quit_panel->active_in_hierarchy());
}

TEST(MouseWheel, TheWheelOverTheCarouselTurnsItACityANotchAndNowhereElse) {
  MouseOnMenu g;
  frontend::LevelManager& lm = g.menu();
  lm.Tournament_1V1_Players();
  lm.Select_Tournament_Mode("LiveTour");
  lm.OpenTournamentMode_Panel();
  lm.OpenCity_Panel("NumberOfPlayers_4");
  g.wait(1);
  const Slider& city = g.object("Cities_Swipe").need<Slider>();
  struct Step {
    const char* over;
    int notches;
    float city;
  };
  const Step steps[] = {{"Cities_Carousel", 2, 2}, {"Cities_Carousel", -1, 1},
                        {"Cities_Carousel", 9, 5}, {"Cities_Carousel", -9, 0},
                        {"Back_Btn", 3, 0},        {"cityCoinText", 3, 0}};
  for (const Step& s : steps) {
    g.hover(s.over);
    g.wheel(s.notches);
    EXPECT_EQ(city.value, s.city) << s.notches << " over " << s.over;
  }
  // Under the coin check's panel the carousel keeps still.
  lm.Check_Coins_Panel_Tournament->set_active(true);
  g.wait(1);
  g.hover("Cities_Carousel");
  EXPECT_FALSE(g.wheel(2));
  EXPECT_EQ(city.value, 0);
}

TEST(MouseWheel, TheFriendsListScrollsToItsLastNameAndBackToItsTop) {
  struct Case {
    int friends;
    int notches;
    float scrolled;  // how far the rows moved up, in canvas units
  };
  // Rows of 56 from 120 above the middle of a box 320 high: the fifth row is the last whole one.
  const Case cases[] = {{3, 4, 0}, {12, 2, 112}, {12, 30, 364}, {12, -30, 0}};
  for (const Case& c : cases) {
    MouseOnMenu g;
    std::string reply = R"({"data":[)";
    for (int i = 0; i < c.friends; ++i)
      reply += (i ? "," : "") + std::string(R"({"name":"Friend )") + std::to_string(i) + "\"}";
    reply += "]}";
    g.app->device().social().identity().friends_json = reply;
    g.app->device().social().set_logged_in(true);
    auto* fb = g.app->find_behaviour<frontend::FacebookLogin>();
    ASSERT_NE(fb, nullptr);
    fb->object().set_active(true);
    fb->GuestLogin();
    g.wait(1);
    fb->GetFriendsPlayingThisGame();
    g.frame();
    ASSERT_EQ(fb->GetFriendsPos->child_count(), c.friends);
    g.hover("FriendsBox");
    if (c.notches < 0) g.wheel(30);
    g.wheel(c.notches);
    EXPECT_FLOAT_EQ(fb->GetFriendsPos->transform().y, c.scrolled)
        << c.friends << " friends, " << c.notches << " notches";
  }
}

}  // namespace
}  // namespace pawnrise::testing
