#include "platform/prize_wheel.h"

#include <cmath>

#include "platform/app.h"
#include "platform/device.h"

namespace pawnrise {
namespace {

float positive_mod(float v, float m) {
  const float r = std::fmod(v, m);
  return r < 0 ? r + m : r;
}

// Fast at first, gliding to rest: the last second creeps past the final pieces.
double ease_out(double t) {
  const double u = 1 - t;
  return 1 - u * u * u * u;
}

}  // namespace

void PrizeWheel::describe(Describer<PrizeWheel>& d) {
  d.field("spinning", &PrizeWheel::spinning_).field("result", &PrizeWheel::result_);
  d.op("Spin", &PrizeWheel::Spin);
}

int PrizeWheel::total_chance(const std::vector<Piece>& pieces) {
  int total = 0;
  for (const Piece& p : pieces) total += p.chance > 0 ? p.chance : 0;
  return total;
}

int PrizeWheel::pick(const std::vector<Piece>& pieces, int draw) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const int w = pieces[i].chance > 0 ? pieces[i].chance : 0;
    if (draw < w) return static_cast<int>(i);
    draw -= w;
  }
  return -1;
}

float PrizeWheel::slice_degrees() const {
  return pieces.empty() ? 360.0f : 360.0f / static_cast<float>(pieces.size());
}

float PrizeWheel::slice_centre(int piece) const {
  return (static_cast<float>(piece) + 0.5f) * slice_degrees();
}

// A point of the wheel at a clockwise angle a from its top shows at a - rotation once turned,
// so the pointer at the top sees the point at a = rotation.
int PrizeWheel::piece_at(float rotation) const {
  if (pieces.empty()) return -1;
  const int n = static_cast<int>(pieces.size());
  const int i = static_cast<int>(positive_mod(rotation, 360.0f) / slice_degrees());
  return i < n ? i : n - 1;
}

void PrizeWheel::Spin() {
  if (spinning_) return;
  const int total = total_chance(pieces);
  if (total <= 0) return;
  App& a = app();
  target_ = pick(pieces, a.random().range(0, total));
  // Somewhere inside the slice, clear of its edges, so the pointer never sits on a border.
  const float slice = slice_degrees();
  const float inside = a.random().range(0.2f, 0.8f);
  const float stop = (static_cast<float>(target_) + inside) * slice;
  from_ = object().transform().rotation;
  // Clockwise is a falling rotation: whole turns, then on to the stop.
  const float base = from_ - static_cast<float>(kWholeTurns) * 360.0f;
  to_ = base - positive_mod(base - stop, 360.0f);
  elapsed_ = 0;
  spinning_ = true;
  a.device().debug_log("Spin started..");
}

void PrizeWheel::update() {
  if (!spinning_) return;
  elapsed_ += app().time().delta_game;
  const double t = elapsed_ >= kSpinSeconds ? 1.0 : elapsed_ / kSpinSeconds;
  object().transform().rotation = static_cast<float>(from_ + (to_ - from_) * ease_out(t));
  if (t < 1.0) return;
  object().transform().rotation = positive_mod(to_, 360.0f);
  spinning_ = false;
  result_ = target_;
  // A listener may load another screen; the list is copied so it can go with the wheel.
  const auto listeners = on_stopped;
  for (const auto& l : listeners) l(result_);
}

}  // namespace pawnrise
