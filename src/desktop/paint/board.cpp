#include <algorithm>
#include <array>
#include <cmath>

#include "desktop/paint/board_plan.h"
#include "desktop/paint/painters.h"

namespace pawnrise::paint {

using namespace palette;

namespace {

// One skin of the board shop: the same plan, other materials.
struct Skin {
  Rgb frame_top, frame_bottom;  // the board's rim
  Rgb field;                    // behind the squares
  Rgb square, line;             // plain squares and their grout
  double colour_tint;           // 0 = full player colours, toward 1 = pastel
  bool neon;                    // outlines glow instead of filled colours
};

constexpr std::array<Skin, 6> kSkins = {{
    // Classic: cream squares on a violet rim.
    {hex(0x6D45D0), hex(0x3B1E86), hex(0xF3EAFF), cream, hex(0x9C8CBF), 0.0, false},
    // Wood: warm walnut rim, parchment squares.
    {hex(0xA8652E), hex(0x5C3113), hex(0xE9D2AE), hex(0xFAEBD2), hex(0x9B7A52), 0.1, false},
    // Neon night: dark glass, glowing colours.
    {hex(0x2A2F5E), hex(0x0C0E24), hex(0x14163A), hex(0x1F2250), hex(0x4B52A0), 0.0, true},
    // Ocean: teal rim, sea-foam squares.
    {hex(0x1AA6B7), hex(0x0B5C7A), hex(0xD5F4F7), hex(0xF2FDFF), hex(0x7FB9C4), 0.15, false},
    // Candy: pink rim, pastel colours.
    {hex(0xFF7EB9), hex(0xC2407F), hex(0xFFE6F2), hex(0xFFF8FC), hex(0xE3A6C6), 0.35, false},
    // Royal: gold rim, ivory squares.
    {hex(0xFFD35C), hex(0xB8770B), hex(0xFFF4D6), hex(0xFFFCF2), hex(0xC9A55A), 0.0, false},
}};

Rgb tint(const Skin& s, Seat seat) {
  return lighter(seat_colour(seat), s.colour_tint);
}

void yard(cairo_t* cr, const Skin& s, const BoardPlan::Yard& y, double sq) {
  Rgb c = tint(s, y.seat);
  const auto& b = y.box;
  double r = sq * 0.6;
  rounded_rect(cr, b.x, b.y, b.w, b.h, r);
  if (s.neon) {
    set(cr, c, 0.18);
    cairo_fill_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, sq * 0.12);
    cairo_stroke(cr);
  } else {
    fill_vertical(cr, b.y, b.y + b.h, lighter(c, 0.1), darker(c, 0.12));
  }
  // The inner court where the four pins wait.
  double inset = std::min(b.w, b.h) * 0.14;
  rounded_rect(cr, b.x + inset, b.y + inset, b.w - 2 * inset, b.h - 2 * inset, r * 0.8);
  if (s.neon) {
    set(cr, s.square);
    cairo_fill_preserve(cr);
    set(cr, c, 0.7);
    cairo_set_line_width(cr, sq * 0.06);
    cairo_stroke(cr);
  } else {
    shadow(cr, sq * 0.08, 0.25);
    set(cr, s.square);
    cairo_fill(cr);
  }
  for (auto [x, yy] : y.spots) {
    circle(cr, x, yy, sq * 0.55);
    set(cr, s.neon ? darker(c, 0.5) : lighter(c, 0.55));
    cairo_fill(cr);
    circle(cr, x, yy, sq * 0.55);
    set(cr, c);
    cairo_set_line_width(cr, sq * 0.08);
    cairo_stroke(cr);
  }
}

void square(cairo_t* cr, const Skin& s, const BoardPlan::Square& q, double sq) {
  double x = q.x - sq / 2, y = q.y - sq / 2;
  double g = sq * 0.05;  // grout between squares
  rounded_rect(cr, x + g, y + g, sq - 2 * g, sq - 2 * g, sq * 0.16);
  if (q.owner && !s.neon) {
    Rgb c = tint(s, *q.owner);
    fill_vertical(cr, y, y + sq, lighter(c, 0.12), darker(c, 0.08));
  } else if (q.owner) {
    Rgb c = tint(s, *q.owner);
    set(cr, c, 0.35);
    cairo_fill_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, sq * 0.07);
    cairo_stroke(cr);
  } else {
    set(cr, s.square);
    cairo_fill_preserve(cr);
    set(cr, s.line, s.neon ? 0.8 : 0.6);
    cairo_set_line_width(cr, sq * 0.04);
    cairo_stroke(cr);
  }
  if (q.entry) {
    // An arrow into the loop on the entry square, in white over the colour.
    circle(cr, q.x, q.y, sq * 0.3);
    set(cr, white, 0.9);
    cairo_set_line_width(cr, sq * 0.07);
    cairo_stroke(cr);
  }
  if (q.safe) {
    star(cr, q.x, q.y, sq * 0.34, sq * 0.15, 5);
    if (q.owner) {
      set(cr, white, 0.95);
    } else {
      set(cr, s.neon ? gold_light : hex(0x9E8BC8), 0.9);
    }
    cairo_fill(cr);
  }
}

}  // namespace

void board_skin(const Pen& p, int skin) {
  cairo_t* cr = p.cr;
  const Skin& s = kSkins[static_cast<std::size_t>(std::clamp(skin, 0, 5))];
  const BoardPlan& plan = board_plan();
  cairo_save(cr);
  cairo_scale(cr, p.w, p.h);
  double sq = plan.square;
  // Rim and field.
  rounded_rect(cr, 0, 0, 1, 1, 0.045);
  fill_vertical(cr, 0, 1, s.frame_top, s.frame_bottom);
  rounded_rect(cr, 0.012, 0.012, 0.976, 0.976, 0.04);
  set(cr, white, 0.25);
  cairo_set_line_width(cr, 0.004);
  cairo_stroke(cr);
  rounded_rect(cr, 0.022, 0.022, 0.956, 0.956, 0.03);
  set(cr, s.field);
  cairo_fill(cr);
  for (const auto& y : plan.yards) yard(cr, s, y, sq);
  for (const auto& q : plan.squares) square(cr, s, q, sq);
  // Centre: four triangles meeting at the finish.
  const auto& c = plan.centre;
  double cx = c.x + c.w / 2, cy = c.y + c.h / 2;
  for (const auto& t : plan.triangles) {
    cairo_move_to(cr, t.ax, t.ay);
    cairo_line_to(cr, t.bx, t.by);
    cairo_line_to(cr, cx, cy);
    cairo_close_path(cr);
    Rgb col = tint(s, t.seat);
    if (s.neon) {
      set(cr, col, 0.45);
      cairo_fill_preserve(cr);
      set(cr, col);
      cairo_set_line_width(cr, sq * 0.06);
      cairo_stroke(cr);
    } else {
      fill_vertical(cr, std::min(t.ay, cy), std::max(t.by, cy), lighter(col, 0.1),
                    darker(col, 0.1));
    }
  }
  star(cr, cx, cy, c.w * 0.16, c.w * 0.07, 5);
  set(cr, white, 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace pawnrise::paint
