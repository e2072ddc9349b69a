/*
 * Sends mouse, key and wheel input through the desktop layer and checks what reaches the game. The
 * match tests turn an object's canvas position into window pixels through a Letterbox, tap there,
 * run frames and read the roll from the record, which stays "000" while no roll has counted.
 * Panels, adverts and the tray are laid out too, to see which taps they keep. The control tests
 * need no match: each builds a bare App with a few sized objects and drives one Pointer, which
 * carries the drag, the edit, the selection and the held button from one call to the next.
 */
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

  // Goes from canvas to window pixels with the same box that tap_pixel is given, so a tap lands on
  // the object's centre only if the two mappings agree. The frame afterwards lets the game act on
  // the tap.
  void click(GameObject& o) {
    WorldPlacement w = o.world();
    desktop::tap_pixel(app, box, box.px(w.x), box.py(w.y));
    frames(1);
  }
  // A roll enters the record only once the die has spun, so this waits the whole spin and two
  // frames more. The tests that expect "000" wait as long, or they would pass merely by looking
  // too early.
  void settle() { wait(rules::kSpinTime + 2 * kFrame); }
  // The manager is dereferenced unchecked, so call this only after start() has brought up the
  // match.
  GameObject& pause_panel() { return *app.find_behaviour<rules::GamePanelsManager>()->Quit_panel; }
};

TEST_F(DesktopInput, AClickOnTheDieInALetterboxedWindowRollsIt) {
  start(4);
  // Fixes the coming roll at four, so the record can be compared with an exact text.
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

  // The same die rolls once the panel is gone, which shows that the panel stopped the taps and not
  // the state of the die.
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
  // Only the pin whose number was pressed leaves the yard, though the six offered the others too.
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
  // Unlike under a panel, where tap_die reports true and the tap is then lost, an interstitial
  // makes it report false at once.
  EXPECT_FALSE(desktop::tap_die(app));
  settle();
  EXPECT_EQ(record(), "000");

  // The close button is missing from the layout until this much time has passed, which is why
  // close is an optional and is asserted before use.
  wait(AdsManager2022::kCloseButtonAfter);
  std::optional<desktop::CanvasRect> close = desktop::ad_layout(ads).close;
  ASSERT_TRUE(close);
  desktop::tap_pixel(app, box, box.px(close->cx), box.py(close->cy));
  frames(1);
  EXPECT_FALSE(ads.interstitial_showing());
  // The die still holds its four from before the advert, so a single click is enough to record it.
  click(die());
  settle();
  EXPECT_EQ(record(), "400");
}

TEST_F(DesktopInput, ABannerKeepsTheTapsThatLandOnIt) {
  start(4);
  AdsManager2022& ads = *AdsManager2022::instance();
  ads.Call_Rectangle_All("BOTTOM");
  frames(1);
  const desktop::AdLayout::Banners banners = desktop::ad_layout(ads).banners;
  ASSERT_FALSE(banners.empty());
  const desktop::CanvasRect r = banners.front().rect;
  EXPECT_TRUE(desktop::ad_takes_tap(app, r.cx, r.cy));
  EXPECT_TRUE(desktop::overlay_covers(app, r.cx, r.cy, nullptr)) << "no drag starts under it";
  // cy is the rectangle's centre, so a whole height away from it is half a height past the edge.
  EXPECT_FALSE(desktop::ad_takes_tap(app, r.cx, r.cy + r.h));
  // No frame runs between this and the next check: the banner must stop taking taps at once.
  ads.Destroy_All_Banners();
  EXPECT_FALSE(desktop::ad_takes_tap(app, r.cx, r.cy));
}

