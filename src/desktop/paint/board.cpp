#include <algorithm>
#include <array>
#include <cmath>

#include "desktop/paint/board_plan.h"
#include "desktop/paint/painters.h"

namespace pawnrise::paint {

using namespace palette;

namespace {

// The texture laid over a skin's yards, so each board reads as its own material.
enum class Pattern { None, Grain, Waves, Dots, Lattice };

// One skin of the board shop: the same plan, other materials.
struct Skin {
  Rgb frame_top, frame_bottom;  // the board's rim
  Rgb field;                    // behind the squares
  Rgb square, line;             // plain squares and their grout
  Rgb court;                    // the inner court of a yard, where the pins wait
  Rgb material;                 // the player colours are drawn toward this...
  double material_share;        // ...by this much (0 = the full player colours)
  bool neon;                    // outlines glow instead of filled colours
  Pattern pattern;
};

constexpr std::array<Skin, 6> kSkins = {{
    // Classic: cream squares on a violet rim.
    {hex(0x6D45D0), hex(0x3B1E86), hex(0xF3EAFF), cream, hex(0x9C8CBF), cream, white, 0.0, false,
     Pattern::None},
    // Wood: a walnut rim and grained yards in stained colours on parchment.
    {hex(0xA8652E), hex(0x5C3113), hex(0xD9B98A), hex(0xF6E3C4), hex(0x9B7A52), hex(0xEBD3AC),
     hex(0x6B3F1D), 0.42, false, Pattern::Grain},
    // Neon night: dark glass, glowing colours.
    {hex(0x2A2F5E), hex(0x0C0E24), hex(0x14163A), hex(0x1F2250), hex(0x4B52A0), hex(0x1F2250),
     white, 0.0, true, Pattern::None},
    // Ocean: a teal rim, sea colours with waves, foam squares.
    {hex(0x1AA6B7), hex(0x0B5C7A), hex(0x8FD6E6), hex(0xEFFCFF), hex(0x7FB9C4), hex(0xA6E4EF),
     hex(0x0A5F86), 0.22, false, Pattern::Waves},
    // Candy: a pink rim, pastel colours with sugar dots.
    {hex(0xFF7EB9), hex(0xC2407F), hex(0xFFE6F2), hex(0xFFF8FC), hex(0xE3A6C6), hex(0xFFD3E8),
     white, 0.42, false, Pattern::Dots},
    // Royal: a gold rim, jewel colours in a gold lattice, ivory squares.
    {hex(0xFFD35C), hex(0xB8770B), hex(0x3A1C4F), hex(0xFFF8E6), hex(0xC9A55A), hex(0x3A1C4F),
     hex(0x2A0E3A), 0.3, false, Pattern::Lattice},
}};

Rgb tint(const Skin& s, Seat seat) {
  return mix(seat_colour(seat), s.material, s.material_share);
}

// The skin's texture over a yard's box, clipped to its rounded outline.
void yard_pattern(cairo_t* cr, const Skin& s, const BoardPlan::Box& b, double r, Rgb c, double sq) {
  if (s.pattern == Pattern::None) return;
  cairo_save(cr);
  rounded_rect(cr, b.x, b.y, b.w, b.h, r);
  cairo_clip(cr);
  switch (s.pattern) {
    case Pattern::None:
      break;
    case Pattern::Grain:
      for (double y = b.y + sq * 0.2; y < b.y + b.h; y += sq * 0.32) {
        cairo_move_to(cr, b.x, y);
        for (double x = b.x; x < b.x + b.w; x += sq * 1.6)
          cairo_curve_to(cr, x + sq * 0.5, y - sq * 0.09, x + sq * 1.1, y + sq * 0.09, x + sq * 1.6,
                         y);
        set(cr, darker(c, 0.35), 0.35);
        cairo_set_line_width(cr, sq * 0.035);
        cairo_stroke(cr);
      }
      break;
    case Pattern::Waves:
      for (double y = b.y + sq * 0.3; y < b.y + b.h; y += sq * 0.55) {
        cairo_move_to(cr, b.x, y);
        for (double x = b.x; x < b.x + b.w; x += sq * 0.8)
          cairo_curve_to(cr, x + sq * 0.2, y - sq * 0.16, x + sq * 0.6, y - sq * 0.16, x + sq * 0.8,
                         y);
        set(cr, white, 0.45);
        cairo_set_line_width(cr, sq * 0.06);
        cairo_stroke(cr);
      }
      break;
    case Pattern::Dots: {
      int row = 0;
      for (double y = b.y + sq * 0.25; y < b.y + b.h; y += sq * 0.5, ++row)
        for (double x = b.x + (row % 2 ? sq * 0.5 : sq * 0.25); x < b.x + b.w; x += sq * 0.5) {
          circle(cr, x, y, sq * 0.09);
          set(cr, white, 0.7);
          cairo_fill(cr);
        }
      break;
    }
    case Pattern::Lattice:
      for (double d = -b.h; d < b.w + b.h; d += sq * 0.7) {
        cairo_move_to(cr, b.x + d, b.y);
        cairo_line_to(cr, b.x + d + b.h, b.y + b.h);
        cairo_move_to(cr, b.x + d, b.y + b.h);
        cairo_line_to(cr, b.x + d + b.h, b.y);
      }
      set(cr, gold_light, 0.45);
      cairo_set_line_width(cr, sq * 0.04);
      cairo_stroke(cr);
      rounded_rect(cr, b.x, b.y, b.w, b.h, r);
      set(cr, gold);
      cairo_set_line_width(cr, sq * 0.22);
      cairo_stroke(cr);
      break;
  }
  cairo_restore(cr);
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
    yard_pattern(cr, s, b, r, c, sq);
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
    set(cr, s.court);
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
