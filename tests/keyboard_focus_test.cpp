// The keys' focus on the menu and in a match: every shown, interactable control of the open panel
// can be reached with Tab, nothing outside it is, and Enter, Space and the arrows do what a
// finger would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "frontend/level_manager.h"
#include "frontend/sound_settings.h"
#include "menu_fixture.h"
#include "offline_fixture.h"
#include "platform/focus.h"
#include "platform/pointer.h"
#include "rules/game_panels_manager.h"
#include "screens/keys.h"
#include "tournament/group_bracket.h"

namespace pawnrise::testing {
namespace {

using keys::Key;

// Drives key and gamepad presses through the real input entry points and checks where the focus
// lands and what changed in the game. The panel check compares two independent lists: the controls
// found by walking the object tree, and those a Tab walk passes. Each fixture owns one Focus and
// one Pointer that live across presses, so every press acts on the state the previous one left.
// The fixtures' own key helpers step a frame after the press, so that its effects show before the
// next assertion. Screens and preferences are set up in the fixture constructors or by starting a
// match, before any press.
bool lies_below(const GameObject& o, const GameObject& of) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &of) return true;
  return false;
}

// The centre lies inside every ClipRect above the object and on the canvas: a player sees it.
bool seen_by_player(const GameObject& o) {
  // World positions are measured from the middle of the canvas, so the limits are half its width
  // and half its height. A centre exactly on the edge, such as x = 540, still counts as seen.
  const WorldPlacement w = o.world();
  if (std::fabs(w.x) > 540 || std::fabs(w.y) > 960) return false;
  // The climb starts at the parent, so a ClipRect on the object itself does not count against it.
  // One clipping ancestor that excludes the centre is enough to reject it.
  for (const GameObject* p = o.parent(); p; p = p->parent()) {
    if (!p->get<ClipRect>()) continue;
    const WorldPlacement pw = p->world();
    // Half the scaled size is the reach to either side of the clip's centre: a width of 400 at
    // scale 0.5 lets a centre lie up to 100 away. The absolute value keeps the reach positive when
    // a scale is negative.
    if (std::fabs(w.x - pw.x) > std::fabs(p->transform().width * pw.sx) / 2 ||
        std::fabs(w.y - pw.y) > std::fabs(p->transform().height * pw.sy) / 2)
      return false;
  }
  return true;
}

// Every shown, interactable, seen button, slider and field below `root`, by name.
void shown_controls_below(const GameObject& root, std::vector<const GameObject*>& out) {
  // Only the object's own flag is tested, but a hidden object also ends the recursion here, so
  // nothing below it is collected.
  if (!root.active_self()) return;
  bool control = false;
  if (const Button* b = root.get<Button>()) control = b->interactable;
  if (const Slider* s = root.get<Slider>()) control = s->interactable;
  if (const InputField* f = root.get<InputField>()) control = f->interactable;
  // An object that is not listed still has its children visited: a plain container, a disabled
  // button or one scrolled out of view may hold controls that count.
  if (control && seen_by_player(root)) out.push_back(&root);
  for (const auto& c : root.children()) shown_controls_below(*c, out);
}

// Tabs from no focus round the whole order and back to its start, collecting what it passed.
// Fails when the walk does not come round.
std::vector<GameObject*> walk_with_tab(App& app, Focus& focus, Pointer& pointer) {
  // Without this the walk would begin at whatever was focused before, and its list would not start
  // at the beginning of the order.
  focus.clear();
  std::vector<GameObject*> seen_order;
  // The limit ends a walk that falls into a loop without its first control. Such a walk never
  // meets the front of the list again and would otherwise run forever.
  for (int i = 0; i < 200; ++i) {
    keys::press_key(app, pointer, focus, Key::Tab);
    GameObject* o = focus.current(app);
    // With nothing to focus, the first Tab leaves no focus and the list comes back empty, which is
    // what the caller expects of a panel without controls.
    if (!o) return seen_order;
    // Meeting the first control again closes the round. It is not added a second time, so the list
    // holds one full round.
    if (!seen_order.empty() && o == seen_order.front()) return seen_order;
    seen_order.push_back(o);
  }
  ADD_FAILURE() << "the Tab walk did not come round";
  return seen_order;
}