TEST_F(DesktopInput, TheMouseLightsAButtonUnderItButNothingOnTheBarsOrUnderABanner) {
  start(4);
  wait(6);
  Focus focus;
  // Moves the mouse over an object's centre without pressing; focus then tells what is lit.
  auto hover = [&](const GameObject& o) {
    const WorldPlacement w = o.world();
    desktop::hover_pixel(app, box, focus, box.px(w.x), box.py(w.y));
  };
  GameObject& pause = *app.find_any("PauseButton");
  GameObject& record_button = *app.find_any("Trigger_1to6");
  hover(record_button);
  EXPECT_EQ(focus.hovered(app), &record_button);
  // Half of box.left is the middle of the left bar. The height is the pause button's own, so only
  // the sideways position keeps the mouse off the canvas.
  desktop::hover_pixel(app, box, focus, box.left / 2, box.py(pause.world().y));
  EXPECT_EQ(focus.hovered(app), nullptr) << "on the bar beside the canvas";
  // A rectangle at the top lies over the record's button, not over the pause button.
  AdsManager2022& ads = *AdsManager2022::instance();
  ads.Call_Rectangle_All("TOP");
  frames(1);
  const desktop::AdLayout::Banners banners = desktop::ad_layout(ads).banners;
  ASSERT_FALSE(banners.empty());
  // These two asserts pin down the layout first. Should the banner or a button move, the test
  // stops here instead of passing or failing for the wrong reason.
  ASSERT_TRUE(banners.front().rect.contains(record_button.world().x, record_button.world().y));
  ASSERT_FALSE(banners.front().rect.contains(pause.world().x, pause.world().y));
  hover(record_button);
  EXPECT_EQ(focus.hovered(app), nullptr);
  hover(pause);
  EXPECT_EQ(focus.hovered(app), &pause);
}

