#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/overlap.h"

namespace pawnrise {
namespace {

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
  std::vector<std::string> log;
  App app;
  GameObject& pin(const std::string& name, float x, Area area) {
    GameObject& o = app.create_root(name);
    o.transform().x = x;
    o.add<Area>(area);
    o.add<Watcher>(log);
    return o;
  }
  void step() {
    log.clear();
    app.frame(Clock::kFixedStep);
  }
};

TEST_F(OverlapAreas, StartContinuingAndEndReachBothSidesOnEveryFixedStep) {
  GameObject& a = pin("A", 0, Area::circle(10));
  pin("B", 15, Area::circle(10));
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"A start B", "B start A", "A stay B", "B stay A"}));
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"A stay B", "B stay A"}));
  a.transform().x = -30;
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"A end B", "B end A"}));
  step();
  EXPECT_TRUE(log.empty());
}

TEST_F(OverlapAreas, HidingOrDestroyingOneSideEndsItsOverlaps) {
  GameObject& a = pin("A", 0, Area::box(20, 20));
  GameObject& b = pin("B", 12, Area::circle(5));
  pin("C", -12, Area::circle(5));
  step();
  a.set_active(false);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"A end B", "B end A", "A end C", "C end A"}));
  a.set_active(true);
  step();
  app.destroy(b);
  step();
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
  a.transform().sx = a.transform().sy = 0.5f;
  b.transform().sx = b.transform().sy = 0.5f;
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"A end B"}));
}

TEST_F(OverlapAreas, NoOverlapStepRunsWhileTheGameIsPaused) {
  pin("A", 0, Area::circle(10));
  pin("B", 5, Area::circle(10));
  app.set_time_scale(0);
  step();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace pawnrise