// Every control the open panel shows is reached by Tab, and only those; Shift+Tab walks the same
// order backwards.
void expect_tab_reaches_the_whole_panel(App& app, const GameObject& panel) {
  SCOPED_TRACE(panel.name());
  Focus focus;
  Pointer pointer;
  const std::vector<GameObject*> walk = walk_with_tab(app, focus, pointer);
  std::vector<const GameObject*> wanted;
  shown_controls_below(panel, wanted);
  // An empty panel must still hold the focus back from the screen beneath it, so the walk has to
  // be empty too, rather than go unchecked.
  if (wanted.empty()) {
    EXPECT_TRUE(walk.empty()) << "a panel without controls keeps the focus from the screen";
    return;
  }
  for (const GameObject* w : wanted) {
    // Two buttons laid on one spot, of which the panel's own code shows one at a time (Play or
    // Shop, by the coins), are one place to reach.
    const WorldPlacement at = w->world();
    // Asks which control answers at this one's centre. It is skipped only if another wanted
    // control covers it; if the spot is empty or belongs to something outside the list, the
    // control must still be reached by Tab.
    const GameObject* over = control_at(app, at.x, at.y);
    if (over != w && std::find(wanted.begin(), wanted.end(), over) != wanted.end()) continue;
    EXPECT_NE(std::find(walk.begin(), walk.end(), w), walk.end())
        << w->name() << " cannot be reached with Tab";
  }
  // The loop above finds controls the walk missed; this one finds strays, such as a button of the
  // menu beneath.
  for (const GameObject* o : walk)
    EXPECT_TRUE(lies_below(*o, panel)) << o->name() << " lies outside the open panel";
  focus.clear();
  std::vector<GameObject*> back;
  // From no focus, the first Shift+Tab has to land on the last control. As many presses as the
  // walk is long then cover it once: a walk of A, B, C gives C, B, A, which is reversed before
  // comparing.
  for (std::size_t i = 0; i < walk.size(); ++i) {
    keys::press_key(app, pointer, focus, Key::ShiftTab);
    back.push_back(focus.current(app));
  }
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, walk);
}

struct KeysOnMenu : menu_test::MenuGame {
  Focus focus;
  Pointer pointer;
  KeysOnMenu() {
    // The preferences are stored before the screen loads, so the menu finds them in place when it
    // starts.
    prefs().set_text(pawnrise::keys::StartGame, "nothing");
    prefs().set_int(pawnrise::keys::isLogin, 1);
    prefs().set_int(pawnrise::keys::UserAgreement, 1);
    screen("MainMenu");
    wait(0.5);
  }
  void key(Key k) {
    keys::press_key(*app, pointer, focus, k);
    frame();
  }
  std::string focused() {
    GameObject* o = focus.current(*app);
    return o ? o->name() : "none";
  }
  // Tabs until the named control has the focus; false when the walk never meets it.
  bool tab_to(const std::string& name) {
    // Tab is pressed before the name is compared, so a control that already has the focus is found
    // only after a full round. The limit of 100 ends the search for a name that is not in the
    // order.
    for (int i = 0; i < 100; ++i) {
      key(Key::Tab);
      if (focused() == name) return true;
    }
    return false;
  }
};

TEST(KeyboardFocus, EveryMenuPanelHasEachOfItsControlsReachableAndNothingBeneath) {
  KeysOnMenu g;
  std::vector<GameObject*> panels;
  for (const auto& c : g.object("Canvas").children())
    if (c->get<RaisedWhenShown>()) panels.push_back(c.get());
  ASSERT_GT(panels.size(), 10u);
  // All panels are closed first so that each is examined alone; another one left open could take
  // the focus and spoil the comparison.
  for (GameObject* p : panels) p->set_active(false);
  g.frame();
  int walked = 0;
  for (GameObject* p : panels) {
    p->set_active(true);
    g.wait(1);  // the panel's opening animation ends
    // A panel that mirrors a state of its own (the store's review prompt) closes itself again.
    if (p->active_self()) {
      ++walked;
      expect_tab_reaches_the_whole_panel(*g.app, *p);
    }
    p->set_active(false);
    g.frame();
  }
  // Panels that close themselves are skipped without failing, so the count guards against too many
  // skips: with 12 panels, at least 10 must have been walked.
  EXPECT_GE(walked, static_cast<int>(panels.size()) - 2);
}

