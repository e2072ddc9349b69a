/*
 * Draws the menu pictures with cairo: coins, panels, buttons, backdrops, the parts of a turning
 * wheel and small controls. A painter gets a Pen with the context and the picture's size, and
 * either works in fractions of that size or calls fit_square and then uses the coordinates of a
 * 100 or 200 unit square. Shapes are laid down back to front, so the order of calls decides what
 * shows. Some painters leave line settings changed on the context, so logo puts its call to
 * die_face between cairo_save and cairo_restore. spin_wheel and wheel_rim share one 200-unit
 * layout and line up only while their radii agree.
 */
#include <array>
#include <cmath>

#include "desktop/paint/painters.h"

namespace pawnrise::paint {

using namespace palette;

void coin(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  shape(
      cr, [&] { circle(cr, 50, 50, 44); }, Shadow{4, 0.35},
      Fill::radial(38, 34, 60, lighter(gold_light, 0.3), darker(gold, 0.08)));
  circle(cr, 50, 50, 34);
  set(cr, darker(gold, 0.2));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The star is centred at y = 52 with an outer radius of 22, so the fill's range of 30 to 74 is
  // 52 - 22 to 52 + 22; move them together.
  star(cr, 50, 52, 22, 10, 5);
  fill_vertical(cr, 30, 74, white, gold_light);
  circle(cr, 50, 50, 44);
  set(cr, darker(gold, 0.35));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void coin_pile(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  for (int i = 4; i >= 0; --i) {
    cairo_save(cr);
    cairo_translate(cr, 50, 76 - i * 9);
    // The squashed scale is on only while the circle is traced. Cairo applies the scale in force
    // at stroke time to the line width, so restoring first keeps the outline equally thick all
    // round.
    cairo_scale(cr, 1, 0.42);
    circle(cr, 0, 0, 36);
    cairo_restore(cr);
    // The range follows each coin: its centre is 76 - i * 9 and its half height 36 * 0.42, about
    // 15, so 16 above and below covers it.
    fill_vertical(cr, 60 - i * 9, 92 - i * 9, gold_light, darker(orange, 0.1));
    cairo_save(cr);
    cairo_translate(cr, 50, 76 - i * 9);
    cairo_scale(cr, 1, 0.42);
    circle(cr, 0, 0, 36);
    cairo_restore(cr);
    set(cr, darker(orange, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  star(cr, 50, 40, 12, 5, 5);
  set(cr, white);
  cairo_fill(cr);
}

void panel(const Pen& p, PanelLook look) {
  cairo_t* cr = p.cr;
  double w = p.w, h = p.h;
  double u = std::min(w, h) / 100;  // one design unit, so rims scale with the panel
  // There is no default case, so a new PanelLook paints nothing until it gets a case here.
  switch (look) {
    case PanelLook::Dim:
      cairo_rectangle(cr, 0, 0, w, h);
      set(cr, hex(0x0B0618), 0.72);
      cairo_fill(cr);
      break;
    case PanelLook::Dialog: {
      double r = std::min(w, h) * 0.08;
      shape(
          cr, [&] { rounded_rect(cr, 2 * u, 2 * u, w - 4 * u, h - 4 * u, r); }, {},
          Fill::vertical(0, h, lighter(violet, 0.12), darker(violet, 0.25)),
          Rim{gold_light, 2.2 * u});
      rounded_rect(cr, 5 * u, 5 * u, w - 10 * u, h - 10 * u, r * 0.7);
      set(cr, lilac, 0.5);
      cairo_set_line_width(cr, 0.8 * u);
      cairo_stroke(cr);
      break;
    }
    case PanelLook::Card: {
      double r = std::min(w, h) * 0.1;
      // The card stops 2u above the bottom edge but only u from the others, which leaves its
      // shadow room below.
      shape(
          cr, [&] { rounded_rect(cr, u, u, w - 2 * u, h - 3 * u, r); }, Shadow{2 * u, 0.3},
          Fill::vertical(0, h, white, cream));
      break;
    }
    case PanelLook::Bar: {
      rounded_rect(cr, 0, 0, w, h, h / 2);
      fill_vertical(cr, 0, h, hex(0x3A2270), hex(0x1E0F44), 0.92);
      // The line is 1.2u wide and centred on its path, so it reaches 0.6u outwards; the inset of u
      // keeps it from being cut at the picture's edge.
      rounded_rect(cr, u, u, w - 2 * u, h - 2 * u, h / 2);
      set(cr, lilac, 0.8);
      cairo_set_line_width(cr, 1.2 * u);
      cairo_stroke(cr);
      break;
    }
    case PanelLook::Header: {
      rounded_rect(cr, 0, 0, w, h, h * 0.3);
      fill_vertical(cr, 0, h, gold_light, orange);
      rounded_rect(cr, 0, 0, w, h * 0.45, h * 0.3);
      set(cr, white, 0.25);
      cairo_fill(cr);
      break;
    }
    case PanelLook::Glass: {
      rounded_rect(cr, 0, 0, w, h, std::min(w, h) * 0.12);
      set(cr, white, 0.14);
      // Keeps the path so that the same outline can be stroked next. That path runs along the
      // picture's edge, so only the inner half of the stroke shows.
      cairo_fill_preserve(cr);
      set(cr, white, 0.35);
      cairo_set_line_width(cr, u);
      cairo_stroke(cr);
      break;
    }
  }
}

void button(const Pen& p, Rgb colour) {
  cairo_t* cr = p.cr;
  double w = p.w, h = p.h;
  double r = std::min(w, h) * 0.32;
  // With h = 100 the lip is 8: the dark shape spans 8 to 100 and the face 0 to 92, leaving 8 units
  // of dark below the face.
  double lip = h * 0.08;
  // A raised pill: a darker lip below, a bright face with a gloss band on top.
  rounded_rect(cr, 0, lip, w, h - lip, r);
  set(cr, darker(colour, 0.35));
  cairo_fill(cr);
  rounded_rect(cr, 0, 0, w, h - lip, r);
  fill_vertical(cr, 0, h - lip, lighter(colour, 0.25), darker(colour, 0.08));
  rounded_rect(cr, w * 0.04, h * 0.06, w * 0.92, (h - lip) * 0.42, r * 0.8);
  set(cr, white, 0.28);
  cairo_fill(cr);
}

void background(const Pen& p, int variant) {
  cairo_t* cr = p.cr;
  // Variants 1 and 2 have colours of their own; any other value gets the violet pair, which cover
  // uses through variant 0.
  Rgb top = variant == 1 ? hex(0x0F3B6E) : variant == 2 ? hex(0x5A1240) : hex(0x3B1E86);
  Rgb bottom = variant == 1 ? hex(0x061830) : variant == 2 ? hex(0x240718) : night;
  cairo_rectangle(cr, 0, 0, p.w, p.h);
  fill_vertical(cr, 0, p.h, top, bottom);
  // Soft light rays and scattered sparkles: depth without noise behind the board.
  cairo_save(cr);
  cairo_translate(cr, p.w / 2, p.h * 0.35);
  // No point of the picture is farther from the rays' origin than the diagonal, so rays this long
  // run out past the edges.
  double reach = std::hypot(p.w, p.h);
  for (int i = 0; i < 12; ++i) {
    // The turns add up: twelve steps of 30 degrees make a full circle, and the restore below
    // undoes them. The triangles gather in one path and are filled once, so the faint white is not
    // laid on twice where they meet.
    cairo_rotate(cr, M_PI / 6);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -reach * 0.12, -reach);
    cairo_line_to(cr, reach * 0.12, -reach);
    cairo_close_path(cr);
  }
  set(cr, white, 0.035);
  cairo_fill(cr);
  cairo_restore(cr);
  // A fixed seed gives the same sparkles at each painting, and adding the variant gives each
  // backdrop its own. The unsigned arithmetic wraps, as this kind of generator needs.
  std::uint32_t h = 12345u + static_cast<std::uint32_t>(variant);
  for (int i = 0; i < 40; ++i) {
    h = h * 1664525u + 1013904223u;
    // The lowest bits of such a generator repeat quickly, so they are shifted out before the value
    // becomes a fraction from 0 to 0.999.
    double x = (h >> 8) % 1000 / 1000.0 * p.w;
    h = h * 1664525u + 1013904223u;
    double y = (h >> 8) % 1000 / 1000.0 * p.h;
    // The remainder is 0, 1 or 2, so with a shorter side of 600 the radius is 1, 2 or 3 pixels.
    double r = 1 + (h >> 4) % 3 * std::min(p.w, p.h) / 600;
    circle(cr, x, y, r);
    set(cr, white, 0.25);
    cairo_fill(cr);
  }
}

void spin_wheel(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 200);
  // Only the slices turn; they reach in under the rim, which hides their edge.
  static constexpr std::array<Rgb, 8> kSlices = {red,  blue, yellow, green,
                                                 pink, teal, orange, lilac};
  for (int i = 0; i < 8; ++i) {
    cairo_move_to(cr, 100, 100);
    // Cairo's angles start at +x and grow clockwise on screen; the quarter turn taken off puts the
    // first slice's edge at the top. The radius of 91 lies under the rim's band, which spans 86 to
    // 98.
    cairo_arc(cr, 100, 100, 91, i * M_PI / 4 - M_PI / 2, (i + 1) * M_PI / 4 - M_PI / 2);
    cairo_close_path(cr);
    set(cr, kSlices[static_cast<std::size_t>(i)]);
    cairo_fill(cr);
  }
}

void wheel_rim(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 200);
  // The shadow falls outside the wheel only: inside, the slices show.
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, -10, -10, 220, 220);
  // With the even-odd rule the rectangle minus this circle is what remains, so the clip lets the
  // shadow through only beyond radius 97, one unit under the rim's outer edge.
  circle(cr, 100, 100, 97);
  cairo_clip(cr);
  circle(cr, 100, 100, 98);
  shadow(cr, 5, 0.4);
  // The current path is not part of what cairo_save and cairo_restore keep. A circle left over
  // here would join the two below and upset their even-odd fill.
  cairo_new_path(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // Two circles under the even-odd rule leave just the band between radius 86 and 98, so the
  // middle stays clear for the slices.
  circle(cr, 100, 100, 98);
  circle(cr, 100, 100, 86);
  fill_vertical(cr, 0, 200, gold_light, orange);
  cairo_restore(cr);
  circle(cr, 100, 100, 86);
  set(cr, darker(orange, 0.25), 0.7);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  for (int i = 0; i < 16; ++i) {
    double a = i * M_PI / 8;
    // Radius 92 is the middle of the band, and a light of radius 3.5 spans 88.5 to 95.5, inside
    // it.
    circle(cr, 100 + 92 * std::cos(a), 100 + 92 * std::sin(a), 3.5);
    set(cr, white);
    cairo_fill(cr);
  }
  // The hub covers the point where the slices' tips meet.
  circle(cr, 100, 100, 18);
  fill_radial(cr, 94, 94, 22, gold_light, orange);
}

void wheel_pointer(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  auto pointer = [cr] {
    cairo_move_to(cr, 50, 96);
    cairo_line_to(cr, 20, 30);
    // From pi to 2 pi the arc goes over the top, from (20, 30) to (80, 30); closing the path then
    // runs back down to the tip at (50, 96).
    cairo_arc(cr, 50, 30, 30, M_PI, 2 * M_PI);
    cairo_close_path(cr);
  };
  shape(cr, pointer, Shadow{4, 0.4}, Fill::vertical(0, 96, lighter(red, 0.2), darker(red, 0.2)));
  circle(cr, 50, 30, 11);
  set(cr, white);
  cairo_fill(cr);
}

void loader_ring(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    cairo_move_to(cr, 50 + 28 * std::cos(a), 50 + 28 * std::sin(a));
    // Round caps add half the line width, 4, at both ends, so a spoke spans 24 to 48 from the
    // centre and stays inside the square.
    cairo_line_to(cr, 50 + 44 * std::cos(a), 50 + 44 * std::sin(a));
    set(cr, white, 0.15 + i * 0.07);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  }
}

void sparkle(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  // A soft halo with a long four-pointed glint and a short one across it: light catching an
  // edge.
  cairo_pattern_t* halo = cairo_pattern_create_radial(50, 50, 0, 50, 50, 34);
  cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.7);
  cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
  circle(cr, 50, 50, 34);
  cairo_set_source(cr, halo);
  cairo_fill(cr);
  // The source holds its own reference, so this gives up only the one from creation; without it
  // each painting would leak a pattern.
  cairo_pattern_destroy(halo);
  star(cr, 50, 50, 48, 7, 4);
  set(cr, white);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, M_PI / 4);
  star(cr, 0, 0, 22, 5, 4);
  set(cr, white, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
}

