#include <cmath>
#include <string>

#include <utility>

#include "desktop/paint/painters.h"

namespace pawnrise::paint {

using namespace palette;

void pin(const Pen& p, Seat seat) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  // The marker fills its square a little past the design box, so a pin reads at board scale.
  cairo_translate(cr, 50, 50);
  cairo_scale(cr, 1.12, 1.12);
  cairo_translate(cr, -50, -53);
  Rgb c = seat_colour(seat);
  // Ground shadow: pins sit on the board, not float over it.
  cairo_save(cr);
  cairo_translate(cr, 50, 90);
  cairo_scale(cr, 1, 0.32);
  circle(cr, 0, 0, 26);
  cairo_restore(cr);
  set(cr, ink, 0.35);
  cairo_fill(cr);
  // The body: a map-marker drop, round head over a point.
  cairo_new_path(cr);
  auto drop = [cr] {
    cairo_move_to(cr, 50, 92);
    cairo_curve_to(cr, 40, 74, 18, 60, 18, 38);
    cairo_arc(cr, 50, 38, 32, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 82, 60, 60, 74, 50, 92);
    cairo_close_path(cr);
  };
  shape(cr, drop, {}, Fill::vertical(6, 92, lighter(c, 0.25), darker(c, 0.25)),
        Rim{darker(c, 0.55), 3.5});
  // Inner disc: white ring around a colour dot reads at the smallest scale.
  circle(cr, 50, 38, 18);
  set(cr, white);
  cairo_fill(cr);
  circle(cr, 50, 38, 11);
  fill_radial(cr, 46, 34, 12, lighter(c, 0.3), darker(c, 0.1));
  // Gloss.
  cairo_save(cr);
  cairo_translate(cr, 36, 20);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 1, 0.5);
  circle(cr, 0, 0, 9);
  cairo_restore(cr);
  set(cr, white, 0.55);
  cairo_fill(cr);
}

void pin_highlight(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  // A glowing halo, bright gold at the rim and fading inward, with a white edge: it must read
  // on every skin and around every colour, down to the smallest pin.
  for (int i = 0; i < 5; ++i) {
    // Radii 44, 41, 38, 35 and 32 with strokes 6 wide: each ring overlaps the next by 3, so no
    // gaps show between them.
    circle(cr, 50, 50, 44 - i * 3);
    set(cr, gold_light, 0.12 + i * 0.05);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  circle(cr, 50, 50, 44);
  set(cr, gold);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  circle(cr, 50, 50, 44);
  set(cr, white);
  // The white line is narrower than the gold one on the same circle, 3.5 against 9, so 2.75 units
  // of gold stay visible on either side of it.
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
}

void stack_badge(const Pen& p, int count) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  shape(
      cr, [&] { circle(cr, 50, 50, 44); }, Shadow{4, 0.4}, Fill::vertical(6, 94, gold_light, gold),
      Rim{white, 6});
  if (count > 0) label(cr, std::to_string(count), 50, 52, 56, ink);
}

void die_face(const Pen& p, int value) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  shape(
      cr, [&] { rounded_rect(cr, 6, 6, 88, 88, 20); }, Shadow{4, 0.45},
      Fill::vertical(6, 94, white, hex(0xE9E3F5)), Rim{hex(0xC9BFE0), 3});
  // Top bevel.
  rounded_rect(cr, 12, 10, 76, 30, 14);
  set(cr, white, 0.6);
  cairo_fill(cr);
  static constexpr double kL = 28, kM = 50, kR = 72;
  struct Pip {
    double x, y;
  };
  auto pips = [&](std::initializer_list<Pip> list) {
    for (Pip q : list) {
      circle(cr, q.x, q.y, value == 1 ? 12 : 8.5);
      fill_radial(cr, q.x - 2, q.y - 2, 10, value == 1 ? lighter(red, 0.2) : hex(0x4A3D63),
                  value == 1 ? darker(red, 0.2) : ink);
    }
  };
  switch (value) {
    case 1:
      pips({{kM, kM}});
      break;
    case 2:
      pips({{kL, kL}, {kR, kR}});
      break;
    case 3:
      pips({{kL, kL}, {kM, kM}, {kR, kR}});
      break;
    case 4:
      pips({{kL, kL}, {kR, kL}, {kL, kR}, {kR, kR}});
      break;
    case 5:
      pips({{kL, kL}, {kR, kL}, {kM, kM}, {kL, kR}, {kR, kR}});
      break;
    case 6:
      pips({{kL, kL}, {kR, kL}, {kL, kM}, {kR, kM}, {kL, kR}, {kR, kR}});
      break;
    default: {
      // The spinning blur: motion streaks instead of pips.
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 50, 50, 16 + i * 9, -0.4 + i, 1.6 + i);
        set(cr, ink, 0.35);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
      }
    }
  }
}

