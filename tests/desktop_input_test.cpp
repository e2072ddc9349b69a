#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/ad_overlay.h"
#include "desktop/input.h"
#include "offline_fixture.h"
#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

using desktop::Letterbox;

struct DesktopInput : OfflineMatch {
  // A window wider than the phone: the canvas sits between bars, so clicks must be mapped.
  Letterbox box = Letterbox::fit(1600, 900);

  void click(GameObject& o) {
    WorldPlacement w = o.world();
    desktop::tap_pixel(app, box, box.px(w.x), box.py(w.y));
    frames(1);
  }
  void settle() { wait(rules::kSpinTime + 2 * kFrame); }
  GameObject& pause_panel() { return *app.find_behaviour<rules::GamePanelsManager>()->Quit_panel; }
};

TEST_F(DesktopInput, AClickOnTheDieInALetterboxedWindowRollsIt) {
  start(4);
  dice().SpecificNumberShow(4);
  click(die());
  settle();
  EXPECT_EQ(record(), "400");
}

TEST_F(DesktopInput, AShownPanelOverTheBoardKeepsClicksAndTheSpaceKeyFromTheDie) {
  start(4);
  dice().SpecificNumberShow(4);
  pause_panel().set_active(true);
  click(die());
  EXPECT_TRUE(desktop::tap_die(app));  // the die is released, but the finger lands on the panel
  frames(1);
  settle();
  EXPECT_EQ(record(), "000");

  pause_panel().set_active(false);
  EXPECT_TRUE(desktop::tap_die(app));
  frames(1);
  settle();
  EXPECT_EQ(record(), "400");
  EXPECT_FALSE(desktop::tap_die(app)) << "a locked die has nothing to roll";
}

TEST_F(DesktopInput, NumberKeysTapOnlyPinsThatTheirHighlightOffers) {
  start(4);
  EXPECT_FALSE(desktop::tap_pin(app, 1)) << "nothing is offered before a roll";
  roll(6);
  roll(3);  // the six is played first: every pin in the yard may enter
  ASSERT_TRUE(highlighted(Colour::Blue, 2));
  EXPECT_FALSE(desktop::tap_pin(app, 5));
  EXPECT_TRUE(desktop::tap_pin(app, 2));
  frames(1);
  wait(1);
  EXPECT_FALSE(pin(Colour::Blue, 2).PinAtHome);
  EXPECT_TRUE(pin(Colour::Blue, 1).PinAtHome);
}

TEST_F(DesktopInput, AnInterstitialKeepsEveryTapUntilItsCloseButtonIsClicked) {
  start(4);
  dice().SpecificNumberShow(4);
  AdsManager2022& ads = *AdsManager2022::instance();
  ads.Call_Interstitial_Splash_All();
  frames(1);
  ASSERT_TRUE(ads.interstitial_showing());
  click(die());
  EXPECT_FALSE(desktop::tap_die(app));
  settle();
  EXPECT_EQ(record(), "000");

  wait(AdsManager2022::kCloseButtonAfter);
  std::optional<desktop::CanvasRect> close = desktop::ad_layout(ads).close;
  ASSERT_TRUE(close);
  desktop::tap_pixel(app, box, box.px(close->cx), box.py(close->cy));
  frames(1);
  EXPECT_FALSE(ads.interstitial_showing());
  click(die());
  settle();
  EXPECT_EQ(record(), "400");
}

TEST_F(DesktopInput, ABannerKeepsTheTapsThatLandOnIt) {
  start(4);
  AdsManager2022& ads = *AdsManager2022::instance();
  ads.Call_Rectangle_All("BOTTOM");
  frames(1);
  std::vector<desktop::AdLayout::Banner> banners = desktop::ad_layout(ads).banners;
  ASSERT_FALSE(banners.empty());
  const desktop::CanvasRect r = banners.front().rect;
  EXPECT_TRUE(desktop::ad_takes_tap(app, r.cx, r.cy));
  EXPECT_TRUE(desktop::overlay_covers(app, r.cx, r.cy, nullptr)) << "no drag starts under it";
  EXPECT_FALSE(desktop::ad_takes_tap(app, r.cx, r.cy + r.h));
  ads.Destroy_All_Banners();
  EXPECT_FALSE(desktop::ad_takes_tap(app, r.cx, r.cy));
}

struct DesktopKeysAgainstTheComputer : ::testing::Test, TwoColourMatch<modes::Computer_Dice> {};