TEST(KeyboardFocus, TheMenuReadsTopToBottomThenLeftToRight) {
  KeysOnMenu g;
  // The order is read directly here, without pressing a key, so the test checks the sorting apart
  // from the walking.
  const std::vector<GameObject*> order = Focus::order(*g.app);
  std::vector<std::string> names;
  for (GameObject* o : order) names.push_back(o->name());
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names.front(), "ExitBtn") << "the top-left corner comes first";
  auto at = [&](const std::string& n) {
    return std::find(names.begin(), names.end(), n) - names.begin();
  };
  EXPECT_LT(at("ExitBtn"), at("AddCoinsBtn")) << "one row, left before right";
  EXPECT_LT(at("AddCoinsBtn"), at("Play_Btn"));
  EXPECT_LT(at("Play_Btn"), at("Settings_Btn"));
  EXPECT_LT(at("Settings_Btn"), at("Shop_Btn")) << "the bottom row, left before right";
  // A missing name gives an index equal to the size of the list. Each index above is strictly less
  // than the next, so proving that the last one is in range proves that all of them were found.
  EXPECT_LT(at("Shop_Btn"), static_cast<long>(names.size()));
}

TEST(KeyboardFocus, EnterPressesTheFocusedButtonAndTheFocusMovesIntoThePanelItOpens) {
  KeysOnMenu g;
  ASSERT_TRUE(g.tab_to("Settings_Btn"));
  g.key(Key::Enter);
  ASSERT_TRUE(g.shown("SettingPanel_MainMenu"));
  EXPECT_EQ(g.focused(), "none") << "the button beneath the panel is out of reach now";
  g.key(Key::Tab);
  GameObject* first = g.focus.current(*g.app);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(lies_below(*first, g.object("SettingPanel_MainMenu")));
  g.key(Key::Escape);
  EXPECT_FALSE(g.shown("SettingPanel_MainMenu")) << "Escape stays Back";
}

TEST(KeyboardFocus, ArrowsMoveAFocusedSliderAndSpaceTapsLikeEnter) {
  KeysOnMenu g;
  ASSERT_TRUE(g.tab_to("Settings_Btn"));
  g.key(Key::Space);
  ASSERT_TRUE(g.shown("SettingPanel_MainMenu"));
  ASSERT_TRUE(g.tab_to(std::string(frontend::kSoundSlider)));
  Slider& s = g.object(std::string(frontend::kSoundSlider)).need<Slider>();
  // A known start makes the step visible: one Left goes from 0.5 to 0.4, and two Rights from there
  // reach 0.6. The comparison allows for float rounding.
  s.set_value(0.5f);
  g.key(Key::Left);
  EXPECT_NEAR(s.value, 0.4f, 1e-4);
  EXPECT_EQ(g.focused(), frontend::kSoundSlider) << "Left moved the slider, not the focus";
  g.key(Key::Right);
  g.key(Key::Right);
  EXPECT_NEAR(s.value, 0.6f, 1e-4);
  // Away from a slider, Right walks on as Tab does.
  ASSERT_TRUE(g.tab_to("Sound_Up"));
  GameObject* before = g.focus.current(*g.app);
  g.key(Key::Right);
  EXPECT_NE(g.focus.current(*g.app), before);
}

TEST(KeyboardFocus, EnterOnAFieldStartsTypingAndEnterAgainEndsIt) {
  KeysOnMenu g;
  ASSERT_TRUE(g.tab_to("EditProfileBtn"));
  g.key(Key::Enter);
  std::string field;
  // The field is looked for by its component instead of its name, and the loop stops at the first
  // one. An empty name after 60 Tabs means that the walk met no field.
  for (int i = 0; i < 60 && field.empty(); ++i) {
    g.key(Key::Tab);
    GameObject* o = g.focus.current(*g.app);
    if (o && o->get<InputField>()) field = o->name();
  }
  ASSERT_FALSE(field.empty()) << "the profile panel offers its name field to the focus";
  g.key(Key::Enter);
  ASSERT_NE(g.pointer.editing(), nullptr);
  EXPECT_EQ(g.pointer.editing_object()->name(), field);
  g.pointer.type("Kim");
  // Enter has two meanings on a field: the first press opened it for typing, and this one must end
  // the typing, not start it anew.
  g.key(Key::Enter);
  EXPECT_EQ(g.pointer.editing(), nullptr);
}