namespace {
// Three strokes build the ring. The dark one covers radius 39 to 49 and the light one 40.5 to
// 47.5, which leaves a dark edge of 1.5 on both sides; the thin white line lies at 44.5 to 46.5.
void ring_in(const Pen& p, Rgb c) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  // The renderer cuts this ring radially by the fill amount, so it is drawn whole.
  cairo_set_line_width(cr, 10);
  circle(cr, 50, 50, 44);
  set(cr, darker(c, 0.35));
  cairo_stroke(cr);
  cairo_set_line_width(cr, 7);
  circle(cr, 50, 50, 44);
  set(cr, lighter(c, 0.15));
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2);
  circle(cr, 50, 50, 45.5);
  set(cr, white, 0.6);
  cairo_stroke(cr);
}

}  // namespace

void timer_ring(const Pen& p, Seat seat) {
  ring_in(p, seat_colour(seat));
}

// Uses the same ring as the seat timers, so its geometry matches theirs and only the colour
// differs.
void warm_timer_ring(const Pen& p) {
  ring_in(p, Rgb{1.0, 0.42, 0.12});
}

void turn_glow(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  // The gradient runs from radius 20 to 50, so the middle stop at 0.55 lies at 20 + 0.55 * 30 =
  // 36.5. Alpha reaches 0 exactly at the edge of the filled circle, which keeps the glow from
  // ending in a visible rim.
  cairo_pattern_t* g = cairo_pattern_create_radial(50, 50, 20, 50, 50, 50);
  cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.93, 0.55, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.55, 1.0, 0.8, 0.3, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.7, 0.2, 0);
  circle(cr, 50, 50, 50);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the pattern; this gives back the one from the create
  // call, which would otherwise leak with every picture.
  cairo_pattern_destroy(g);
}

