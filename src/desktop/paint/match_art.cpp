#include <algorithm>
#include <cmath>

#include "desktop/paint/painters.h"

namespace pawnrise::paint {

using namespace palette;

void tintable_arrow(const Pen& p) {
  cairo_t* cr = p.cr;
  double w = p.w, h = p.h;
  // Shades of white only: the screen's colour multiplies them into the player's colour.
  auto arrow = [&] {
    cairo_move_to(cr, w * 0.04, h * 0.32);
    cairo_line_to(cr, w * 0.52, h * 0.32);
    cairo_line_to(cr, w * 0.52, h * 0.06);
    cairo_line_to(cr, w * 0.96, h * 0.5);
    cairo_line_to(cr, w * 0.52, h * 0.94);
    cairo_line_to(cr, w * 0.52, h * 0.68);
    cairo_line_to(cr, w * 0.04, h * 0.68);
    cairo_close_path(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  shape(cr, arrow, {}, Fill::vertical(0, h, white, hex(0xC8C8D0)),
        Rim{hex(0x55555F), std::min(w, h) * 0.07});
}

void tintable_yard_glow(const Pen& p) {
  cairo_t* cr = p.cr;
  double w = p.w, h = p.h, u = std::min(w, h) / 100;
  // Soft rings fading inward: a colour's yard lights up while it is that colour's turn.
  for (int i = 0; i < 8; ++i) {
    // The inset grows from 1 to 9.4 units over the eight rings while the alpha falls from 0.5 to
    // 0.115. The 1.6-unit stroke is wider than the 1.2-unit step, so neighbouring rings overlap
    // and no gaps show.
    double in = u * (1 + i * 1.2);
    rounded_rect(cr, in, in, w - 2 * in, h - 2 * in, u * 12);
    set(cr, white, 0.5 - i * 0.055);
    cairo_set_line_width(cr, u * 1.6);
    cairo_stroke(cr);
  }
  // A solid line goes on last to give the glow a crisp edge. It covers 0.4 to 2.6 units from the
  // picture's border, so none of it is cut off.
  rounded_rect(cr, u * 1.5, u * 1.5, w - 3 * u, h - 3 * u, u * 12);
  set(cr, white);
  cairo_set_line_width(cr, u * 2.2);
  cairo_stroke(cr);
}

void tintable_bar(const Pen& p) {
  cairo_t* cr = p.cr;
  double w = p.w, h = p.h;
  rounded_rect(cr, 0, 0, w, h, h * 0.5);
  fill_vertical(cr, 0, h, white, hex(0xB9B9C6));
  // The gloss is only 0.44 of the height, so rounded_rect reduces the requested radius of 0.3 to
  // 0.22 of the height.
  rounded_rect(cr, h * 0.06, h * 0.06, w - h * 0.12, h * 0.44, h * 0.3);
  set(cr, white, 0.45);
  cairo_fill(cr);
  // An inset of 0.03 and a stroke of 0.06 put the outer side of the rim exactly on the picture's
  // edge.
  rounded_rect(cr, h * 0.03, h * 0.03, w - h * 0.06, h * 0.94, h * 0.47);
  set(cr, white);
  cairo_set_line_width(cr, h * 0.06);
  cairo_stroke(cr);
}

void plain_lock(const Pen& p) {
  padlock(p, gold_light, darker(gold, 0.15));
}

void badge_disc(const Pen& p) {
  stack_badge(p, 0);
}

void number_disc(const Pen& p) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  // Deep violet with a white rim, unlike the gold stack badge: a key to press, not a count.
  shape(
      cr, [&] { circle(cr, 50, 50, 43); }, Shadow{4, 0.45}, Fill::vertical(7, 93, lilac, violet),
      Rim{white, 7});
}

void extra_turn_banner(const Pen& p) {
  cairo_t* cr = p.cr;
  double w = p.w, h = p.h;
  // The star of the square picture on the left, the ribbon across the rest.
  double s = h;
  cairo_save(cr);
  cairo_translate(cr, 0, 0);
  double ribbon_y = h * 0.3, ribbon_h = h * 0.42;
  auto ribbon = [&] {
    cairo_move_to(cr, s * 0.5, ribbon_y);
    cairo_line_to(cr, w, ribbon_y);
    cairo_line_to(cr, w - ribbon_h * 0.4, ribbon_y + ribbon_h / 2);
    cairo_line_to(cr, w, ribbon_y + ribbon_h);
    cairo_line_to(cr, s * 0.5, ribbon_y + ribbon_h);
    cairo_close_path(cr);
  };
  shape(cr, ribbon, Shadow{h * 0.03, 0.4},
        Fill::vertical(ribbon_y, ribbon_y + ribbon_h, lighter(red, 0.15), darker(red, 0.2)));
  label(cr, "EXTRA TURN!", s + (w - s - ribbon_h * 0.4) / 2, ribbon_y + ribbon_h / 2,
        ribbon_h * 0.5, white);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  shape(
      cr, [&] { star(cr, s * 0.5, h * 0.5, s * 0.46, s * 0.22, 5); }, Shadow{h * 0.03, 0.4},
      Fill::vertical(0, h, gold_light, orange), Rim{white, h * 0.03});
  label(cr, "+1", s * 0.5, h * 0.53, s * 0.2, white);
  cairo_restore(cr);
}

void record_tray(const Pen& p) {
  cairo_t* cr = p.cr;
  double w = p.w, h = p.h;
  rounded_rect(cr, 0, 0, w, h, h * 0.35);
  fill_vertical(cr, 0, h, hex(0x1A0C3A), hex(0x3A2270), 0.85);
  rounded_rect(cr, h * 0.04, h * 0.04, w - h * 0.08, h * 0.92, h * 0.32);
  set(cr, lilac, 0.7);
  cairo_set_line_width(cr, h * 0.04);
  cairo_stroke(cr);
}

void round_icon_button(const Pen& p, std::string_view icon_name, Rgb colour) {
  cairo_t* cr = p.cr;
  cairo_save(cr);
  fit_square(p, 100);
  circle(cr, 50, 52, 44);
  set(cr, darker(colour, 0.4));
  cairo_fill(cr);
  shape(
      cr, [&] { circle(cr, 50, 48, 44); }, {},
      Fill::vertical(4, 92, lighter(colour, 0.25), darker(colour, 0.1)), Rim{white, 3, 0.8});
  cairo_translate(cr, 25, 23);
  icon(Pen{cr, 50, 50}, icon_name, white);
  cairo_restore(cr);
}

void top_bar(const Pen& p) {
  cairo_t* cr = p.cr;
  double w = p.w, h = p.h, u = h / 140;
  // The menus' glossy violet panel as a rounded bar along the top, held a little in from the
  // edges so it ends as a panel does on any window, with a gold rim and a gloss over its upper
  // half.
  double x = 8 * u, y = 6 * u, bw = w - 16 * u, bh = h - 14 * u, r = bh / 2;
  shape(
      cr, [&] { rounded_rect(cr, x, y, bw, bh, r); }, Shadow{3 * u, 0.45},
      Fill::vertical(y, y + bh, lighter(violet, 0.16), darker(violet, 0.28)),
      Rim{gold_light, 3.5 * u});
  rounded_rect(cr, x + 6 * u, y + 5 * u, bw - 12 * u, bh * 0.42, r * 0.8);
  set(cr, white, 0.12);
  cairo_fill(cr);
  rounded_rect(cr, x + 5 * u, y + 5 * u, bw - 10 * u, bh - 10 * u, r - 5 * u);
  set(cr, lilac, 0.45);
  cairo_set_line_width(cr, 1.2 * u);
  cairo_stroke(cr);
}

void message_pill(const Pen& p) {
  cairo_t* cr = p.cr;
  double w = p.w, h = p.h, r = std::min(w, h) * 0.3;
  shape(
      cr, [&] { rounded_rect(cr, 0, 0, w, h, r); }, Shadow{h * 0.04, 0.35},
      Fill::vertical(0, h, white, cream));
  rounded_rect(cr, h * 0.03, h * 0.03, w - h * 0.06, h * 0.94, r);
  set(cr, gold);
  cairo_set_line_width(cr, h * 0.04);
  cairo_stroke(cr);
}

void dialog_sheet(const Pen& p, Sheet kind) {
  cairo_t* cr = p.cr;
  double w = p.w, h = p.h;
  const bool won = kind == Sheet::Result;
  cairo_rectangle(cr, 0, 0, w, h);
  set(cr, hex(0x0B0618), won ? 0.7 : 0.78);
  cairo_fill(cr);
  // The card covers the middle of a portrait screen, where the panels lay their texts.
  double cw = w * 0.88, ch = std::min(h * 0.64, cw * 1.45);
  double x = (w - cw) / 2, y = (h - ch) / 2, r = cw * 0.07;
  if (won) {
    // Rays and confetti behind a win: the whole screen celebrates.
    cairo_save(cr);
    cairo_translate(cr, w / 2, y + ch * 0.2);
    for (int i = 0; i < 18; ++i) {
      cairo_rotate(cr, M_PI / 9);
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, -cw * 0.06, -cw * 0.95);
      cairo_line_to(cr, cw * 0.06, -cw * 0.95);
      cairo_close_path(cr);
    }
    set(cr, gold_light, 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
    static constexpr Rgb kConfetti[] = {blue, red, green, yellow, pink, teal};
    unsigned seed = 7;
    for (int i = 0; i < 70; ++i) {
      seed = seed * 1103515245u + 12345u;
      double cx = (seed >> 8) % 1000 / 1000.0 * w;
      seed = seed * 1103515245u + 12345u;
      double cy = (seed >> 8) % 1000 / 1000.0 * h;
      if (cx > x - cw * 0.02 && cx < x + cw * 1.02 && cy > y - cw * 0.12 && cy < y + ch) continue;
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, (seed % 628) / 100.0);
      cairo_rectangle(cr, -cw * 0.014, -cw * 0.006, cw * 0.028, cw * 0.012);
      set(cr, kConfetti[i % 6], 0.9);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
  // A sheet in the menus' own dialog look: violet, a light rim, a filled header band whose
  // colour says what the panel is about (gold a win, slate a loss, red a warning).
  Rgb rim = won ? gold_light : kind == Sheet::Defeat ? hex(0x8C93B8) : gold_light;
  Rgb band_top = won                     ? gold_light
                 : kind == Sheet::Defeat ? hex(0x9AA3C7)
                 : kind == Sheet::Alert  ? lighter(red, 0.2)
                                         : lighter(lilac, 0.2);
  Rgb band_bottom = won                     ? orange
                    : kind == Sheet::Defeat ? hex(0x5A6290)
                    : kind == Sheet::Alert  ? darker(red, 0.1)
                                            : lilac;
  Rgb body = kind == Sheet::Defeat ? hex(0x3B3470) : violet;
  shape(
      cr, [&] { rounded_rect(cr, x, y, cw, ch, r); }, Shadow{cw * 0.015, 0.5}, Fill::flat(rim));
  double in = cw * 0.018;
  rounded_rect(cr, x + in, y + in, cw - 2 * in, ch - 2 * in, r * 0.85);
  fill_vertical(cr, y, y + ch, lighter(body, 0.12), darker(body, 0.25));
  rounded_rect(cr, x + 3 * in, y + 3 * in, cw - 6 * in, ch - 6 * in, r * 0.7);
  set(cr, lilac, 0.45);
  cairo_set_line_width(cr, in * 0.5);
  cairo_stroke(cr);
  double band = ch * 0.1;
  rounded_rect(cr, x + in, y + in, cw - 2 * in, band, r * 0.85);
  fill_vertical(cr, y, y + band, band_top, band_bottom);
  rounded_rect(cr, x + in, y + in, cw - 2 * in, band * 0.45, r * 0.85);
  set(cr, white, 0.22);
  cairo_fill(cr);
  if (won) {
    for (int i = -1; i <= 1; ++i) {
      auto point = [&] {
        star(cr, w / 2 + i * cw * 0.16, y - (i == 0 ? cw * 0.05 : cw * 0.01),
             cw * (i == 0 ? 0.09 : 0.065), cw * (i == 0 ? 0.04 : 0.03), 5);
      };
      shape(cr, point, Shadow{cw * 0.008, 0.35},
            Fill::vertical(y - cw * 0.14, y + cw * 0.06, gold_light, orange));
    }
  }
}

void cover(const Pen& p) {
  background(p, 0);
  cairo_t* cr = p.cr;
  double u = std::min(p.w, p.h) / 100;
  // Four player colours as a slim band across the middle: a loading screen of this game.
  static constexpr Seat kSeats[] = {Seat::Blue, Seat::Red, Seat::Green, Seat::Yellow};
  for (int i = 0; i < 4; ++i) {
    // The last bar ends at 0.2 + 3 * 0.155 + 0.135 = 0.8 of the width, so the row is centred with
    // gaps of 0.02.
    rounded_rect(cr, p.w * (0.2 + i * 0.155), p.h * 0.62, p.w * 0.135, u * 2.2, u * 1.1);
    set(cr, seat_colour(kSeats[i]));
    cairo_fill(cr);
  }
}

}  // namespace pawnrise::paint