struct MatchKeys : OfflineMatch {
  Focus focus;
  Pointer pointer;
  GameObject& pause_panel() { return *app.find_behaviour<rules::GamePanelsManager>()->Quit_panel; }
  // Passes on whether the press was taken, which lets a test tell a key that did nothing from one
  // that acted. The frame is stepped in both cases.
  bool key(Key k) {
    const bool did = keys::press_key(app, pointer, focus, k);
    frames(1);
    return did;
  }
};

TEST_F(MatchKeys, ThePausePanelWalksItsOwnButtonsOnly) {
  start(4);
  wait(6);  // the cover of the ad asked for at the start has gone
  key(Key::Escape);
  wait(3);  // and the one asked for on pausing
  ASSERT_TRUE(pause_panel().active_in_hierarchy());
  expect_tab_reaches_the_whole_panel(app, pause_panel());
}

TEST_F(MatchKeys, SpaceRollsOnlyWhileNothingIsFocused) {
  start(4);
  // The next throw is fixed at four in advance, so a roll set off by mistake would show in the
  // record as "400" instead of "000".
  dice().SpecificNumberShow(4);
  key(Key::Tab);
  GameObject* focused = focus.current(app);
  ASSERT_NE(focused, nullptr) << "the match screen has buttons to focus";
  key(Key::Space);
  // Waits out the whole spin and two frames more. Checked earlier, the record would still be empty
  // even if the die had been thrown.
  wait(rules::kSpinTime + 2 * kFrame);
  EXPECT_EQ(record(), "000") << "Space went to " << focused->name() << ", not the die";

  // Back closes whatever the button opened.
  for (int i = 0; i < 5 && pause_panel().active_in_hierarchy(); ++i) key(Key::Escape);
  // The loop above presses Escape only while the pause panel is up, because Escape on the bare
  // board opens that panel.
  ASSERT_FALSE(pause_panel().active_in_hierarchy());
  // The Tab above left a button focused, and Space would go to it again. With the focus cleared,
  // the same key has to reach the die.
  focus.clear();
  dice().SpecificNumberShow(4);
  ASSERT_TRUE(key(Key::Space));
  wait(rules::kSpinTime + 2 * kFrame);
  EXPECT_EQ(record(), "400");
}

TEST_F(MatchKeys, NumbersMoveTheirPinsWhateverHasTheFocus) {
  start(4);
  roll(6);
  roll(3);  // the six is played first: every pin in the yard may enter
  ASSERT_TRUE(highlighted(Colour::Blue, 2));
  key(Key::Tab);
  ASSERT_NE(focus.current(app), nullptr);
  EXPECT_TRUE(key(Key::Pin2));
  wait(1);
  EXPECT_FALSE(pin(Colour::Blue, 2).PinAtHome);
  // Pin 1 could have entered on the same six, so its staying home shows that the key chose pin 2
  // and not just the first pin offered.
  EXPECT_TRUE(pin(Colour::Blue, 1).PinAtHome);
}

TEST(KeyboardFocus, AGamepadWalksPressesAndGoesBackAsTheKeysDo) {
  KeysOnMenu g;
  auto pad = [&](keys::PadButton b) {
    keys::press_pad(*g.app, g.pointer, g.focus, b);
    g.frame();
  };
  const std::vector<GameObject*> order = Focus::order(*g.app);
  ASSERT_GE(order.size(), 3u);
  pad(keys::PadButton::Down);
  // The first Down takes the focus from nothing to the first control and the second moves it on,
  // hence index 1 and not 2.
  pad(keys::PadButton::Down);
  EXPECT_EQ(g.focus.current(*g.app), order[1]);
  pad(keys::PadButton::Up);
  EXPECT_EQ(g.focus.current(*g.app), order[0]);
  ASSERT_TRUE(g.tab_to("Settings_Btn"));
  pad(keys::PadButton::A);
  ASSERT_TRUE(g.shown("SettingPanel_MainMenu"));
  pad(keys::PadButton::Start);
  EXPECT_TRUE(g.shown("SettingPanel_MainMenu")) << "Start only pauses a match";
  pad(keys::PadButton::B);
  EXPECT_FALSE(g.shown("SettingPanel_MainMenu"));
}