TEST_F(DesktopKeysAgainstTheComputer, SpaceRollsOnlyOnThePlayersOwnTurn) {
  start();
  give_green_the_turn();
  dice().Diceclick = true;  // even a released die is the computer's to roll on its turn
  EXPECT_FALSE(desktop::tap_die(app));
  EXPECT_FALSE(desktop::tap_pin(app, 1));
  dice().give_turn_to(Colour::Blue);
  frames(1);
  EXPECT_TRUE(desktop::tap_die(app));
}

TEST(DesktopTray, ADueNotificationShowsAsACardThenABellAndATapOnEitherOpensTheApp) {
  for (double later : {0.0, desktop::Tray::kHeadsUpSeconds + 1}) {
    App app;
    app.device().post({"Pawnrise", "Your semi final is ready", "smallicon", "largeicon", 0, "c"});
    app.frame(0.1);
    ASSERT_EQ(app.device().displayed().size(), 1u);
    desktop::Tray tray;
    tray.update(app.device(), 0);
    tray.update(app.device(), later);
    desktop::Tray::Layout l = tray.layout(app.device());
    std::optional<desktop::CanvasRect> target = later > 0 ? l.bell : l.card;
    ASSERT_TRUE(target) << "after " << later << " s";
    EXPECT_EQ(static_cast<bool>(l.card), later == 0);
    Letterbox box = Letterbox::fit(720, 1280);
    desktop::tap_pixel(app, box, box.px(target->cx), box.py(target->cy), &tray);
    ASSERT_TRUE(app.device().opened_from());
    EXPECT_EQ(app.device().opened_from()->text, "Your semi final is ready");
    EXPECT_TRUE(app.device().displayed().empty());
    EXPECT_FALSE(tray.layout(app.device()).card || tray.layout(app.device()).bell);
  }
}

GameObject& sized(GameObject& o, float x, float y, float w, float h) {
  o.transform() = Transform{x, y, 0, 1, 1, 0, w, h};
  return o;
}

TEST(DesktopControls, ASliderFollowsThePointerWhileDraggedUnlessAPanelCoversIt) {
  App app;
  GameObject& menu = app.create_root("Menu");
  Slider& volume = sized(menu.add_child("Volume"), 100, 0, 400, 40).add<Slider>();
  std::vector<float> heard;
  volume.on_change.push_back([&](float v) { heard.push_back(v); });
  desktop::Pointer pointer;
  ASSERT_TRUE(pointer.press(app, 100 + 100, 0));  // three quarters along
  EXPECT_FLOAT_EQ(volume.value, 0.75f);
  pointer.move(-500);  // past the left end
  EXPECT_FLOAT_EQ(volume.value, 0);
  EXPECT_TRUE(pointer.release());
  pointer.move(300);  // no longer dragged
  EXPECT_FLOAT_EQ(volume.value, 0);
  EXPECT_EQ(heard, (std::vector<float>{0.75f, 0}));

  GameObject& panel = sized(app.create_root("Panel"), 0, 0, 1080, 1920);
  panel.add<Image>().blocks_taps = true;
  EXPECT_FALSE(pointer.press(app, 100, 0));
  EXPECT_FALSE(pointer.release());
  EXPECT_FLOAT_EQ(volume.value, 0);
}

TEST(DesktopControls, AFieldTakesTypingUntilEnterOrATapElsewhereEndsTheEdit) {
  App app;
  GameObject& menu = app.create_root("Menu");
  InputField& name = sized(menu.add_child("Name"), 0, 300, 600, 100).add<InputField>();
  name.character_limit = 6;
  std::vector<std::string> ended;
  name.on_end_edit.push_back([&](const std::string& t) { ended.push_back(t); });
  desktop::Pointer pointer;
  pointer.type("ignored");  // nothing has focus yet
  ASSERT_TRUE(pointer.press(app, 0, 300));
  ASSERT_EQ(pointer.editing(), &name);
  pointer.type("Zoë");
  pointer.erase();  // one letter, however many bytes it takes
  pointer.type("e");
  pointer.type(" Marie");  // would pass the limit of six
  pointer.type(" M");
  EXPECT_EQ(name.text, "Zoe M");
  pointer.end_edit();
  EXPECT_EQ(pointer.editing(), nullptr);
  EXPECT_FALSE(pointer.press(app, 0, -500));  // elsewhere: no second end of edit
  ASSERT_TRUE(pointer.press(app, 0, 300));
  pointer.erase();
  EXPECT_FALSE(pointer.press(app, 0, -500));
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoe M", "Zoe "}));
}

}  // namespace
}  // namespace pawnrise::testing