TEST(DesktopWheel, ANotchTowardsThePlayerCountsPositiveWhicheverWayTheSystemTurnsIt) {
  struct Case {
    int sdl_y;
    bool flipped;
    int notches;
  };
  // SDL counts a notch away from the player as positive, so an unflipped value changes sign: -2
  // gives 2. A system that flips the direction has already turned it, so -3 stays -3.
  const Case cases[] = {
      {1, false, -1}, {-2, false, 2}, {1, true, 1}, {-3, true, -3}, {0, false, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(desktop::wheel_notches(c.sdl_y, c.flipped), c.notches)
        << c.sdl_y << (c.flipped ? " flipped" : "");
}

// TEST_F needs a fixture derived from ::testing::Test, which is therefore named here beside the
// match helper.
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
  // Runs the whole test twice: with no time passed, when the card is up, and a second past
  // kHeadsUpSeconds, when only the bell is left to tap.
  for (double later : {0.0, desktop::Tray::kHeadsUpSeconds + 1}) {
    App app;
    app.device().post({"Pawnrise", "Your semi final is ready", "smallicon", "largeicon", 0, "c"});
    app.frame(0.1);
    ASSERT_EQ(app.device().displayed().size(), 1u);
    desktop::Tray tray;
    // The first update lets the tray see the notification at time 0; the second moves its clock on
    // to the moment under test.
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

// Places an object by its centre, unrotated and at scale 1, and returns the same object so that a
// component can be added in one expression.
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
  Pointer pointer;
  // The slider is 400 wide around x = 100, so it runs from -100 to 300. A press at 200 is 300
  // along, and 300 / 400 = 0.75.
  ASSERT_TRUE(pointer.press(app, 100 + 100, 0));  // three quarters along
  EXPECT_FLOAT_EQ(volume.value, 0.75f);
  pointer.move(-500, 0);  // past the left end
  EXPECT_FLOAT_EQ(volume.value, 0);
  EXPECT_TRUE(pointer.release(app));
  pointer.move(300, 0);  // no longer dragged
  EXPECT_FLOAT_EQ(volume.value, 0);
  // Two changes only, the press and the clamped drag; the move after the release is not heard.
  EXPECT_EQ(heard, (std::vector<float>{0.75f, 0}));

  GameObject& panel = sized(app.create_root("Panel"), 0, 0, 1080, 1920);
  panel.add<Image>().blocks_taps = true;
  // Had the press reached the slider, x = 100 would have set it to 0.5.
  EXPECT_FALSE(pointer.press(app, 100, 0));
  EXPECT_FALSE(pointer.release(app));
  EXPECT_FLOAT_EQ(volume.value, 0);
}

TEST(DesktopControls, AFieldTakesTypingUntilEnterOrATapElsewhereEndsTheEdit) {
  App app;
  GameObject& menu = app.create_root("Menu");
  InputField& name = sized(menu.add_child("Name"), 0, 300, 600, 100).add<InputField>();
  name.character_limit = 6;
  std::vector<std::string> ended;
  name.on_end_edit.push_back([&](const std::string& t) { ended.push_back(t); });
  Pointer pointer;
  pointer.type("ignored");  // nothing has focus yet
  ASSERT_TRUE(pointer.press(app, 0, 300));
  ASSERT_EQ(pointer.editing(), &name);
  pointer.type("Zoë");
  pointer.erase();  // one letter, however many bytes it takes
  pointer.type("e");
  // Text that does not fit is refused whole, not cut short: three letters and six more make nine.
  // The next two characters bring it to five and are taken.
  pointer.type(" Marie");  // would pass the limit of six
  pointer.type(" M");
  EXPECT_EQ(name.text, "Zoe M");
  pointer.end_edit();
  EXPECT_EQ(pointer.editing(), nullptr);
  EXPECT_FALSE(pointer.press(app, 0, -500));  // elsewhere: no second end of edit
  // Focused again, the field has its text selected: Backspace clears it whole.
  ASSERT_TRUE(pointer.press(app, 0, 300));
  EXPECT_TRUE(pointer.selected());
  pointer.erase();
  EXPECT_FALSE(pointer.press(app, 0, -500));
  // One entry for each edit: the first ended by end_edit(), the second by the tap elsewhere.
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoe M", ""}));
}

// What the keys do to a field that starts with a text, from the tap that focuses it.
TEST(DesktopControls, AFocusedFieldHasItsTextSelectedSoTheFirstKeyReplacesIt) {
  enum Key { Type, Erase, Caret, TapAgain };
  struct Step {
    Key key;
    std::string text = "";
  };
  struct Case {
    const char* what;
    std::string start;
    std::vector<Step> keys;
    std::string expected;
    // True only where the last key was refused, since a refused key must leave the selection as it
    // was.
    bool still_selected = false;
  };
  const std::vector<Case> cases = {
      {"a letter replaces the whole text", "Guest4821", {{Type, "A"}}, "A"},
      {"only the first key replaces", "Guest4821", {{Type, "A"}, {Type, "n"}}, "An"},
      {"Backspace clears it", "Guest4821", {{Erase}}, ""},
      {"a caret key keeps the text", "Guest4821", {{Caret}, {Type, "A"}}, "Guest4821A"},
      {"a second tap keeps the text", "Guest4821", {{TapAgain}, {Erase}}, "Guest482"},
      {"an empty field has nothing to select", "", {{Type, "A"}, {Type, "b"}}, "Ab"},
      {"a replacement over the limit is refused, selection kept",
       "Guest4821",
       {{Type, "ABCDEFGHIJK"}},
       "Guest4821",
       true},
      {"then a key within it replaces", "Guest4821", {{Type, "ABCDEFGHIJK"}, {Type, "Zoë"}}, "Zoë"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App app;
    GameObject& menu = app.create_root("Menu");
    InputField& name = sized(menu.add_child("Name"), 0, 300, 600, 100).add<InputField>();
    // Ten lets "Guest4821" take exactly one more letter after a caret key, while the eleven
    // letters of "ABCDEFGHIJK" are too many even as a replacement.
    name.character_limit = 10;
    name.text = c.start;
    std::vector<std::string> ended;
    name.on_end_edit.push_back([&](const std::string& t) { ended.push_back(t); });
    Pointer pointer;
    ASSERT_TRUE(pointer.press(app, 0, 300));
    EXPECT_EQ(pointer.selected(), !c.start.empty());
    for (const Step& s : c.keys) {
      if (s.key == Type) pointer.type(s.text);
      if (s.key == Erase) pointer.erase();
      if (s.key == Caret) pointer.drop_selection();
      if (s.key == TapAgain) {
        EXPECT_TRUE(pointer.press(app, 0, 300));
      }
    }
    EXPECT_EQ(name.text, c.expected);
    EXPECT_EQ(pointer.selected(), c.still_selected);
    pointer.end_edit();
    EXPECT_FALSE(pointer.selected());
    // The edit ends once, with the final text; neither a second tap on the field nor a refused key
    // ends it early.
    EXPECT_EQ(ended, (std::vector<std::string>{c.expected}));
  }
}

// A button under the finger is drawn pressed; let go, it pops back within a short moment.
TEST(DesktopControls, AHeldButtonLooksPressedAndPopsBackWhenLetGo) {
  App app;
  GameObject& menu = sized(app.create_root("Menu"), 0, 0, 1080, 1920);
  GameObject& play = sized(menu.add_child("Play"), 0, -140, 600, 200);
  play.add<Button>();
  GameObject& shut = sized(menu.add_child("Shut"), 0, 400, 300, 100);
  shut.add<Button>().interactable = false;
  const Pointer::Look rest{}, down{Pointer::kPressedScale, Pointer::kPressedShade};
  Pointer pointer;

  EXPECT_FALSE(pointer.press(app, 0, 400));  // a button that cannot be tapped does not sink
  EXPECT_EQ(pointer.held(), nullptr);
  pointer.release(app);
  EXPECT_EQ(pointer.look(shut, app.time().real), rest);

  EXPECT_FALSE(pointer.press(app, 100, -100));  // a tap follows on release
  EXPECT_EQ(pointer.held(), &play);
  EXPECT_EQ(pointer.look(play, app.time().real), down);
  // Only the button itself sinks, not the menu that holds it.
  EXPECT_EQ(pointer.look(menu, app.time().real), rest);
  app.run_for(0.5, 60);  // held as long as the finger stays
  EXPECT_EQ(pointer.look(play, app.time().real), down);
  // Taken before the release with no frame in between, so the moments below count from the instant
  // the button is let go.
  const double up = app.time().real;
  EXPECT_FALSE(pointer.release(app));
  EXPECT_EQ(pointer.held(), nullptr);
  // The pop: from the pressed look past rest and back, over kPopSeconds.
  struct Moment {
    double after;
    float min_scale, max_scale;
  };
  // look() takes the time as an argument, so the pop is sampled without running frames. The scale
  // starts exactly at the pressed one, may overshoot rest by up to 0.02, and is exactly 1 once
  // kPopSeconds have passed.
  const Moment pop[] = {{0, down.scale, down.scale},
                        {0.04, down.scale + 0.02f, 1.02f},
                        {0.08, 0.99f, 1.02f},
                        {Pointer::kPopSeconds + 0.001, 1, 1}};
  // Carries the last shade from moment to moment: unlike the scale, it may never step back towards
  // the pressed look.
  float shade = down.shade;
  for (const Moment& m : pop) {
    SCOPED_TRACE(m.after);
    const Pointer::Look l = pointer.look(play, up + m.after);
    EXPECT_GE(l.scale, m.min_scale);
    EXPECT_LE(l.scale, m.max_scale);
    EXPECT_GE(l.shade, shade);
    shade = l.shade;
  }
  EXPECT_EQ(pointer.look(play, up + 1), rest);

  // A finger that slides off lets the button go at once, with no pop.
  app.run_for(0.5, 60);
  EXPECT_FALSE(pointer.press(app, 0, -140));
  // The button spans y from -240 to -40, so 500 is well off it.
  pointer.move(0, 500);
  EXPECT_EQ(pointer.held(), nullptr);
  pointer.release(app);
  EXPECT_EQ(pointer.look(play, app.time().real), rest);

  // Under an open panel the finger reaches the panel, not the button.
  GameObject& panel = sized(app.create_root("Panel"), 0, 0, 1080, 1920);
  panel.add<Image>().blocks_taps = true;
  EXPECT_FALSE(pointer.press(app, 0, -140));
  EXPECT_EQ(pointer.held(), nullptr);
}

}  // namespace
}  // namespace pawnrise::testing
