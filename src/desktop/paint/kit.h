#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pawnrise::paint {

// One colour in 0..1 components. Everything the painters draw takes its colours from palette.h,
// so the board, the pieces and the menus read as one game.
struct Rgb {
  double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// Mixes a toward b by t (0 = a, 1 = b): lighter and darker shades of one hue.
constexpr Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
constexpr Rgb lighter(Rgb c, double t) {
  return mix(c, {1, 1, 1}, t);
}
constexpr Rgb darker(Rgb c, double t) {
  return mix(c, {0, 0, 0}, t);
}

// A drawing target: the Cairo context and the size of the picture in pixels.
struct Pen {
  cairo_t* cr;
  double w, h;
};

void set(cairo_t* cr, Rgb c, double alpha = 1.0);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

// Maps a design drawn in a `size` x `size` square onto the middle of the picture, keeping its
// aspect: painters think in round units and stay sharp at any pixel size.
void fit_square(const Pen& p, double size);

// Fills the current path with a top-to-bottom gradient from `top` to `bottom`.
void fill_vertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// Fills the current path with a radial gradient, bright at (cx, cy) toward the rim colour.
void fill_radial(cairo_t* cr, double cx, double cy, double r, Rgb centre, Rgb rim);

// A soft drop shadow under the current path (the path is kept).
void shadow(cairo_t* cr, double dy, double alpha);

// How a shape is filled: one colour, a gradient from top to bottom, or a radial gradient.
class Fill {
 public:
  static Fill flat(Rgb colour, double alpha = 1.0) { return {Kind::Flat, {}, colour, {}, alpha}; }
  static Fill vertical(double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0) {
    return {Kind::Vertical, {y0, y1, 0}, top, bottom, alpha};
  }
  static Fill radial(double cx, double cy, double r, Rgb centre, Rgb rim) {
    return {Kind::Radial, {cx, cy, r}, centre, rim, 1.0};
  }
  // Fills the current path, which is then cleared.
  void operator()(cairo_t* cr) const;

 private:
  enum class Kind { Flat, Vertical, Radial };
  Fill(Kind kind, std::array<double, 3> at, Rgb one, Rgb two, double alpha)
      : kind_(kind), at_(at), one_(one), two_(two), alpha_(alpha) {}
  Kind kind_;
  std::array<double, 3> at_;
  Rgb one_, two_;
  double alpha_;
};

struct Shadow {
  double dy, alpha;  // as shadow() takes them
};

// A line stroked along a shape's outline.
struct Rim {
  Rgb colour;
  double width;
  double alpha = 1.0;
};

// A shape painted as most pieces are: its soft drop shadow (if any), its fill, then its rim (if
// any) stroked along the same outline. `trace` adds the outline to the path; it runs once for the
// fill and once more for the rim.
template <typename Trace>
void shape(cairo_t* cr, const Trace& trace, std::optional<Shadow> under, const Fill& fill,
           std::optional<Rim> rim = std::nullopt) {
  trace();
  if (under) shadow(cr, under->dy, under->alpha);
  fill(cr);
  if (!rim) return;
  trace();
  set(cr, rim->colour, rim->alpha);
  cairo_set_line_width(cr, rim->width);
  cairo_stroke(cr);
}

// Text centred on (cx, cy), bold sans, `size` units tall.
void label(cairo_t* cr, std::string_view text, double cx, double cy, double size, Rgb colour,
           bool bold = true);

// A small, stable hash of a name: portraits and avatars derive their features from it, so a
// name always shows the same face.
std::uint32_t name_hash(std::string_view s);

// Frees the font caches Cairo and fontconfig keep for the process, so a leak checker sees a
// clean exit. Call once at the very end, when no picture is being painted.
void release_static_data();

}  // namespace pawnrise::paint