void die_halo(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  // A rounded square a little larger than the die, in the gold of the menus' buttons.
  rounded_rect(cr, 6, 6, 88, 88, 20);
  set(cr, Rgb{1.0, 0.78, 0.2}, 0.35);
  // The path matches the body of die_face, 6 to 94 with corner radius 20; a stroke 10 wide spreads
  // it to 1 to 99 and so stays inside the box.
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  rounded_rect(cr, 8, 8, 84, 84, 18);
  set(cr, Rgb{1.0, 0.9, 0.45});
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void turn_arrow(const Pen& p, Seat seat, Direction d) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  cairo_translate(cr, 50, 50);
  double angle = d == Direction::Down   ? 0
                 : d == Direction::Left ? M_PI / 2
                 : d == Direction::Up   ? M_PI
                                        : -M_PI / 2;
  cairo_rotate(cr, angle);
  Rgb c = seat_colour(seat);
  // Drawn pointing down, then turned: a chunky chevron arrow with a white rim.
  auto arrow = [cr] {
    cairo_move_to(cr, -16, -42);
    cairo_line_to(cr, 16, -42);
    cairo_line_to(cr, 16, -2);
    cairo_line_to(cr, 36, -2);
    cairo_line_to(cr, 0, 42);
    cairo_line_to(cr, -36, -2);
    cairo_line_to(cr, -16, -2);
    cairo_close_path(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  shape(cr, arrow, Shadow{4, 0.4}, Fill::vertical(-42, 42, lighter(c, 0.3), darker(c, 0.15)),
        Rim{white, 5});
}

void padlock(const Pen& p, Rgb top, Rgb bottom) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  // Shackle: a dark outline under a light bar.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (auto [width, colour] : {std::pair{14.0, ink}, std::pair{8.0, hex(0xE4E0EE)}}) {
    cairo_arc(cr, 50, 42, 20, M_PI, 2 * M_PI);
    cairo_line_to(cr, 70, 50);
    cairo_move_to(cr, 30, 50);
    cairo_line_to(cr, 30, 42);
    set(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  shape(
      cr, [&] { rounded_rect(cr, 16, 44, 68, 50, 12); }, Shadow{3, 0.4},
      Fill::vertical(44, 94, top, bottom), Rim{ink, 4});
  // Keyhole.
  circle(cr, 50, 64, 7);
  cairo_move_to(cr, 46, 66);
  cairo_line_to(cr, 54, 66);
  cairo_line_to(cr, 56, 82);
  cairo_line_to(cr, 44, 82);
  cairo_close_path(cr);
  set(cr, ink);
  cairo_fill(cr);
}

void lock_mark(const Pen& p, Seat seat) {
  // The body in the colour it locks.
  const Rgb c = seat_colour(seat);
  padlock(p, lighter(c, 0.25), darker(c, 0.2));
}

void extra_turn(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 200);
  // A sunburst behind a ribbon: the reward moment of a capture.
  cairo_save(cr);
  cairo_translate(cr, 100, 92);
  for (int i = 0; i < 16; ++i) {
    cairo_rotate(cr, M_PI / 8);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -10, -90);
    cairo_line_to(cr, 10, -90);
    cairo_close_path(cr);
  }
  set(cr, gold_light, 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  shape(
      cr, [&] { star(cr, 100, 88, 62, 30, 5); }, Shadow{5, 0.4},
      Fill::vertical(26, 150, gold_light, orange), Rim{white, 5});
  label(cr, "+1", 100, 94, 34, white);
  // Ribbon.
  auto ribbon = [cr] {
    cairo_move_to(cr, 14, 132);
    cairo_line_to(cr, 186, 132);
    cairo_line_to(cr, 176, 150);
    cairo_line_to(cr, 186, 168);
    cairo_line_to(cr, 14, 168);
    cairo_line_to(cr, 24, 150);
    cairo_close_path(cr);
  };
  shape(cr, ribbon, Shadow{4, 0.4}, Fill::vertical(132, 168, lighter(red, 0.15), darker(red, 0.2)));
  label(cr, "EXTRA TURN", 100, 151, 21, white);
}

void seat_disc(const Pen& p, Seat seat) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  Rgb c = seat_colour(seat);
  shape(
      cr, [&] { circle(cr, 50, 50, 44); }, Shadow{4, 0.35},
      Fill::radial(40, 36, 56, lighter(c, 0.35), darker(c, 0.2)), Rim{white, 6});
}

void crown(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  auto points = [cr] {
    cairo_move_to(cr, 14, 78);
    cairo_line_to(cr, 8, 30);
    cairo_line_to(cr, 32, 50);
    cairo_line_to(cr, 50, 18);
    cairo_line_to(cr, 68, 50);
    cairo_line_to(cr, 92, 30);
    cairo_line_to(cr, 86, 78);
    cairo_close_path(cr);
  };
  shape(cr, points, Shadow{4, 0.35}, Fill::vertical(18, 78, gold_light, orange));
  rounded_rect(cr, 12, 76, 76, 12, 4);
  fill_vertical(cr, 76, 88, gold, darker(orange, 0.2));
  for (double x : {8.0, 50.0, 92.0}) {
    circle(cr, x, x == 50 ? 18 : 30, 6);
    set(cr, x == 50 ? red : teal);
    cairo_fill(cr);
  }
}

}  // namespace pawnrise::paint