void slider_track(const Pen& p) {
  cairo_t* cr = p.cr;
  rounded_rect(cr, 0, 0, p.w, p.h, p.h / 2);
  fill_vertical(cr, 0, p.h, hex(0x1A0C3A), hex(0x3A2270));
}

void slider_knob(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  shape(
      cr, [&] { circle(cr, 50, 50, 42); }, Shadow{4, 0.4}, Fill::radial(40, 36, 56, white, gold),
      Rim{darker(gold, 0.3), 4});
}

void question_mark(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  shape(
      cr, [&] { circle(cr, 50, 50, 46); }, {}, Fill::radial(40, 36, 60, lilac, violet),
      Rim{white, 4});
  label(cr, "?", 50, 52, 60, white);
}

void logo(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 200);
  // Four pins around a die: the game's mark, used for the window icon too.
  static constexpr std::array<Seat, 4> kSeats = {Seat::Red, Seat::Green, Seat::Yellow, Seat::Blue};
  rounded_rect(cr, 8, 8, 184, 184, 44);
  fill_vertical(cr, 8, 192, hex(0x5B35B8), night);
  for (int i = 0; i < 4; ++i) {
    // Indices 0 and 3 go left and 0 and 1 go to the top, so the seats run clockwise from the top
    // left: red, green, yellow, blue.
    double cx = i % 3 == 0 ? 54 : 146;
    double cy = i < 2 ? 54 : 146;
    rounded_rect(cr, cx - 34, cy - 34, 68, 68, 16);
    set(cr, seat_colour(kSeats[static_cast<std::size_t>(i)]));
    cairo_fill(cr);
  }
  cairo_save(cr);
  // An 80-unit die placed at 60 spans 60 to 140, centred in the square and over the inner corners
  // of the four fields.
  cairo_translate(cr, 60, 60);
  die_face(Pen{cr, 80, 80}, 5);
  cairo_restore(cr);
}

