/*
 * Drives overlapping areas through the app one fixed step at a time and compares the start, stay
 * and end callbacks with what the geometry calls for. Behaviours on the objects write what they
 * hear into one log owned by the fixture, which is emptied before each step, so a test reads the
 * events of the latest step alone. The small tests compare that log word for word, order included.
 * The two random ones replay it into a running set of open pairs and hold that set against a
 * brute-force search over the same objects.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/overlap.h"

namespace pawnrise {
namespace {

// Writes each callback as "listener verb other", the listener first, so both sides of one overlap
// leave different lines. The random tests split these lines at blanks, so object names there must
// be single words.
class Watcher : public Behaviour {
 public:
  explicit Watcher(std::vector<std::string>& log) : log_(log) {}
  void on_overlap_enter(GameObject& o) override {
    log_.push_back(object().name() + " start " + o.name());
  }
  void on_overlap_stay(GameObject& o) override {
    log_.push_back(object().name() + " stay " + o.name());
  }
  void on_overlap_exit(GameObject& o) override {
    log_.push_back(object().name() + " end " + o.name());
  }

 private:
  std::vector<std::string>& log_;
};

struct OverlapAreas : ::testing::Test {
  // Declared before the app, so it is destroyed after it: the behaviours inside the app hold a
  // reference to this log and must not outlive it.
  std::vector<std::string> log;
  App app;
  GameObject& pin(const std::string& name, float x, Area area) {
    GameObject& o = app.create_root(name);
    o.transform().x = x;
    o.add<Area>(area);
    o.add<Watcher>(log);
    return o;
  }
  // The frame lasts exactly one fixed step, so a lasting overlap leaves one stay per side in the
  // log.
  void step() {
    log.clear();
    app.frame(Clock::kFixedStep);
  }
};

// The centres are 15 apart and the radii add up to 20, so the circles overlap; at x = -30 the
// distance is 45 and they part.
TEST_F(OverlapAreas, StartContinuingAndEndReachBothSidesOnEveryFixedStep) {
  GameObject& a = pin("A", 0, Area::circle(10));
  pin("B", 15, Area::circle(10));
  step();
  // The step that starts an overlap also reports it as going on, after the starts; the step that
  // ends it reports no stay.
  EXPECT_EQ(log, (std::vector<std::string>{"A start B", "B start A", "A stay B", "B stay A"}));
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"A stay B", "B stay A"}));
  a.transform().x = -30;
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"A end B", "B end A"}));
  step();
  EXPECT_TRUE(log.empty());
}

// Hears only starts and ends; the plain callback for an overlap going on is left out once
// reached, never the others on the same object.
class StartsAndEnds : public Behaviour {
 public:
  explicit StartsAndEnds(std::vector<std::string>& log) : log_(log) {}
  void on_overlap_enter(GameObject& o) override {
    log_.push_back(object().name() + " start " + o.name());
  }
  void on_overlap_exit(GameObject& o) override {
    log_.push_back(object().name() + " end " + o.name());
  }

 private:
  std::vector<std::string>& log_;
};

TEST_F(OverlapAreas, ABehaviourWithoutAContinuingCallbackLeavesTheOthersOnItsObjectHearingIt) {
  // A carries the behaviour without a stay callback first and B carries it last, so both component
  // orders are covered. Starts and ends come twice per object, stays once.
  GameObject& a = app.create_root("A");
  a.add<Area>(Area::circle(10));
  a.add<StartsAndEnds>(log);
  a.add<Watcher>(log);
  GameObject& b = app.create_root("B");
  b.transform().x = 15;
  b.add<Area>(Area::circle(10));
  b.add<Watcher>(log);
  b.add<StartsAndEnds>(log);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"A start B", "A start B", "B start A", "B start A",
                                           "A stay B", "B stay A"}));
  // Several more steps, because leaving out the missing callback must not silence the Watcher
  // beside it later on.
  for (int i = 0; i < 3; ++i) {
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"A stay B", "B stay A"}));
  }
  b.transform().x = 30;
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"A end B", "A end B", "B end A", "B end A"}));
}

// B and C stand 24 apart with radii of 5 and never touch each other, so A is one side of each
// overlap here.
TEST_F(OverlapAreas, HidingOrDestroyingOneSideEndsItsOverlaps) {
  GameObject& a = pin("A", 0, Area::box(20, 20));
  GameObject& b = pin("B", 12, Area::circle(5));
  pin("C", -12, Area::circle(5));
  step();
  a.set_active(false);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"A end B", "B end A", "A end C", "C end A"}));
  // Shown again for one step so that A and B overlap anew; otherwise destroying B would have
  // nothing to end.
  a.set_active(true);
  step();
  app.destroy(b);
  step();
  // Searched for rather than compared whole, since A and C still overlap and add their stays to
  // this log. The destroyed object hears its own end too.
  EXPECT_NE(std::find(log.begin(), log.end(), "A end B"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "B end A"), log.end());
}

TEST_F(OverlapAreas, AreasScaleWithTheirObjectAndItsParents) {
  GameObject& board = app.create_root("Board");
  board.transform().sx = board.transform().sy = 2;
  GameObject& a = board.add_child("A");
  a.add<Area>(Area::circle(1));
  a.add<Watcher>(log);
  GameObject& b = board.add_child("B");
  b.transform().x = 1.9f;  // 3.8 px apart; radii 2 px each overlap, at scale 0.5 they would not
  b.add<Area>(Area::circle(1));
  step();
  EXPECT_FALSE(log.empty());
  // The object's own 0.5 times the board's 2 leaves radii of 1 px, 2 together, while the centres
  // stay 3.8 px apart. Only A has a Watcher, hence the single line.
  a.transform().sx = a.transform().sy = 0.5f;
  b.transform().sx = b.transform().sy = 0.5f;
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"A end B"}));
}

TEST_F(OverlapAreas, EventsFollowTheSceneOrderNotTheOrderObjectsWereMade) {
  GameObject& b = pin("B", 0, Area::circle(10));
  GameObject& a = pin("A", 5, Area::circle(10));
  pin("C", 10, Area::circle(10));
  b.set_as_last_sibling();  // the scene now reads A, C, B
  step();
  // Starts come before stays, and within each kind the pairs run in scene order, A-C, A-B, C-B,
  // the earlier object hearing first.
  EXPECT_EQ(log, (std::vector<std::string>{"A start C", "C start A", "A start B", "B start A",
                                           "C start B", "B start C", "A stay C", "C stay A",
                                           "A stay B", "B stay A", "C stay B", "B stay C"}));
  a.set_as_last_sibling();  // C, B, A
  a.transform().x = 500;
  step();
  // The ends follow the new order C, B, A, not the order in which the overlaps began, and come
  // before the stays.
  EXPECT_EQ(log, (std::vector<std::string>{"C end A", "A end C", "B end A", "A end B", "C stay B",
                                           "B stay C"}));
}

// Areas scattered over a board, moved every step: the pairs told to have started and ended must
// be exactly those a test of every pair finds.
TEST_F(OverlapAreas, EveryOverlappingPairAndNoOtherIsFoundAsAreasMove) {
  // A fixed seed repeats the same scene on each run, so a failing round can be replayed.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> where(-300, 300), size(2, 40), scale(0.5f, 2);
  GameObject& board = app.create_root("Board");
  board.transform().sx = board.transform().sy = 1.5f;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 120; ++i) {
    GameObject& o = board.add_child("P" + std::to_string(i));
    o.add<Area>(i % 3 ? Area::circle(size(random)) : Area::box(size(random), size(random)));
    if (i % 7 == 0) o.add<Area>(Area::circle(size(random))).offset_x = size(random);
    o.add<Watcher>(log);
    objects.push_back(&o);
  }
  // An object with two areas may overlap another twice: each pair of areas is its own overlap.
  std::multiset<std::pair<std::string, std::string>> told;
  for (int round = 0; round < 12; ++round) {
    for (GameObject* o : objects) {
      o->transform().x = where(random);
      // Heights are squeezed to a quarter of the width's range, which crowds the objects enough
      // for plenty of pairs to meet.
      o->transform().y = where(random) / 4;
      o->transform().sx = o->transform().sy = scale(random);
    }
    step();
    for (const std::string& line : log) {
      std::istringstream in(line);
      std::string self, what, other;
      in >> self >> what >> other;
      if (what == "start") told.insert({self, other});
      if (what == "end") {
        auto it = told.find({self, other});
        ASSERT_NE(it, told.end()) << "an end without a start: " << line;
        // Erasing by iterator takes out one entry; erasing by value would drop both overlaps of an
        // object that meets the other with two areas.
        told.erase(it);
      }
    }
    // Goes through ordered pairs, so each overlap is entered once from either side, just as both
    // Watchers report it. Areas of one object are not paired with each other.
    std::multiset<std::pair<std::string, std::string>> truth;
    for (GameObject* x : objects)
      for (GameObject* y : objects)
        if (x != y)
          for (const auto& cx : x->components())
            for (const auto& cy : y->components()) {
              auto* ax = dynamic_cast<Area*>(cx.get());
              auto* ay = dynamic_cast<Area*>(cy.get());
              if (ax && ay && overlaps(bounds_of(*ax), bounds_of(*ay)))
                truth.insert({x->name(), y->name()});
            }
    ASSERT_EQ(told, truth) << "round " << round;
    // Keeps the comparison from passing on two empty or nearly empty sets.
    ASSERT_GT(truth.size(), 10u);
  }
}

// A board where only a few areas move, show, hide, switch off, appear or go on each step, the
// others staying put: after every step the pairs told to have started and not ended, and the
// pairs told to go on in that step, must both be exactly those a test of every pair finds.
TEST_F(OverlapAreas, PairsFollowTheFewAreasThatChangeWhileTheOthersStayPut) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> where(-200, 200), size(4, 50), nudge(-15, 15);
  std::uniform_int_distribution<int> coin(0, 9);
  GameObject& board = app.create_root("Board");
  std::vector<GameObject*> objects;
  int made = 0;
  auto add = [&] {
    // The number only grows and is not reused after a destruction, so pairs of a gone object
    // cannot be mistaken for those of a new one.
    GameObject& o = board.add_child("P" + std::to_string(made));
    o.transform().x = where(random);
    o.transform().y = where(random) / 3;
    o.add<Area>(made % 3 ? Area::circle(size(random)) : Area::box(size(random), size(random)));
    if (made % 5 == 0) o.add<Area>(Area::circle(size(random) / 2)).offset_y = size(random);
    o.add<Watcher>(log);
    objects.push_back(&o);
    ++made;
  };
  for (int i = 0; i < 80; ++i) add();
  auto pick = [&]() -> GameObject& {
    return *objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random)];
  };
  using Pairs = std::multiset<std::pair<std::string, std::string>>;
  Pairs told;
  for (int round = 0; round < 300; ++round) {
    GameObject* going = nullptr;
    // Zero, one or two moves a round: a coin of 0, 3, 6 or 9 gives none, 7 gives one, 8 gives two.
    const int moves = coin(random) % 3;
    for (int m = 0; m < moves; ++m) {
      GameObject& o = pick();
      // Eight in ten moves are nudges of up to 15 on each axis; the rest jump to a new x and may
      // change the scale.
      if (coin(random) < 8) {
        o.transform().x += nudge(random);
        o.transform().y += nudge(random);
      } else {
        o.transform().x = where(random);
        o.transform().sx = o.transform().sy = coin(random) < 5 ? 1.0f : 1.5f;
      }
    }
    if (coin(random) == 0) {
      GameObject& o = pick();
      o.set_active(!o.active_self());
    }
    if (coin(random) == 0) {
      // Switches a single area, so an object that has two can go on overlapping through the other.
      Area* area = pick().get<Area>();
      area->enabled = !area->enabled;
    }
    if (coin(random) == 0) add();
    // The last change of the round, so no other change picks an object already destroyed. The
    // floor of 40 keeps the board populated.
    if (coin(random) == 0 && objects.size() > 40) {
      going = &pick();
      app.destroy(*going);
    }
    step();
    // Dropped before the search below, which follows each pointer in the list; here the pointer is
    // only compared.
    if (going) std::erase(objects, going);
    // Made afresh each round, unlike the open pairs, because a stay speaks for its own step only.
    Pairs stays;
    for (const std::string& line : log) {
      std::istringstream in(line);
      std::string self, what, other;
      in >> self >> what >> other;
      if (what == "start") told.insert({self, other});
      if (what == "stay") stays.insert({self, other});
      if (what == "end") {
        auto it = told.find({self, other});
        ASSERT_NE(it, told.end()) << "an end without a start: " << line << ", round " << round;
        told.erase(it);
      }
    }
    Pairs truth;
    // Hidden objects and switched-off areas count as overlapping nothing, so their open pairs must
    // have been ended in this step.
    for (GameObject* x : objects)
      for (GameObject* y : objects)
        if (x != y && x->active_in_hierarchy() && y->active_in_hierarchy())
          for (const auto& cx : x->components())
            for (const auto& cy : y->components()) {
              auto* ax = dynamic_cast<Area*>(cx.get());
              auto* ay = dynamic_cast<Area*>(cy.get());
              if (ax && ay && ax->enabled && ay->enabled &&
                  overlaps(bounds_of(*ax), bounds_of(*ay)))
                truth.insert({x->name(), y->name()});
            }
    ASSERT_EQ(told, truth) << "round " << round;
    // Holds for new pairs as well, since a starting overlap gets its stay in the same step.
    ASSERT_EQ(stays, truth) << "round " << round;
  }
  EXPECT_GT(told.size(), 10u);
}

TEST_F(OverlapAreas, NoOverlapStepRunsWhileTheGameIsPaused) {
  pin("A", 0, Area::circle(10));
  pin("B", 5, Area::circle(10));
  app.set_time_scale(0);
  // The circles are 5 apart with radii of 10, so a step that ran would have logged starts.
  step();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace pawnrise
