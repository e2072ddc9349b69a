/*
 * Exercises the scene layer on a bare App: taps, described controllers, links between objects,
 * lookups, screen changes, sliders and text fields. The tests build a few objects by hand, ask for
 * a tap, a removal or a screen, and run one short frame before they look at the outcome. Counter
 * is the controller reached through names, and Tappable the plain behaviour reached through a
 * point on the canvas. Counter's shared_total is static and outlives each App; its other values
 * belong to one object.
 */
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace pawnrise {
namespace {

class Counter : public Controller<Counter> {
 public:
  static constexpr const char* kClassName = "Counter";
  static inline int shared_total = 0;
  static void describe(Describer<Counter>& d) {
    d.field("clicks", &Counter::clicks);
    d.field("label", &Counter::label);
    d.field("Panel", &Counter::Panel);
    // Takes a plain pointer and not a member pointer, because the value belongs to the class.
    d.shared("shared_total", &shared_total);
    d.op("Add", &Counter::Add);
    d.op("AddMany", &Counter::AddMany);
    d.op("Rename", &Counter::Rename);
  }
  void Add() { ++clicks; }
  void AddMany(int n) { clicks += n; }
  void Rename(const std::string& s) { label = s; }
  int clicks = 0;
  std::string label = "none";
  ObjRef Panel;
};

// A board object that answers a finger, like the die.
class Tappable : public Behaviour {
 public:
  bool handles_tap() const override { return true; }
  void on_tap() override { ++taps; }
  int taps = 0;
};

// Replaces the whole transform and sets the scale to 1, so a scale given earlier is lost.
GameObject& sized(GameObject& o, float x, float y, float w, float h) {
  o.transform() = Transform{x, y, 0, 1, 1, 0, w, h};
  return o;
}

TEST(SceneAndTaps, AButtonBoundToAnOperationCallsItOnlyWhileShownAndInteractable) {
  App app;
  GameObject& root = app.create_root("Canvas");
  Counter& counter = root.add<Counter>();
  GameObject& b = sized(root.add_child("AddButton"), 0, 0, 200, 100);
  Button& button = b.add<Button>();
  button.bind(counter, "Add");
  app.tap(b);
  app.frame(0.016);
  EXPECT_EQ(counter.clicks, 1);
  // The two conditions are tried one at a time: first shown but not interactable, then
  // interactable but hidden. The single check below covers both taps.
  button.interactable = false;
  app.tap(b);
  app.frame(0.016);
  b.set_active(false);
  button.interactable = true;
  app.tap(b);
  app.frame(0.016);
  EXPECT_EQ(counter.clicks, 1);
  // A wrong name fails when the button is bound, not when a player first taps it.
  EXPECT_THROW(button.bind(counter, "NoSuchOp"), EngineError);
}

TEST(SceneAndTaps, ATapAtAPointReachesTheTopmostTargetAndAPanelAboveBlocksIt) {
  App app;
  GameObject& board = app.create_root("Board");
  board.transform().sx = board.transform().sy = 10;             // ten pixels a board unit
  GameObject& die = sized(board.add_child("Die"), 5, 5, 8, 8);  // canvas (50,50), 80 px wide
  Tappable& handler = die.add<Tappable>();
  // 80 is 30 pixels from the die's 50 on each axis, within half its width of 80.
  app.tap_at(80, 80);
  app.frame(0.016);
  EXPECT_EQ(handler.taps, 1);
  app.tap_at(200, 200);  // beside it
  app.frame(0.016);
  EXPECT_EQ(handler.taps, 1);

  GameObject& panel = sized(app.create_root("PausePanel"), 0, 0, 1080, 1920);
  // The panel has no tap handler of its own; this flag alone makes it the target and keeps the tap
  // from the die.
  panel.add<Image>().blocks_taps = true;
  app.tap_at(50, 50);
  app.frame(0.016);
  EXPECT_EQ(handler.taps, 1);
  EXPECT_EQ(app.target_at(50, 50), &panel);
  // Hiding the panel is enough to let taps through again; it need not be destroyed.
  panel.set_active(false);
  app.tap_at(50, 50);
  app.frame(0.016);
  EXPECT_EQ(handler.taps, 2);
}

TEST(SceneAndTaps, ControllersDescribeTheirFieldsSharedValuesAndOperations) {
  App app;
  GameObject& root = app.create_root("Root");
  Counter& c = root.add<Counter>();
  c.Panel = root.add_child("Panel");
  const ClassInfo& info = c.class_info();
  EXPECT_EQ(info.name, "Counter");
  // The description belongs to the class, so the object to read or write is passed with each call.
  info.field("clicks")->set(c, Value(7));
  EXPECT_EQ(c.clicks, 7);
  EXPECT_EQ(format_value(info.field("label")->get(c)), "none");
  EXPECT_EQ(info.field("Panel")->object(c), c.Panel.get());
  info.field("shared_total")->set(c, Value(3));
  EXPECT_EQ(Counter::shared_total, 3);
  // The text "5" is turned into the int that AddMany takes, and 7 + 5 gives 12.
  EXPECT_TRUE(c.call_op("AddMany", Value(std::string("5"))));
  EXPECT_EQ(c.clicks, 12);
  EXPECT_TRUE(c.call_op("Rename", Value(std::string("Blue"))));
  EXPECT_EQ(c.label, "Blue");
  // An unknown name gives false here, while binding a button to one throws.
  EXPECT_FALSE(c.call_op("Missing"));
}

TEST(SceneAndTaps, ALinkToADestroyedObjectIsEmptyAndFailsLoudlyWhenUsed) {
  App app;
  GameObject& root = app.create_root("Root");
  // The link does not keep the object alive; it only notices that the object is gone.
  ObjRef link = root.add_child("Bubble");
  app.destroy(*link);
  EXPECT_TRUE(link);  // still there until the frame ends
  app.frame(0.016);
  EXPECT_FALSE(link);
  EXPECT_THROW(link->name(), EngineError);
}

TEST(SceneAndTaps, FindingByNameAndTagSeesOnlyShownObjects) {
  App app;
  GameObject& root = app.create_root("Root");
  GameObject& a = root.add_child("Close");
  a.set_tag("BackButton");
  GameObject& b = root.add_child("Other");
  b.set_tag("BackButton");
  EXPECT_EQ(app.find_all_with_tag("BackButton").size(), 2u);
  a.set_active(false);
  EXPECT_EQ(app.find("Close"), nullptr);
  EXPECT_EQ(app.find_any("Close"), &a);
  // The hidden object was added first, so this also shows that the search goes on past it.
  EXPECT_EQ(app.find_with_tag("BackButton"), &b);
}

TEST(SceneAndTaps, LoadingAScreenKeepsOnlyObjectsThatLiveAcrossScreens) {
  // Static, because a registration belongs to the whole program and not to one App; the function
  // builds the screen's objects in the App it is given.
  static ScreenRegistrar first("SceneTestFirst",
                               [](App& app) { app.create_root("FirstThing").add<Counter>(); });
  static ScreenRegistrar second("SceneTestSecond",
                                [](App& app) { app.create_root("SecondThing"); });
  App app;
  GameObject& keeper = app.create_root("MusicManager");
  keeper.set_persistent(true);
  // This form takes effect at once, while load_screen below only asks for the change, and the old
  // screen's objects stay until the next frame.
  ASSERT_TRUE(app.load_screen_now("SceneTestFirst"));
  EXPECT_NE(app.find("FirstThing"), nullptr);
  EXPECT_TRUE(app.load_screen("SceneTestSecond"));
  EXPECT_NE(app.find("FirstThing"), nullptr);  // applied between frames
  app.frame(0.016);
  EXPECT_EQ(app.current_screen(), "SceneTestSecond");
  EXPECT_EQ(app.find("FirstThing"), nullptr);
  EXPECT_NE(app.find("SecondThing"), nullptr);
  EXPECT_NE(app.find("MusicManager"), nullptr);
  // An unknown screen is refused and the present one stays, as the check after the frame shows.
  EXPECT_FALSE(app.load_screen("NoSuchScreen"));
  app.frame(0.016);
  EXPECT_EQ(app.current_screen(), "SceneTestSecond");
}

TEST(SceneAndTaps, SlidersAndInputFieldsActAsADragOrTypingWould) {
  App app;
  GameObject& root = app.create_root("Root");
  Slider& s = root.add<Slider>();
  std::vector<float> seen;
  s.on_change.push_back([&](float v) { seen.push_back(v); });
  s.set_value(2.0f);  // clamped to the top
  s.set_value(1.0f);  // unchanged: no handler
  s.whole_numbers = true;
  // The top has to be raised before the next value, or 3.6 would be cut to 1; with it raised, 3.6
  // is rounded to 4.
  s.max_value = 10;
  s.set_value(3.6f);
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 4.0f}));

  InputField& f = root.add_child("Name").add<InputField>();
  // The limit does not count UTF-8 bytes: "Zoë" takes four of them but fits a limit of three, and
  // only the "!" is dropped.
  f.character_limit = 3;
  std::string ended;
  f.on_end_edit.push_back([&](const std::string& t) { ended = t; });
  f.type("Zoë!");
  EXPECT_EQ(ended, "Zoë");
  // The emoji lies outside the range of one UTF-16 unit and needs a pair, so with the "a" the
  // length is 3.
  EXPECT_EQ(utf16_length("a\xF0\x9F\x98\x80"), 3);  // an emoji counts twice
}

}  // namespace
}  // namespace pawnrise