TEST_F(MatchKeys, StartPausesAndResumesAndAWithNothingFocusedRolls) {
  start(4);
  wait(6);
  keys::press_pad(app, pointer, focus, keys::PadButton::Start);
  wait(3);
  ASSERT_TRUE(pause_panel().active_in_hierarchy());
  keys::press_pad(app, pointer, focus, keys::PadButton::Start);
  frames(1);
  EXPECT_FALSE(pause_panel().active_in_hierarchy());
  // Fixed only after the match has resumed, so the four is waiting for the press of A that
  // follows.
  dice().SpecificNumberShow(4);
  EXPECT_TRUE(keys::press_pad(app, pointer, focus, keys::PadButton::A));
  wait(rules::kSpinTime + 2 * kFrame);
  EXPECT_EQ(record(), "400");
}

TEST_F(MatchKeys, ShoulderButtonsRingTheOfferedPinsInTurnAndAMovesTheRingedOne) {
  start(4);
  auto pad = [&](keys::PadButton b) {
    const bool did = keys::press_pad(app, pointer, focus, b);
    frames(1);
    return did;
  };
  // Gives the number of the blue pin that holds the focus, or 0 when the focus is on none of the
  // four, whether it is empty or on a button.
  auto ringed = [&]() -> int {
    for (int n = 1; n <= 4; ++n)
      if (focus.current(app) == &pin(Colour::Blue, n).object()) return n;
    return 0;
  };
  EXPECT_FALSE(pad(keys::PadButton::RightShoulder)) << "no pin is offered before the roll";
  roll(6);
  roll(3);  // the six is played first: every pin in the yard may enter
  for (int n = 1; n <= 4; ++n) ASSERT_TRUE(highlighted(Colour::Blue, n));
  struct Step {
    keys::PadButton button;
    int ringed;
  };
  // The ring wraps at both ends: from nothing the right shoulder gives 1, then 2; the left gives
  // 1, then wraps to 4; the right wraps back to 1, and the left ends on 4, the pin that A then
  // moves.
  const Step steps[] = {{keys::PadButton::RightShoulder, 1}, {keys::PadButton::RightShoulder, 2},
                        {keys::PadButton::LeftShoulder, 1},  {keys::PadButton::LeftShoulder, 4},
                        {keys::PadButton::RightShoulder, 1}, {keys::PadButton::LeftShoulder, 4}};
  for (const Step& s : steps) {
    EXPECT_TRUE(pad(s.button));
    EXPECT_EQ(ringed(), s.ringed);
  }
  EXPECT_TRUE(pad(keys::PadButton::A));
  wait(1);
  EXPECT_FALSE(pin(Colour::Blue, 4).PinAtHome);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(pin(Colour::Blue, n).PinAtHome);
  // The three is left for the pin that entered, the only one offered now: the ring is back on it.
  ASSERT_TRUE(highlighted(Colour::Blue, 4));
  EXPECT_EQ(ringed(), 4);
  EXPECT_TRUE(pad(keys::PadButton::A));
  // Playing the three uses up the last throw, so the turn passes to Red. The longer wait lets the
  // pin finish its move before the colour is read.
  wait(1.5);
  ASSERT_EQ(dice().CurrentColor, "Red");
  EXPECT_EQ(ringed(), 0);
  dice().SpecificNumberShow(4);
  EXPECT_TRUE(pad(keys::PadButton::A)) << "with no pin ringed, A rolls for the next colour";
  wait(rules::kSpinTime + 2 * kFrame);
  EXPECT_EQ(record(), "400");
}

TEST_F(MatchKeys, APanelOverTheBoardPutsOutTheRingOnAPin) {
  start(4);
  wait(6);
  roll(6);
  roll(3);
  // With nothing ringed yet, the right shoulder starts at pin 1, so the test knows which pin must
  // lose the ring.
  keys::press_pad(app, pointer, focus, keys::PadButton::RightShoulder);
  ASSERT_EQ(focus.current(app), &pin(Colour::Blue, 1).object());
  key(Key::Escape);
  wait(3);
  ASSERT_TRUE(pause_panel().active_in_hierarchy());
  EXPECT_NE(focus.current(app), &pin(Colour::Blue, 1).object());
  // The six is still unplayed and pin 1 could enter, so a press that slipped through to the board
  // would show as the pin leaving home.
  key(Key::Space);
  EXPECT_TRUE(pin(Colour::Blue, 1).PinAtHome) << "Space under the pause panel moved the pin";
}

