#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/class_wide.h"
#include "platform/error.h"
#include "platform/ui.h"

namespace pawnrise {
namespace {

// Records every callback it gets, and runs `grow` when shown or destroyed, as a panel that builds
// its rows when it opens (a tournament bracket) or leaves something behind when it goes would.
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>& log, std::function<void(GameObject&)> on_show = {},
           std::function<void(GameObject&)> on_destroy = {})
      : log_(log), on_show_(std::move(on_show)), on_destroy_(std::move(on_destroy)) {}
  void on_shown() override {
    // The line is logged before the callback runs, so an object's own entry stands ahead of those
    // of the rows it adds.
    log_.push_back(object().name() + " shown");
    if (on_show_) on_show_(object());
  }
  void on_hidden() override { log_.push_back(object().name() + " hidden"); }
  void on_destroyed() override {
    log_.push_back(object().name() + " destroyed");
    if (on_destroy_) on_destroy_(object());
  }

 private:
  std::vector<std::string>& log_;
  std::function<void(GameObject&)> on_show_, on_destroy_;
};

int count(const std::vector<std::string>& log, const std::string& line) {
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

// Enough rows that a list of children must grow while it is being walked.
void add_rows(GameObject& o, std::vector<std::string>& log, const std::string& prefix) {
  // The first row stands for the whole set: if it is there, another call with the same prefix on
  // the same object adds nothing.
  if (o.find_child(prefix + "0")) return;
  for (int i = 0; i < 40; ++i) o.add_child(prefix + std::to_string(i)).add<Recorder>(log);
}

// A bracket panel that, once shown, fills itself with rows and puts its caption rows beside it.
void add_bracket(GameObject& parent, std::vector<std::string>& log, const std::string& name) {
  GameObject& panel = parent.add_child(name);
  panel.add_child("Title").add<Recorder>(log);
  // The name is captured by copy because the callback may run after add_bracket has returned. Rows
  // go under the panel and captions under its parent, so both the panel's own child list and the
  // list it stands in grow during the walk.
  panel.add<Recorder>(log, [&log, name](GameObject& o) {
    add_rows(o, log, "Row");
    add_rows(*o.parent(), log, name + "Caption");
  });
}

TEST(TreeChanges, ObjectsAddedWhileTheTreeIsWalkedAreShownOnceAndEndWithTheirParent) {
  struct Case {
    const char* how;
    void (*show)(GameObject& holder, GameObject& panel);  // both are hidden when it starts
  };
  const Case cases[] = {
      {"the panel shown",
       [](GameObject& holder, GameObject& panel) {
         // Switched off first, so that showing the holder passes the panel by and the last call is
         // what brings it into view.
         panel.set_active(false);
         holder.set_active(true);
         panel.set_active(true);
       }},
      {"its parent shown", [](GameObject& holder, GameObject&) { holder.set_active(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    std::vector<std::string> log;
    App app;
    GameObject& canvas = app.create_root("Canvas").add_child("Holder");
    // Hidden before anything is added, so no recorder is shown until the case runs.
    canvas.set_active(false);
    add_bracket(canvas, log, "Bracket");
    // Footer stands behind the panel, so a walk that lost its place when the captions were
    // appended to this list would miss it or show it twice.
    canvas.add_child("Footer").add<Recorder>(log);
    c.show(canvas, *canvas.find_child("Bracket"));
    for (const char* line : {"Bracket shown", "Title shown", "Row0 shown", "Row39 shown",
                             "BracketCaption0 shown", "BracketCaption39 shown", "Footer shown"})
      EXPECT_EQ(count(log, line), 1) << line;
    app.destroy(canvas);
    app.frame(0.016);
    EXPECT_EQ(count(log, "Row39 destroyed"), 1);
    EXPECT_EQ(count(log, "BracketCaption39 destroyed"), 1);
  }
}

TEST(TreeChanges, AScreenWhoseObjectsGrowWhenFirstShownBuildsWhole) {
  std::vector<std::string> log;
  ScreenRegistry::add("GrowingScreen", [&log](App& app) {
    GameObject& root = app.create_root("Canvas");
    for (int i = 0; i < 3; ++i) add_bracket(root, log, "Panel" + std::to_string(i));
  });
  App app;
  ASSERT_TRUE(app.load_screen_now("GrowingScreen"));
  // The three panels have a Row39 each, while caption names carry the panel's name and so occur
  // once.
  EXPECT_EQ(count(log, "Row39 shown"), 3);
  EXPECT_EQ(count(log, "Panel2Caption39 shown"), 1);
  // The title plus 40 rows.
  EXPECT_EQ(app.find("Panel2")->child_count(), 41);
}

TEST(TreeChanges, ObjectsLeftBehindByADestroyedOneEndWithItAndHoldNoSequence) {
  std::vector<std::string> log;
  App app;
  GameObject& panel = app.create_root("Panel");
  for (int i = 0; i < 3; ++i)
    panel.add_child("Card" + std::to_string(i)).add<Recorder>(log, nullptr, [&log](GameObject& o) {
      // The rows go to a parent that is itself being destroyed. The card's name in the prefix
      // keeps the three sets apart, so add_rows does not stop at the first card's rows.
      add_rows(*o.parent(), log, o.name() + "Row");
    });
  app.destroy(panel);
  app.frame(0.016);
  EXPECT_EQ(count(log, "Card2 destroyed"), 1);
  // Rows born during the destruction must get their own destroyed callback too.
  EXPECT_EQ(count(log, "Card0Row0 destroyed"), 1);
  EXPECT_EQ(count(log, "Card2Row39 destroyed"), 1);
  EXPECT_EQ(app.scheduler().running(), 0u);
  EXPECT_EQ(app.find_any("Card0Row0"), nullptr);
}

// A link remembers the component it found, so it must read empty as soon as the object goes, and
// an object that gains the component after a look that found nothing is found on the next look.
TEST(TreeChanges, AComponentLinkReadsEmptyOnceItsObjectIsDestroyedAndFindsALaterComponent) {
  std::vector<std::string> log;
  App app;
  GameObject& card = app.create_root("Card");
  Ref<Recorder> link(card);
  EXPECT_EQ(link.get(), nullptr);
  Recorder& added = card.add<Recorder>(log);
  EXPECT_EQ(link.get(), &added);
  Ref<Recorder> copy = link;
  app.destroy(card);
  app.frame(0.016);
  EXPECT_EQ(link.get(), nullptr);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_FALSE(link);
  EXPECT_THROW(*link, EngineError);
}

class LoadsAtOnce : public Behaviour {
 public:
  void update() override {
    try {
      app().load_screen_now("GrowingScreen2");
    } catch (const EngineError& e) {
      // Keeping the text lets the frame run to its end, and the test reads it afterwards.
      refused = e.what();
    }
  }
  std::string refused;
};

TEST(TreeChanges, LoadingAScreenAtOnceInsideAFrameIsRefusedAndLoadingItBetweenFramesWorks) {
  ScreenRegistry::add("GrowingScreen2", [](App& app) { app.create_root("Other"); });
  App app;
  LoadsAtOnce& b = app.create_root("Loader").add<LoadsAtOnce>();
  app.frame(0.016);
  EXPECT_NE(b.refused.find("inside a frame"), std::string::npos) << b.refused;
  // The refused load must leave the old screen standing.
  EXPECT_NE(app.find("Loader"), nullptr);
  EXPECT_TRUE(app.load_screen_now("GrowingScreen2"));
  EXPECT_NE(app.find("Other"), nullptr);
}

TEST(TreeChanges, TheCachedListsFollowEveryChangeOfTheTree) {
  std::vector<std::string> log;
  App app;
  GameObject& a = app.create_root("A");
  a.add<Recorder>(log);
  GameObject& b = app.create_root("B");
  Recorder& rb = b.add<Recorder>(log);
  GameObject& c = a.add_child("C");
  c.add<Recorder>(log);
  auto names = [&app] {
    std::string s;
    for (Behaviour* x : app.behaviours())
      if (dynamic_cast<Recorder*>(x)) s += x->object().name();
    for (GameObject* r : app.roots())
      if (!r->persistent()) s += "/" + r->name();
    return s;
  };
  EXPECT_EQ(names(), "ACB/A/B");
  a.set_as_last_sibling();
  EXPECT_EQ(names(), "BAC/B/A");
  c.set_tag("Blinker");
  EXPECT_EQ(app.find_with_tag("Blinker"), &c);
  app.destroy(c);
  app.frame(0.016);
  EXPECT_EQ(names(), "BA/B/A");
  EXPECT_EQ(app.find_with_tag("Blinker"), nullptr);
  EXPECT_EQ(&rb, app.find_behaviour<Recorder>());
  // An object that held only a picture when the lists were taken is listed once it gains a
  // behaviour.
  GameObject& d = b.add_child("D");
  d.add<Image>();
  EXPECT_EQ(names(), "BA/B/A");
  d.add<Recorder>(log);
  EXPECT_EQ(names(), "BDA/B/A");
}

// Behaviours told apart by their type alone.
template <int N>
class Marked : public Behaviour {};

// The App keeps its last answers to find_behaviour: each must stay what a search of the tree at
// that moment finds, through additions, reordering, destruction and more types asked for in turn
// than answers are kept.
TEST(TreeChanges, EveryBehaviourLookupAnswersAsASearchOfTheTreeWould) {
  App app;
  GameObject& a = app.create_root("A");
  GameObject& b = app.create_root("B");
  EXPECT_EQ(app.find_behaviour<Marked<0>>(), nullptr);
  Marked<0>& b0 = b.add<Marked<0>>();
  EXPECT_EQ(app.find_behaviour<Marked<0>>(), &b0) << "a miss is forgotten once a behaviour comes";
  Marked<0>& a0 = a.add_child("A0").add<Marked<0>>();
  EXPECT_EQ(app.find_behaviour<Marked<0>>(), &a0) << "the first in the tree's order";
  a.set_as_last_sibling();
  EXPECT_EQ(app.find_behaviour<Marked<0>>(), &b0);
  Marked<1>& a1 = a.add<Marked<1>>();
  Marked<2>& b2 = b.add_child("B2").add<Marked<2>>();
  Marked<3>& a3 = a.add<Marked<3>>();
  Marked<4>& b4 = b.add<Marked<4>>();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(app.find_behaviour<Marked<0>>(), &b0);
    EXPECT_EQ(app.find_behaviour<Marked<1>>(), &a1);
    EXPECT_EQ(app.find_behaviour<Marked<2>>(), &b2);
    EXPECT_EQ(app.find_behaviour<Marked<3>>(), &a3);
    EXPECT_EQ(app.find_behaviour<Marked<4>>(), &b4);
    EXPECT_EQ(app.find_behaviour<Marked<5>>(), nullptr);
  }
  app.destroy(b);
  app.frame(0.016);
  EXPECT_EQ(app.find_behaviour<Marked<0>>(), &a0) << "the next one once the first is gone";
  EXPECT_EQ(app.find_behaviour<Marked<2>>(), nullptr);
  EXPECT_EQ(app.find_behaviour<Marked<1>>(), &a1);
  app.destroy(a);
  app.frame(0.016);
  EXPECT_EQ(app.find_behaviour<Marked<0>>(), nullptr);
  EXPECT_EQ(app.find_behaviour<Marked<1>>(), nullptr);
}

// The shown objects of a tag are kept between lookups: every way an object comes into view or
// goes out of it must reach the list, in the scene's order.
TEST(TreeChanges, TheShownObjectsOfATagFollowEveryShowHideAndRetag) {
  App app;
  GameObject& yard = app.create_root("Yard");
  GameObject& p1 = yard.add_child("P1");
  GameObject& p2 = yard.add_child("P2");
  GameObject& other = app.create_root("Other");
  GameObject& p3 = other.add_child("P3");
  for (GameObject* o : {&p1, &p2, &p3}) o->set_tag("Blinker");
  auto shown = [&app] {
    std::string s;
    for (GameObject* o : app.find_all_with_tag("Blinker")) s += o->name();
    return s;
  };
  EXPECT_EQ(shown(), "P1P2P3");
  p2.set_active(false);
  EXPECT_EQ(shown(), "P1P3");
  yard.set_active(false);
  EXPECT_EQ(shown(), "P3");
  p2.set_active(true);  // its parent still hides it
  EXPECT_EQ(shown(), "P3");
  // Tagged under a hidden parent, P4 must stay off the list until Yard is shown.
  yard.add_child("P4").set_tag("Blinker");
  EXPECT_EQ(shown(), "P3");
  yard.set_active(true);
  // P2 is back because its own switch was turned on while Yard was hidden. P4 comes before P3
  // although it was made later, since Yard stands before Other.
  EXPECT_EQ(shown(), "P1P2P4P3");
  p1.set_tag("Other");
  EXPECT_EQ(shown(), "P2P4P3");
  yard.set_as_last_sibling();
  EXPECT_EQ(shown(), "P3P2P4");
  EXPECT_TRUE(app.find_all_with_tag("Nothing").empty());
}

// Counts what the frame calls on it; a plain behaviour counts nothing and is never asked again,
// and one that does its work in only one of the two callbacks gets that one every time.
struct Calls {
  int frames = 0, steps = 0;
};
class EveryFrame : public Behaviour {
 public:
  explicit EveryFrame(Calls& calls) : calls_(calls) {}
  void update() override { ++calls_.frames; }

 protected:
  Calls& calls_;
};
class EveryStepToo : public EveryFrame {
 public:
  using EveryFrame::EveryFrame;
  void fixed_update() override { ++calls_.steps; }
};
class EveryStep : public Behaviour {
 public:
  explicit EveryStep(Calls& calls) : calls_(calls) {}
  void fixed_update() override { ++calls_.steps; }

 private:
  Calls& calls_;
};

TEST(TreeChanges, EveryFrameAndStepReachesEachBehaviourThatHasThemAmongPlainOnes) {
  App app;
  GameObject& board = app.create_root("Board");
  Calls frame_only, both, step_only, late;
  for (int i = 0; i < 3; ++i) board.add_child("Plain" + std::to_string(i)).add<Behaviour>();
  board.add_child("FrameOnly").add<EveryFrame>(frame_only);
  GameObject& panel = board.add_child("Panel");
  panel.add<Behaviour>();
  panel.add_child("Both").add<EveryStepToo>(both);
  board.add_child("StepOnly").add<EveryStep>(step_only);
  // Frames of 0.04 s: two fixed steps each.
  app.run_for(0.4, 25);
  EXPECT_EQ(frame_only.frames, 10);
  EXPECT_EQ(frame_only.steps, 0);
  EXPECT_EQ(both.frames, 10);
  EXPECT_EQ(both.steps, 20);
  EXPECT_EQ(step_only.steps, 20);
  EXPECT_EQ(step_only.frames, 0);

  // Hidden behind its parent it gets nothing; shown again, everything, beside one added late.
  panel.set_active(false);
  app.run_for(0.2, 25);
  board.add_child("Late").add<EveryStepToo>(late);
  panel.set_active(true);
  app.run_for(0.2, 25);
  EXPECT_EQ(both.frames, 15);
  EXPECT_EQ(both.steps, 30);
  EXPECT_EQ(late.frames, 5);
  EXPECT_EQ(late.steps, 10);
  EXPECT_EQ(frame_only.frames, 20);
}

// Where an object lands on the canvas is its parents' transforms applied from the root down, in
// a chain of any depth: every way the game asks it gives the same place.
TEST(TreeChanges, AnObjectsPlaceFollowsEveryParentHoweverDeepItsChain) {
  struct Case {
    const char* what;
    int depth;
    float turn;  // degrees every parent turns
    float x, y;  // expected place of the last object
  };
  // Each object stands 10 to the right of its parent, at the parent's scale of 1.
  for (const Case& c :
       {Case{"two deep, none turned", 2, 0, 20, 0}, Case{"forty deep, none turned", 40, 0, 400, 0},
        Case{"forty deep, each a quarter turn", 40, 90, 0, 0}}) {
    SCOPED_TRACE(c.what);
    App app;
    GameObject* o = &app.create_root("Root");
    o->transform().rotation = c.turn;
    std::vector<GameObject*> chain{o};
    for (int i = 1; i <= c.depth; ++i) {
      o = &o->add_child("Level" + std::to_string(i));
      o->transform().x = 10;
      o->transform().rotation = c.turn;
      chain.push_back(o);
    }
    EXPECT_NEAR(o->world().x, c.x, 1e-3);
    EXPECT_NEAR(o->world().y, c.y, 1e-3);
    EXPECT_FLOAT_EQ(o->world().rotation, c.turn * static_cast<float>(c.depth + 1));
    // The overlap step's way, one pass for the whole chain, lands every object on the same
    // bits as asking each alone.
    const std::uint64_t pass = GameObject::new_pass();
    for (const GameObject* p : chain) {
      const WorldPlacement alone = p->world();
      const WorldPlacement& passed = p->placement_in(pass).world;
      EXPECT_EQ(alone.x, passed.x) << p->name();
      EXPECT_EQ(alone.y, passed.y) << p->name();
      EXPECT_EQ(alone.rotation, passed.rotation) << p->name();
      EXPECT_EQ(alone.x, p->placement_once_in(pass).world.x) << p->name();
    }
  }
}

// Rests its updates after `busy` frames, as a pin does once it stands still, until woken;
// a waker, anywhere in the order, wakes it on a chosen frame.
class Resting : public Behaviour {
 public:
  explicit Resting(int busy) : busy_(busy) {}
  void update() override {
    ++frames;
    if (--busy_ <= 0) rest_updates();
  }
  void wake(int busy) {
    busy_ = busy;
    wake_updates();
  }
  int frames = 0;

 private:
  int busy_;
};
class Waker : public Behaviour {
 public:
  void update() override {
    if (++frame == wake_on && target) target->wake(2);
  }
  Resting* target = nullptr;
  int frame = 0, wake_on = -1;
};

TEST(TreeChanges, ABehaviourThatRestsIsLeftOutOfUpdatesUntilWokenAndTheOthersGoOn) {
  struct Case {
    const char* what;
    bool waker_first;  // the waker is updated before the resting one in each frame
  };
  for (const Case& c : {Case{"woken by one updated before it", true},
                        Case{"woken by one updated after it", false}}) {
    SCOPED_TRACE(c.what);
    App app;
    GameObject& board = app.create_root("Board");
    Calls other;
    Waker* waker = c.waker_first ? &board.add_child("Waker").add<Waker>() : nullptr;
    Resting& resting = board.add_child("Resting").add<Resting>(3);
    board.add_child("Other").add<EveryFrame>(other);
    if (!waker) waker = &board.add_child("Waker").add<Waker>();
    waker->target = &resting;
    app.run_for(0.1, 60);  // 6 frames
    EXPECT_EQ(resting.frames, 3);
    EXPECT_EQ(other.frames, 6);

    // Woken while the updates run, it is updated from the next frame on, for its two busy ones.
    waker->wake_on = 8;
    app.run_for(0.1, 60);  // frames 7 to 12
    EXPECT_EQ(resting.frames, 5);
    EXPECT_EQ(other.frames, 12);

    // Woken between frames, it is updated in the next one; the lists taken again after a change
    // of the tree still leave it out once it rests.
    resting.wake(1);
    board.add_child("Late").add<EveryFrame>(other);
    app.run_for(0.1, 60);
    EXPECT_EQ(resting.frames, 6);
    EXPECT_EQ(other.frames, 24);
  }
}

// An object keeps the last few answers of get<T>(): each kind must still find its own component,
// the first one of that kind, and a kind missing a moment ago must be found once it is added.
TEST(TreeChanges, EachKindOfComponentIsFoundOnItsObjectAsComponentsAreAdded) {
  App app;
  GameObject& o = app.create_root("Card");
  EXPECT_EQ(o.get<Text>(), nullptr);
  EXPECT_EQ(o.get<Button>(), nullptr);
  Text& text = o.add<Text>();
  EXPECT_EQ(o.get<Text>(), &text);
  EXPECT_EQ(o.get<Button>(), nullptr);
  Image& image = o.add<Image>();
  Button& button = o.add<Button>();
  o.add<Text>();  // a second one: the first stays the one found
  Behaviour& plain = o.add<Behaviour>();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(o.get<Text>(), &text);
    EXPECT_EQ(o.get<Image>(), &image);
    EXPECT_EQ(o.get<Button>(), &button);
    EXPECT_EQ(o.get<ClipRect>(), nullptr);
    EXPECT_EQ(o.get<RaisedWhenShown>(), nullptr);
    EXPECT_EQ(o.get<Behaviour>(), &plain);
    EXPECT_EQ(o.get<Component>(), &text);
  }
  RaisedWhenShown& raised = o.add<RaisedWhenShown>();
  EXPECT_EQ(o.get<RaisedWhenShown>(), &raised);
  EXPECT_EQ(o.get<Behaviour>(), &plain);
  EXPECT_EQ(o.get<ClipRect>(), nullptr);

  // The kinds a frame asks every object for answer a miss without looking: whichever
  // constructor made one, and a type made from one, must still be found.
  struct Glow : Image {
    using Image::Image;
  };
  GameObject& p = app.create_root("Badge");
  EXPECT_EQ(p.get<Image>(), nullptr);
  EXPECT_EQ(p.get<AnimationSwitch>(), nullptr);
  Glow& glow = p.add<Glow>("Pic/Star");
  Text& caption = p.add<Text>("Star", 30);
  EXPECT_EQ(p.get<Image>(), &glow);
  EXPECT_EQ(p.get<Glow>(), &glow);
  EXPECT_EQ(p.get<Text>(), &caption);
  EXPECT_EQ(p.get<AnimationSwitch>(), nullptr);
  EXPECT_EQ(p.get<ClipRect>(), nullptr);
  AnimationSwitch& loop = p.add<AnimationSwitch>("pulse");
  ClipRect& cut = p.add<ClipRect>();
  EXPECT_EQ(p.get<AnimationSwitch>(), &loop);
  EXPECT_EQ(p.get<ClipRect>(), &cut);
  EXPECT_EQ(p.get<Button>(), nullptr);
}

struct Flags {
  static inline ClassWide<bool> Won{false};
  // The test lowers this to 10, so finding 15 again proves the reset.
  static inline ClassWide<float> Remaining{15.0f};
};

TEST(TreeChanges, TheCurrentGameIsNeverOneThatEndedAndClassWideValuesEndWithTheLastGame) {
  // Held by pointers so that the test can end the older App before the newer one.
  auto first = std::make_unique<App>();
  auto second = std::make_unique<App>();
  EXPECT_EQ(App::current(), second.get());
  Flags::Won = true;
  Flags::Remaining -= 5;
  first.reset();  // the older one ends first
  EXPECT_EQ(App::current(), second.get());
  EXPECT_TRUE(Flags::Won) << "a game still running keeps its values";
  second.reset();
  EXPECT_EQ(App::current(), nullptr);
  EXPECT_FALSE(Flags::Won);
  EXPECT_EQ(Flags::Remaining, 15.0f);
  App third;
  EXPECT_EQ(App::current(), &third);
}

}  // namespace
}  // namespace pawnrise
