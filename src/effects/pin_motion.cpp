#include "effects/pin_motion.h"

#include <cmath>
#include <numbers>

#include "platform/app.h"
#include "platform/game_object.h"

namespace pawnrise::effects {

namespace {

using rules::PinMove;
using rules::PinSpot;

constexpr double kPi = std::numbers::pi;

float arc(double p) {
  return static_cast<float>(std::sin(kPi * p));
}

double ease_in_out(double p) {
  return p * p * (3 - 2 * p);
}

double ease_out(double p) {
  return 1 - (1 - p) * (1 - p);
}

PinSpot between(PinSpot from, PinSpot to, double e) {
  const float f = static_cast<float>(e);
  return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f,
          from.scale + (to.scale - from.scale) * f};
}

// A flight of `time` seconds along an arc `lift` high, then a short squash on landing.
std::optional<PinPose> hop(PinSpot from, PinSpot to, double elapsed, double time, float lift,
                           bool eased) {
  if (elapsed < time) {
    const double p = elapsed / time;
    PinPose pose{between(from, to, eased ? ease_in_out(p) : p), 1 + 0.12f * arc(p)};
    // Seen from above, a pin in the air comes nearer: it grows as well as rising.
    pose.spot.y += lift * arc(p);
    pose.spot.scale *= 1 + kAirGrowth * arc(p);
    return pose;
  }
  if (elapsed < time + kLandTime) return PinPose{to, 1 - 0.22f * arc((elapsed - time) / kLandTime)};
  return std::nullopt;
}

}  // namespace

std::optional<PinPose> pose_at(PinMove how, PinSpot from, PinSpot to, double elapsed) {
  if (elapsed < 0) elapsed = 0;
  switch (how) {
    case PinMove::Step:
      return hop(from, to, elapsed, kHopTime, kHopLift, false);
    case PinMove::Enter:
      return hop(from, to, elapsed, kEnterTime, kEnterLift, true);
    case PinMove::Captured:
      // Knocked flat where it stood while the captor lands, then home in a long low arc.
      if (elapsed < kCaptureHold) return PinPose{from, 1 - 0.3f * arc(elapsed / kCaptureHold)};
      return hop(from, to, elapsed - kCaptureHold, kSlideTime, kSlideLift, true);
    case PinMove::Layout:
      if (elapsed < kLayoutTime) return PinPose{between(from, to, ease_out(elapsed / kLayoutTime))};
      return std::nullopt;
  }
  return std::nullopt;
}

PinSpot PinMotion::standing() const {
  const Transform& t = object().transform();
  return {t.x, t.y, t.sx};
}

std::optional<PinPose> PinMotion::pose_now(PinSpot to) const {
  if (!move_) return std::nullopt;
  return pose_at(move_->how, move_->from, to, app().time().real - move_->start);
}

PinPose PinMotion::drawn() const {
  return pose_now(standing()).value_or(PinPose{standing()});
}

void PinMotion::pin_moved(PinSpot before, PinMove how) {
  // The way starts where the pin is drawn now, which may be part way along an earlier one.
  const std::optional<PinPose> now = pose_now(before);
  // Making room on a shared square, or growing back in the yard, while a move is under way only
  // changes where that move ends.
  if (how == PinMove::Layout && now) {
    apply();
    return;
  }
  move_ = Move{how, now ? now->spot : before, app().time().real};
  apply();
  if (move_) wake_updates();
}

void PinMotion::update() {
  if (move_) apply();
  // A pin standing still is drawn where it stands: nothing to do until it moves again.
  if (!move_) rest_updates();
}

void PinMotion::apply() {
  GameObject& pin = object();
  if (built_.empty())
    for (const auto& c : pin.children()) built_.push_back(c->transform());
  const PinSpot to = standing();
  std::optional<PinPose> pose = pose_now(to);
  if (!pose) {
    move_.reset();
    pose = PinPose{to};
  }
  const float k = to.scale != 0 ? pose->spot.scale / to.scale : 1;
  const float dx = to.scale != 0 ? (pose->spot.x - to.x) / to.scale : 0;
  const float dy = to.scale != 0 ? (pose->spot.y - to.y) / to.scale : 0;
  const int n = std::min(pin.child_count(), static_cast<int>(built_.size()));
  for (int i = 0; i < n; ++i) {
    const Transform& b = built_[static_cast<std::size_t>(i)];
    Transform& t = pin.child(i)->transform();
    t.x = b.x * k + dx;
    t.y = b.y * k + dy;
    t.sx = b.sx * k;
    t.sy = b.sy * k;
    // Child 0 is the pin's picture: it stretches and squashes standing on its foot.
    if (i == 0) {
      t.sy *= pose->stretch;
      t.sx *= 2 - pose->stretch;
      t.y += (pose->stretch - 1) * b.height * b.sy * k / 2;
    }
  }
}

}  // namespace pawnrise::effects
