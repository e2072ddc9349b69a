// The decorations' motions and clocks: what each turns, by how much, on which clock.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/color_lerper.h"
#include "effects/orientation.h"
#include "effects/rotator_loading_animation.h"
#include "effects/show_effects.h"
#include "effects/spinners.h"
#include "platform/app.h"
#include "platform/ui.h"

namespace pawnrise {
namespace {

using namespace effects;

constexpr double kFrame = 1.0 / 60;

TEST(Orientation, AFaceShowsItsTurnAsItsOutlineOnTheScreen) {
  struct Case {
    double ex, ey, ez;
    float rotation, sx, sy;
  };
  const Case cases[] = {
      {0, 0, 30, 30, 1, 1},   {60, 0, 0, 0, 1, 0.5f},  // tipped back: shorter
      {0, 60, 0, 0, 0.5f, 1},                          // turned aside: narrower
      {180, 0, 0, 0, 1, -1},                           // its back: mirrored
      {0, 0, -90, -90, 1, 1},
  };
  for (const Case& c : cases) {
    Orientation o;
    o.rotate_local(c.ex, c.ey, c.ez);
    Transform t;
    o.show_on(t, 2, 2);
    EXPECT_NEAR(t.rotation, c.rotation, 1e-3) << c.ex << " " << c.ey << " " << c.ez;
    EXPECT_NEAR(t.sx, 2 * c.sx, 1e-4);
    EXPECT_NEAR(t.sy, 2 * c.sy, 1e-4);
  }
}

// Counts the fixed steps, to know how far the per-step turns have gone.
class StepCount : public Behaviour {
 public:
  int steps = 0;
  void fixed_update() override { ++steps; }
};

TEST(Spinners, EachTurnsByItsStepOnItsOwnClock) {
  App app;
  GameObject& root = app.create_root("Root");
  auto& counter = root.add<StepCount>();
  auto& loader = root.add_child("Loader").add<Rotate_Loader>();
  auto& wheel = root.add_child("Wheel").add<Rotation_360>();
  auto& revolver = root.add_child("Revolver").add<Dice_Revolver_PlayButton>();
  GameObject& holder = root.add_child("Holder");
  auto& die = holder.add_child("Die").add<SplashDice_Animation>();
  auto& play = root.add_child("PlayDie").add<DicePlay_ButtonAnimation>();
  app.frame(kFrame);  // started
  const float l0 = loader.object().transform().rotation, w0 = wheel.object().transform().rotation;
  const float r0 = revolver.object().transform().rotation;
  // One second at 60 frames: 60 frames, 50 fixed steps.
  app.run_for(1, 60);
  EXPECT_NEAR(loader.object().transform().rotation - l0, -1.5 * 60, 1e-3);
  EXPECT_NEAR(wheel.object().transform().rotation - w0, 1.5 * 60, 1e-3);
  EXPECT_NEAR(revolver.object().transform().rotation - r0, -50, 1e-3);
  // Paused game time: no fixed steps, but the frames' turns go on.
  app.set_time_scale(0);
  const float l1 = loader.object().transform().rotation;
  const float r1 = revolver.object().transform().rotation;
  const Transform d1 = die.object().transform(), p1 = play.object().transform();
  const Transform h1 = holder.transform();
  app.run_for(1, 60);
  EXPECT_NEAR(loader.object().transform().rotation - l1, -90, 1e-3);
  EXPECT_EQ(revolver.object().transform().rotation, r1);
  EXPECT_EQ(die.object().transform().sy, d1.sy);
  EXPECT_EQ(play.object().transform().sx, p1.sx);
  EXPECT_EQ(holder.transform().sy, h1.sy);
  // The splash's die rolls its parent about x only: a degree a step, so 90 steps stand it on
  // its edge.
  app.set_time_scale(1);
  app.run_for(1, 60);
  Orientation expected;
  for (int i = 0; i < counter.steps; ++i) expected.rotate_local(1, 0, 0);
  Transform t;
  expected.show_on(t, 1, 1);
  EXPECT_NEAR(holder.transform().sy, t.sy, 1e-3);
  EXPECT_NEAR(holder.transform().sx, 1, 1e-4);
}

TEST(RotatorLoadingAnimation, QuarterTurnsAndFacesFollowGameTimeWhileTheRingFollowsFrames) {
  App app;
  GameObject& holder = app.create_root("Holder");
  GameObject& ring = app.create_root("Ring");
  auto& r = holder.add<RotatorLoadingAnimation>();
  r.loadingimage = ring;
  ObjRef* dice[] = {&r.child_0, &r.child_1, &r.child_2, &r.child_3};
  for (int i = 0; i < 4; ++i) {
    GameObject& d = holder.add_child("Die" + std::to_string(i));
    d.add<Image>("Dice/1");
    d.add<AnimationSwitch>("pulse");
    *dice[i] = d;
  }
  r.d1 = "Dice/1", r.d2 = "Dice/2", r.d3 = "Dice/3", r.d4 = "Dice/4", r.d5 = "Dice/5";
  r.d6 = "Dice/6";
  app.frame(kFrame);
  EXPECT_EQ(r.targetAngle, 180) << "the first step at the start";
  EXPECT_TRUE(holder.child(0)->get<AnimationSwitch>()->playing);
  app.run_for(1.45, 60);
  EXPECT_EQ(r.targetAngle, 180);
  // The dice have all but reached the target, by slerp at turnSpeed per second.
  EXPECT_NEAR(std::remainder(holder.child(0)->transform().rotation - 180, 360), 0, 0.1);
  app.run_for(0.1, 60);
  EXPECT_EQ(r.targetAngle, 270);

  // Paused: the quarter turns and the faces hold, the ring spins on.
  app.set_time_scale(0);
  std::string faces;
  for (int i = 0; i < 4; ++i) faces += holder.child(i)->get<Image>()->picture();
  const float die_angle = holder.child(0)->transform().rotation;
  const float ring_angle = ring.transform().rotation;
  app.run_for(5, 60);
  EXPECT_EQ(r.targetAngle, 270);
  std::string faces_after;
  for (int i = 0; i < 4; ++i) faces_after += holder.child(i)->get<Image>()->picture();
  EXPECT_EQ(faces_after, faces);
  EXPECT_EQ(holder.child(0)->transform().rotation, die_angle);
  EXPECT_NEAR(ring.transform().rotation - ring_angle, 2 * 300, 1e-2);
  app.set_time_scale(1);
  app.run_for(1.5, 60);
  EXPECT_EQ(r.targetAngle, 360);
}

TEST(ShowEffects, PopInWaitsHalfASecondAndTheDelayedAnimationStartsWithinItsRange) {
  App app;
  GameObject& panel = app.create_root("Panel");
  panel.add<PopInOnShow>();
  app.frame(kFrame);
  EXPECT_EQ(panel.transform().sx, 0);
  app.run_for(0.45, 60);
  EXPECT_EQ(panel.transform().sx, 0);
  app.run_for(0.1, 60);
  EXPECT_EQ(panel.transform().sx, 1);
  panel.set_active(false);
  EXPECT_EQ(panel.transform().sx, 0);

  App other;
  GameObject& pulse = other.create_root("Pulse");
  pulse.add<AnimationSwitch>("pulse");
  pulse.add<Animation_delay>();
  other.frame(kFrame);
  EXPECT_FALSE(pulse.get<AnimationSwitch>()->playing);
  other.run_for(0.9, 60);
  EXPECT_FALSE(pulse.get<AnimationSwitch>()->playing) << "never before 1 s";
  other.run_for(9.2, 60);
  EXPECT_TRUE(pulse.get<AnimationSwitch>()->playing) << "always by 10 s";
}

TEST(ColorLerper, BlendsByTheClampedSineOfTheTimeSinceItStarted) {
  App app;
  GameObject& title = app.create_root("Title");
  Text& text = title.add<Text>("Pawnrise");
  auto& c = title.add<ColorLerper>();
  c.Color1 = c.Color2 = c.Color3 = c.Color4 = c.Color5 = c.Color6 = c.Color7 = {1, 0, 0, 1};
  app.frame(kFrame);
  c.startColor = {0, 0, 0, 1};
  c.endColor = {1, 1, 1, 1};
  struct Case {
    double t;  // seconds since the start
    float w;
  };
  const double pi = 3.14159265358979;
  for (const Case& k : {Case{0, 0}, Case{pi / 6, 0.5f}, Case{pi / 2, 1}, Case{pi, 0}, Case{4, 0}}) {
    c.speed = 1;
    EXPECT_NEAR(c.colour_at(c.startTime + k.t).r, k.w, 1e-4) << k.t;
  }
  c.speed = 4;
  EXPECT_NEAR(c.colour_at(c.startTime + pi / 6).g, 1, 1e-4) << "clamped at 1";
  // Every 2 s a new pair is drawn from the seven colours, and the text takes the blend.
  app.run_for(2.05, 60);
  EXPECT_EQ(c.startColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(text.color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace pawnrise