// The cities panel with the carousel at London.
struct KeysOnCities : KeysOnMenu {
  KeysOnCities() {
    prefs().set_float(pawnrise::keys::Coins, 1000);
    app->device().override_network(true);
    // The base constructor has already loaded the menu, so its manager can be called here. The
    // calls follow a player's path: kind of tournament, mode, mode panel, then the cities for four
    // players.
    frontend::LevelManager& lm = menu();
    lm.Tournament_1V1_Players();
    lm.Select_Tournament_Mode("LiveTour");
    lm.OpenTournamentMode_Panel();
    lm.OpenCity_Panel("NumberOfPlayers_4");
    wait(1);
  }
  // The slider's value is the index of the city in the middle: 0 is London, 1 Paris, and so on up
  // to 5 for Toronto.
  float city() { return object("Cities_Swipe").need<Slider>().value; }
};

TEST(ArrowKeys, LeftAndRightTurnTheCarouselAndAFocusedCardFollowsTheMiddle) {
  KeysOnCities g;
  ASSERT_TRUE(g.shown("CitiesPanel"));
  ASSERT_EQ(g.city(), 0);
  g.key(Key::Right);
  EXPECT_EQ(g.city(), 1) << "with nothing focused the carousel turns";
  EXPECT_EQ(g.focused(), "none");
  // Turns back from 1 to 0, so that London is the middle card again before Tab looks for it.
  g.key(Key::Left);
  ASSERT_TRUE(g.tab_to("London"));
  struct Step {
    Key key;
    float city;
    const char* focused;
  };
  const Step steps[] = {{Key::Right, 1, "Paris"},     {Key::Right, 2, "NewYork"},
                        {Key::Left, 1, "Paris"},      {Key::Right, 2, "NewYork"},
                        {Key::Right, 3, "Singapore"}, {Key::Right, 4, "Tokyo"},
                        {Key::Right, 5, "Toronto"},   {Key::Right, 5, "Toronto"}};
  // Each press turns the carousel by one and the focus moves to the new middle card. The second
  // Right at 5 changes nothing: the row stops at Toronto and does not wrap to London.
  for (const Step& s : steps) {
    g.key(s.key);
    g.wait(0.5);  // the cards slide to their places
    EXPECT_EQ(g.city(), s.city);
    EXPECT_EQ(g.focused(), s.focused);
  }
  // Up and Down still walk the panel, and the arrows turn it from the panel's buttons too.
  g.key(Key::Down);
  EXPECT_NE(g.focused(), "Toronto");
  ASSERT_TRUE(g.tab_to("Back_Btn"));
  // From a button the arrow still turns the carousel, from 5 to 4, but the focus stays where it
  // was; only a focused card follows the middle.
  g.key(Key::Left);
  EXPECT_EQ(g.city(), 4);
  EXPECT_EQ(g.focused(), "Back_Btn");
}

TEST(ArrowKeys, ThePanelOnTopOfTheCarouselKeepsTheArrows) {
  KeysOnCities g;
  frontend::LevelManager& lm = g.menu();
  lm.Check_Coins_Panel_Tournament->set_active(true);
  g.wait(1);
  g.key(Key::Right);
  g.key(Key::Right);
  // Two presses to the right would have brought the carousel to 2 if the arrows had still reached
  // it.
  EXPECT_EQ(g.city(), 0);
  EXPECT_NE(g.focused(), "none") << "the arrows walk the coin check's buttons";
}

