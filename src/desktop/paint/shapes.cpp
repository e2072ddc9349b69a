#include <cmath>

#include "desktop/paint/board_plan.h"
#include "desktop/paint/painters.h"

namespace pawnrise::paint {

using namespace palette;

// Blue a circle, Red a square, Green a triangle, Yellow a diamond: four outlines that differ at a
// glance even at the size of a pin's head. `r` is the mark's half size; each outline is sized so
// the four weigh the same.
void seat_shape_path(cairo_t* cr, Seat seat, double cx, double cy, double r) {
  switch (seat) {
    case Seat::Blue:
      circle(cr, cx, cy, r * 0.86);
      return;
    case Seat::Red:
      rounded_rect(cr, cx - r * 0.76, cy - r * 0.76, r * 1.52, r * 1.52, r * 0.12);
      return;
    case Seat::Green: {
      // Point up; the centroid sits on (cx, cy).
      const double R = r * 1.12;
      cairo_move_to(cr, cx, cy - R);
      cairo_line_to(cr, cx + R * 0.866, cy + R * 0.5);
      cairo_line_to(cr, cx - R * 0.866, cy + R * 0.5);
      cairo_close_path(cr);
      return;
    }
    case Seat::Yellow:
      cairo_move_to(cr, cx, cy - r);
      cairo_line_to(cr, cx + r * 0.86, cy);
      cairo_line_to(cr, cx, cy + r);
      cairo_line_to(cr, cx - r * 0.86, cy);
      cairo_close_path(cr);
      return;
  }
}

namespace {

// A white shape with a dark rim: it reads on the colour it stands for, on a picture and on the
// board's cream alike.
void white_mark(cairo_t* cr, Seat seat, double cx, double cy, double r, double rim) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  shape(
      cr, [&] { seat_shape_path(cr, seat, cx, cy, r); }, Shadow{rim * 0.6, 0.35}, Fill::flat(white),
      Rim{ink, rim});
}

}  // namespace

void shape_mark(const Pen& p, Seat seat) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  white_mark(cr, seat, 50, 50, 38, 7);
}

void pin_shape(const Pen& p, Seat seat) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  // The pin's own frame (pieces.cpp): the mark takes the place of the colour dot in its head.
  cairo_translate(cr, 50, 50);
  cairo_scale(cr, 1.12, 1.12);
  cairo_translate(cr, -50, -53);
  const Rgb c = seat_colour(seat);
  circle(cr, 50, 38, 22);
  set(cr, white);
  cairo_fill(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  seat_shape_path(cr, seat, 50, seat == Seat::Green ? 40 : 38, 16);
  set(cr, darker(c, 0.55));
  cairo_fill(cr);
}

void board_shapes(const Pen& p) {
  cairo_t* cr = p.cr;
  const BoardPlan& plan = board_plan();
  cairo_save(cr);
  cairo_scale(cr, p.w, p.h);
  const double sq = plan.square;
  // In the middle of each yard's court, between the spots where the pins wait.
  for (const auto& y : plan.yards) {
    white_mark(cr, y.seat, y.box.x + y.box.w / 2, y.box.y + y.box.h / 2, sq * 0.55, sq * 0.09);
  }
  // At the end of each home column, in the colour's triangle of the centre.
  const auto& c = plan.centre;
  const double cx = c.x + c.w / 2, cy = c.y + c.h / 2;
  for (const auto& t : plan.triangles) {
    const double mx = (t.ax + t.bx + cx) / 3, my = (t.ay + t.by + cy) / 3;
    white_mark(cr, t.seat, mx, my, sq * 0.3, sq * 0.06);
  }
  cairo_restore(cr);
}

}  // namespace pawnrise::paint
