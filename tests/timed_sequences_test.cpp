/*
 * Advances an App in controlled steps and checks when lifecycle hooks, fixed steps, sequences and
 * delayed calls take effect. The fixture owns a log of strings and the app; a Recorder added
 * through make writes its hooks and the labels of its sequences into that log. A test starts
 * sequences or delayed calls, moves time with frame or run_for, then compares the log's entries or
 * counts. Real time passes with each frame, while game time is scaled and stands still at scale 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/behaviour.h"

namespace pawnrise {
namespace {

// Records what happens to it, in order, in a shared log.
class Recorder : public Controller<Recorder> {
 public:
  static constexpr const char* kClassName = "Recorder";
  // Registering under a string is what lets invoke and cancel_invoke reach Ping; a name that isn't
  // registered makes invoke throw.
  static void describe(Describer<Recorder>& d) { d.op("Ping", &Recorder::Ping); }
  explicit Recorder(std::vector<std::string>& log, std::string id = "r")
      : log_(log), id_(std::move(id)) {}

  void on_created() override { log_.push_back(id_ + ":created"); }
  void on_shown() override { log_.push_back(id_ + ":shown"); }
  void on_hidden() override { log_.push_back(id_ + ":hidden"); }
  void on_start() override { log_.push_back(id_ + ":start"); }
  void update() override {
    if (log_updates) log_.push_back(id_ + ":update");
  }
  void fixed_update() override {
    if (log_updates) log_.push_back(id_ + ":fixed");
  }
  void Ping() { log_.push_back(id_ + ":ping"); }

  // The label is taken by value because a coroutine copies its parameters into its frame; a
  // reference could dangle once the caller's statement ends and the wait goes on.
  Task wait_then(std::string label, WaitAwaiter w) {
    co_await w;
    log_.push_back(label);
  }
  Task steps(double real_gap) {
    for (int i = 0; i < 3; ++i) {
      co_await wait_real(real_gap);
      log_.push_back(id_ + ":step" + std::to_string(i));
    }
  }
  using Behaviour::cancel_invoke;
  using Behaviour::invoke;
  using Behaviour::start_sequence;
  // Off by default, since per-frame entries would push aside the last entries that several tests
  // read from the end of the log.
  bool log_updates = false;

 private:
  std::vector<std::string>& log_;
  std::string id_;
};

struct TimedSequences : ::testing::Test {
  std::vector<std::string> log;  // outlives the app, whose objects write to it while going
  App app;
  Recorder& make(const std::string& id) {
    GameObject& o = app.create_root(id);
    return o.add<Recorder>(log, id);
  }
  int count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
};

TEST_F(TimedSequences, ObjectsAreCreatedShownAndStartedBeforeTheirFirstFrameInThatOrder) {
  Recorder& r = make("a");
  r.log_updates = true;
  app.frame(1.0 / 50);  // exactly one fixed step of 0.02 s falls in this frame
  EXPECT_EQ(log,
            (std::vector<std::string>{"a:created", "a:shown", "a:fixed", "a:start", "a:update"}));
}

TEST_F(TimedSequences, NoFixedStepRunsWhileGameTimeIsPausedAndStepsFollowGameTime) {
  Recorder& r = make("a");
  r.log_updates = true;
  app.set_time_scale(0);
  app.run_for(1.0);
  EXPECT_EQ(count("a:fixed"), 0);
  EXPECT_EQ(count("a:update"), 60);
  app.set_time_scale(1);
  app.run_for(1.0);
  EXPECT_EQ(count("a:fixed"), 50);  // one second of game time in steps of 0.02 s
}

TEST_F(TimedSequences, TwoWaitsEndingInTheSameFrameResumeInTheOrderTheyBegan) {
  Recorder& r = make("a");
  // The longer wait begins first; both end in the frame at 0.5 s at 10 frames a second.
  r.start_sequence(r.wait_then("first", wait_real(0.45)));
  // At 0.4 s neither wait is over and at 0.5 s both are. Sorting by deadline would put this one
  // first, so the test tells start order from deadline order.
  r.start_sequence(r.wait_then("second", wait_real(0.41)));
  app.run_for(0.5, 10);
  std::vector<std::string> resumed(log.end() - 2, log.end());
  EXPECT_EQ(resumed, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TimedSequences, RealTimeWaitsRunWhileGameTimeIsPausedAndGameTimeWaitsDoNot) {
  Recorder& r = make("a");
  r.start_sequence(r.wait_then("real", wait_real(1.0)));
  r.start_sequence(r.wait_then("game", wait_game(1.0)));
  app.set_time_scale(0);
  app.run_for(2.0);
  EXPECT_EQ(count("real"), 1);
  EXPECT_EQ(count("game"), 0);
  app.set_time_scale(1);
  app.run_for(0.99);
  EXPECT_EQ(count("game"), 0);
  app.run_for(0.02);
  EXPECT_EQ(count("game"), 1);
}

TEST_F(TimedSequences, AWaitOfExactlyOneAndAHalfSecondsEndsOnFrameNinety) {
  Recorder& r = make("a");
  r.start_sequence(r.wait_then("done", wait_real(1.5)));
  // Eighty-nine frames make about 1.483 s and the ninetieth 1.5. As 1/60 has no exact binary form,
  // rounding in the sum must not push the end to frame 91.
  app.run_for(89.0 / 60);
  EXPECT_EQ(count("done"), 0);
  app.frame(1.0 / 60);
  EXPECT_EQ(count("done"), 1);
}

TEST_F(TimedSequences, ASequenceEndsWhenItsOwnerIsHiddenAndDoesNotComeBackWhenShownAgain) {
  Recorder& r = make("a");
  r.start_sequence(r.steps(0.1));
  app.run_for(0.15);
  EXPECT_EQ(count("a:step0"), 1);
  r.object().set_active(false);
  // Checked with no frame in between: hiding drops the sequence at once.
  EXPECT_EQ(app.scheduler().running_of(&r), 0u);
  r.object().set_active(true);
  app.run_for(1.0);
  EXPECT_EQ(count("a:step1"), 0);
}

TEST_F(TimedSequences, HidingAParentEndsTheSequencesOfItsChildren) {
  GameObject& parent = app.create_root("parent");
  Recorder& child = parent.add_child("child").add<Recorder>(log, "c");
  child.start_sequence(child.steps(0.1));
  parent.set_active(false);
  app.run_for(1.0);
  EXPECT_EQ(count("c:step0"), 0);
  EXPECT_EQ(count("c:hidden"), 1);
}

TEST_F(TimedSequences, NextFrameAndEndOfFrameWaitsResumeAtTheirPointsOfTheFrame) {
  Recorder& r = make("a");
  app.frame(1.0 / 60);
  // Started first but resumed last, so the kind of wait decides the order within a frame, not the
  // start.
  r.start_sequence(r.wait_then("end-of-frame", end_of_frame()));
  r.start_sequence(r.wait_then("next-frame", next_frame()));
  app.on_draw = [this] { log.push_back("draw"); };
  app.frame(1.0 / 60);
  std::vector<std::string> tail(log.end() - 3, log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"next-frame", "draw", "end-of-frame"}));
}

TEST_F(TimedSequences, ADelayedCallRunsItsOperationByNameOnGameTimeAndCanBeCancelled) {
  Recorder& r = make("a");
  r.invoke("Ping", 1.0);
  app.run_for(0.9);
  EXPECT_EQ(count("a:ping"), 0);
  app.run_for(0.2);
  EXPECT_EQ(count("a:ping"), 1);
  r.invoke("Ping", 0.5);
  r.cancel_invoke("Ping");
  app.run_for(1.0);
  EXPECT_EQ(count("a:ping"), 1);
  EXPECT_THROW(r.invoke("NoSuchOperation", 1.0), EngineError);
}

TEST_F(TimedSequences, AnErrorInsideASequenceIsNotSwallowed) {
  Recorder& r = make("a");
  auto failing = []() -> Task {
    co_await wait_real(0.1);
    throw std::runtime_error("boom");
  };
  r.start_sequence(failing());
  EXPECT_THROW(app.run_for(0.2), std::runtime_error);
}

TEST_F(TimedSequences, SubSequencesRunToTheirEndBeforeTheOuterOneGoesOn) {
  Recorder& r = make("a");
  // The coroutine reaches its captures through the closure, so the closure needs a name that lives
  // until run_for has finished; a temporary would be gone at the first resume.
  auto outer = [&]() -> Task {
    co_await r.wait_then("inner", wait_real(0.1));
    log.push_back("outer");
  };
  r.start_sequence(outer());
  app.run_for(0.2);
  std::vector<std::string> tail(log.end() - 2, log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"inner", "outer"}));
}

// Counts live instances, to prove a screen change frees what its sequences held.
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  // Copies count too, and declaring this constructor suppresses the implicit move, so each
  // construction is matched by one destructor call.
  Counted(const Counted&) { ++alive; }
  ~Counted() { --alive; }
};

TEST_F(TimedSequences, DestroyingAnObjectFreesEverythingItsSequencesHeld) {
  Recorder& r = make("a");
  auto holder = [](Counted c) -> Task {
    (void)c;
    co_await wait_real(100);
  };
  r.start_sequence(holder(Counted{}));
  // The argument's temporary is gone by now; the one left is the copy in the coroutine's frame,
  // which a wait of 100 s keeps suspended.
  EXPECT_EQ(Counted::alive, 1);
  app.destroy(r.object());
  app.frame(1.0 / 60);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(app.scheduler().running(), 0u);
}

}  // namespace
}  // namespace pawnrise