void checkmark(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  shape(
      cr, [&] { circle(cr, 50, 50, 44); }, Shadow{3, 0.35},
      Fill::vertical(6, 94, lighter(green, 0.25), darker(green, 0.2)));
  cairo_move_to(cr, 28, 52), cairo_line_to(cr, 44, 68), cairo_line_to(cr, 74, 34);
  set(cr, white);
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void ribbon(const Pen& p, Rgb colour) {
  cairo_t* cr = p.cr;
  // Both ends are cut inwards by this much: a 200 x 40 ribbon has a notch of 14, with its inner
  // points at x = 14 and x = 186.
  double w = p.w, h = p.h, notch = h * 0.35;
  cairo_move_to(cr, 0, 0), cairo_line_to(cr, w, 0), cairo_line_to(cr, w - notch, h / 2);
  cairo_line_to(cr, w, h), cairo_line_to(cr, 0, h), cairo_line_to(cr, notch, h / 2);
  cairo_close_path(cr);
  fill_vertical(cr, 0, h, lighter(colour, 0.2), darker(colour, 0.2));
}

void white_square(const Pen& p) {
  cairo_rectangle(p.cr, 0, 0, p.w, p.h);
  set(p.cr, white);
  cairo_fill(p.cr);
}

}  // namespace pawnrise::paint