TEST(ArrowKeys, TheAvatarGridIsWalkedByRowsAndColumns) {
  KeysOnMenu g;
  ASSERT_TRUE(g.tab_to("EditProfileBtn"));
  g.key(Key::Enter);
  g.wait(1);
  ASSERT_TRUE(g.tab_to("Avatar_0"));
  struct Step {
    Key key;
    const char* focused;
  };
  // Six columns of four rows; past its edges the focus leaves for the controls round it.
  const Step steps[] = {
      {Key::Down, "Avatar_6"},   {Key::Right, "Avatar_7"},    {Key::Down, "Avatar_13"},
      {Key::Left, "Avatar_12"},  {Key::Left, "Avatar_11"},    {Key::Up, "Avatar_5"},
      {Key::Right, "Avatar_6"},  {Key::Up, "Avatar_0"},       {Key::Up, "SaveName_Btn"},
      {Key::Down, "Avatar_0"},   {Key::Left, "SaveName_Btn"}, {Key::Right, "Avatar_0"},
      {Key::Down, "Avatar_6"},   {Key::Down, "Avatar_12"},    {Key::Down, "Avatar_18"},
      {Key::Right, "Avatar_19"}, {Key::Down, "Close"}};
  // Down adds six and Up takes six away, as 0 to 6 or 11 to 5. Left and Right step by one and run
  // on across the ends of rows: Left from 12 gives 11, and Right from 5 gives 6. Every press
  // starts where the last one ended, so the order of the steps matters.
  for (const Step& s : steps) {
    g.key(s.key);
    EXPECT_EQ(g.focused(), s.focused) << "after " << static_cast<int>(s.key);
  }
}

// A 16-player tournament's bracket before its first match: the groups page first.
struct KeysOnBracket : menu_test::MenuGame {
  Focus focus;
  Pointer pointer;
  KeysOnBracket() {
    // The bracket's size, mode and city must be stored before the screen is loaded, since it is
    // opened directly and not through the menu that would choose them.
    prefs().set_text(pawnrise::keys::NumberOfPlayers_InTournament, "NumberOfPlayers_16");
    prefs().set_text(pawnrise::keys::TournamentMode, "LiveTour");
    prefs().set_text(pawnrise::keys::Tournament_WhichCity, "ParisMode");
    screen("Tournament_Menu");
    wait(0.1);
  }
  void key(Key k) {
    keys::press_key(*app, pointer, focus, k);
    frame();
  }
  std::string focused() {
    GameObject* o = focus.current(*app);
    return o ? o->name() : "none";
  }
  std::string page() {
    // Both flags are compared, so a switch that shows one page without hiding the other gets a
    // text that matches neither expected name.
    const bool groups = shown("Groups_Page"), knockout = shown("Knockout_Page");
    return groups && !knockout ? "groups" : knockout && !groups ? "knockout" : "both or neither";
  }
};

TEST(ArrowKeys, LeftAndRightSwitchTheBracketPagesAndATabFocusGoesWithThem) {
  KeysOnBracket g;
  ASSERT_EQ(g.page(), "groups");
  struct Step {
    Key key;
    const char* page;
    const char* focused;
  };
  const Step steps[] = {
      {Key::Right, "knockout", "none"},     {Key::Right, "knockout", "none"},
      {Key::Left, "groups", "none"},        {Key::Tab, "groups", "CrossBtn"},
      {Key::Tab, "groups", "Table_Button"}, {Key::Right, "knockout", "Knockout_Tab"},
      {Key::Left, "groups", "Table_Button"}};
  // The second Right on the knockout page does nothing, so the pages do not wrap. Once a tab
  // button is focused, the focus moves to the tab of the page being shown; with no focus,
  // switching the page sets none.
  for (const Step& s : steps) {
    g.key(s.key);
    EXPECT_EQ(g.page(), s.page);
    EXPECT_EQ(g.focused(), s.focused);
  }
  // From an entrant on the groups page too.
  for (int i = 0; i < 20 && g.focused().rfind("Entrant_", 0) != 0; ++i) g.key(Key::Tab);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // fails here if 20 Tabs met no entrant.
  ASSERT_EQ(g.focused().rfind("Entrant_", 0), 0u);
  g.key(Key::Right);
  EXPECT_EQ(g.page(), "knockout");
}

TEST(ArrowKeys, ARecordPanelOverTheBracketKeepsTheArrowsFromThePages) {
  KeysOnBracket g;
  g.app->find_behaviour<tournament::Tournament_16>()->Click_OnProfile(0);
  g.frame();
  // The first pass presses Right without a Tab before it, the second after one. The groups page
  // must stay in both, as the panel lies over it.
  for (bool focused : {false, true}) {
    if (focused) g.key(Key::Tab);
    g.key(Key::Right);
    EXPECT_EQ(g.page(), "groups") << (focused ? "with" : "without") << " the focus on the panel";
  }
}

}  // namespace
}  // namespace pawnrise::testing
