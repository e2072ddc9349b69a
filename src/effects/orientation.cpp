#include "effects/orientation.h"

#include <algorithm>
#include <numbers>

namespace pawnrise::effects {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

Orientation multiply(const Orientation& a, const Orientation& b) {
  return {
      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
      a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Orientation axis_turn(double ax, double ay, double az, double degrees) {
  const double h = degrees * kDegree / 2;
  return {std::cos(h), ax * std::sin(h), ay * std::sin(h), az * std::sin(h)};
}

Orientation normalised(Orientation q) {
  const double n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (n <= 0) return {};
  return {q.w / n, q.x / n, q.y / n, q.z / n};
}

}  // namespace

void Orientation::rotate_local(double ex, double ey, double ez) {
  // About z first, then x, then y, each about the axes as they stand after the turn before.
  const Orientation step =
      multiply(multiply(axis_turn(0, 1, 0, ey), axis_turn(1, 0, 0, ex)), axis_turn(0, 0, 1, ez));
  *this = normalised(multiply(*this, step));
}

Orientation Orientation::about_z(double degrees) {
  return axis_turn(0, 0, 1, degrees);
}

double Orientation::z_degrees() const {
  return 2 * std::atan2(z, w) / kDegree;
}

void Orientation::show_on(Transform& t, float sx, float sy) const {
  // The first two columns of the rotation matrix: where the face's own x and y axes point.
  const double r00 = 1 - 2 * (y * y + z * z), r10 = 2 * (x * y + w * z);
  const double r01 = 2 * (x * y - w * z), r11 = 1 - 2 * (x * x + z * z);
  const double along_x = std::hypot(r00, r10);
  if (along_x < 1e-9) {
    // Seen edge-on along its x side: a line.
    t.rotation = 0;
    t.sx = 0;
    t.sy = sy * static_cast<float>(std::hypot(r01, r11));
    return;
  }
  t.rotation = static_cast<float>(std::atan2(r10, r00) / kDegree);
  t.sx = sx * static_cast<float>(along_x);
  // The face's height across its x side, signed: negative when it shows its back.
  t.sy = sy * static_cast<float>((r00 * r11 - r01 * r10) / along_x);
}

Orientation slerp(const Orientation& from, Orientation to, double factor) {
  factor = std::clamp(factor, 0.0, 1.0);
  double dot = from.w * to.w + from.x * to.x + from.y * to.y + from.z * to.z;
  if (dot < 0) {
    to = {-to.w, -to.x, -to.y, -to.z};
    dot = -dot;
  }
  if (dot > 0.9995) {
    return normalised({from.w + (to.w - from.w) * factor, from.x + (to.x - from.x) * factor,
                       from.y + (to.y - from.y) * factor, from.z + (to.z - from.z) * factor});
  }
  const double angle = std::acos(dot);
  const double a = std::sin((1 - factor) * angle) / std::sin(angle);
  const double b = std::sin(factor * angle) / std::sin(angle);
  return {a * from.w + b * to.w, a * from.x + b * to.x, a * from.y + b * to.y,
          a * from.z + b * to.z};
}

}  // namespace pawnrise::effects
