/*
 * Paints one chat emoji, chosen by number, with cairo. The entry point scales the drawing to a
 * 100-unit square, looks the number up in a table of painters and calls the one it finds. Most
 * painters lay down a shared yellow disc first and then put eyes, mouth and extras over it, so
 * call order is stacking order. They share one cairo context, and the ink, line width and cap that
 * one helper sets can carry over into the next stroke.
 */
#include <cmath>
#include <iterator>

#include "desktop/paint/painters.h"

namespace pawnrise::paint {

using namespace palette;

namespace {

void face_disc(cairo_t* cr) {
  shape(
      cr, [&] { circle(cr, 50, 52, 44); }, Shadow{3, 0.35},
      Fill::radial(40, 36, 60, hex(0xFFE66B), hex(0xF6A91C)), Rim{hex(0xC97A0E), 2.5});
}

void eyes(cairo_t* cr, double y = 42, double r = 6) {
  for (double x : {35.0, 65.0}) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 0.8, 1.1);
    circle(cr, 0, 0, r);
    cairo_restore(cr);
    set(cr, ink);
    cairo_fill(cr);
  }
}

// Cairo angles run clockwise on screen because y points down, so 1.15 to 1.85 pi is an upper arc,
// peaking at y 38, and 0.15 to 0.85 pi a lower one, with its lowest point at y 46. The round cap
// and the width of 4.5 stay set for the caller.
void closed_eyes(cairo_t* cr, bool happy) {
  cairo_set_line_width(cr, 4.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x : {35.0, 65.0}) {
    if (happy) {
      cairo_arc(cr, x, 46, 8, 1.15 * M_PI, 1.85 * M_PI);
    } else {
      cairo_arc(cr, x, 38, 8, 0.15 * M_PI, 0.85 * M_PI);
    }
    set(cr, ink);
    cairo_stroke(cr);
  }
}

// The width is measured from the middle to one side: 20 makes an open mouth from x 30 to 70. For
// the closed smile it is the arc's radius, so the curve bottoms out at y 76.
void mouth(cairo_t* cr, double width, bool open) {
  if (open) {
    cairo_move_to(cr, 50 - width, 60);
    cairo_curve_to(cr, 50 - width, 86, 50 + width, 86, 50 + width, 60);
    cairo_close_path(cr);
    set(cr, hex(0x6B1A26));
    cairo_fill(cr);
    cairo_move_to(cr, 50 - width * 0.8, 62);
    cairo_line_to(cr, 50 + width * 0.8, 62);
    cairo_line_to(cr, 50 + width * 0.7, 67);
    cairo_line_to(cr, 50 - width * 0.7, 67);
    cairo_close_path(cr);
    set(cr, white);
    cairo_fill(cr);
  } else {
    cairo_arc(cr, 50, 56, width, 0.15 * M_PI, 0.85 * M_PI);
    set(cr, ink);
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

// Only adds to the path, so a caller can add two hearts and fill them together. The notch lies
// 0.35 s above cy and the tip 0.9 s below it.
void heart_path(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.4, cy, cx - s * 0.9, cy - s * 1.1, cx, cy - s * 0.35);
  cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.1, cx + s * 1.4, cy, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

void tear(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - 7, y + 12, x - 5, y + 20, x, y + 20);
  cairo_curve_to(cr, x + 5, y + 20, x + 7, y + 12, x, y);
  set(cr, hex(0x5AB8FF));
  cairo_fill(cr);
}

namespace face {

void smile(cairo_t* cr) {
  face_disc(cr), eyes(cr), mouth(cr, 20, false);
}

void laughing(cairo_t* cr) {
  face_disc(cr), closed_eyes(cr, true), mouth(cr, 22, true);
}

void tears_of_joy(cairo_t* cr) {
  face_disc(cr), closed_eyes(cr, true), mouth(cr, 22, true);
  tear(cr, 20, 46), tear(cr, 80, 46);
}

void wink(cairo_t* cr) {
  face_disc(cr);
  circle(cr, 35, 42, 6);
  set(cr, ink);
  cairo_fill(cr);
  // The shut eye is stroked in the ink already set for the open one.
  cairo_move_to(cr, 58, 42);
  cairo_line_to(cr, 72, 42);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
  mouth(cr, 20, false);
}

void heart_eyes(cairo_t* cr) {
  face_disc(cr);
  heart_path(cr, 34, 42, 10), heart_path(cr, 66, 42, 10);
  set(cr, red);
  cairo_fill(cr);
  mouth(cr, 20, true);
}

void cool(cairo_t* cr) {
  face_disc(cr);
  rounded_rect(cr, 18, 34, 28, 16, 7), rounded_rect(cr, 54, 34, 28, 16, 7);
  set(cr, ink);
  cairo_fill(cr);
  // The bridge runs 2 units into each lens, whose inner edges are at x 46 and 54, so no gap shows.
  cairo_move_to(cr, 44, 38), cairo_line_to(cr, 56, 38);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  mouth(cr, 18, false);
}

void crying(cairo_t* cr) {
  face_disc(cr), closed_eyes(cr, false);
  cairo_arc(cr, 50, 78, 14, 1.2 * M_PI, 1.8 * M_PI);
  set(cr, ink);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
  tear(cr, 34, 46);
}

void angry(cairo_t* cr) {
  circle(cr, 50, 52, 44);
  fill_radial(cr, 40, 36, 60, hex(0xFF9A6B), hex(0xE0402A));
  cairo_move_to(cr, 24, 30), cairo_line_to(cr, 42, 38);
  cairo_move_to(cr, 76, 30), cairo_line_to(cr, 58, 38);
  set(cr, ink);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // This sets ink again but leaves the line width alone, so the frown below is stroked at the
  // brows' width of 5.
  eyes(cr, 46, 5);
  cairo_arc(cr, 50, 80, 14, 1.2 * M_PI, 1.8 * M_PI);
  cairo_stroke(cr);
}

void surprised(cairo_t* cr) {
  face_disc(cr), eyes(cr, 40, 7);
  cairo_save(cr);
  cairo_translate(cr, 50, 68);
  cairo_scale(cr, 0.8, 1);
  circle(cr, 0, 0, 10);
  cairo_restore(cr);
  set(cr, hex(0x6B1A26));
  cairo_fill(cr);
}

void kiss(cairo_t* cr) {
  face_disc(cr), closed_eyes(cr, true);
  cairo_arc(cr, 50, 62, 5, -0.5 * M_PI, 0.5 * M_PI);
  // Starts at (50, 67), exactly where the first arc ends, so the two bulges join into one line.
  cairo_arc(cr, 50, 72, 5, -0.5 * M_PI, 0.5 * M_PI);
  set(cr, ink);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  heart_path(cr, 78, 70, 8);
  set(cr, red);
  cairo_fill(cr);
}

void tongue_out(cairo_t* cr) {
  face_disc(cr), eyes(cr), mouth(cr, 20, false);
  // Drawn after the smile to cover its lowest part.
  rounded_rect(cr, 42, 64, 16, 18, 8);
  set(cr, hex(0xFF6F8E));
  cairo_fill(cr);
}

void sad(cairo_t* cr) {
  face_disc(cr), eyes(cr, 44, 5);
  cairo_arc(cr, 50, 82, 16, 1.25 * M_PI, 1.75 * M_PI);
  set(cr, ink);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
}

void neutral(cairo_t* cr) {
  face_disc(cr), eyes(cr);
  cairo_move_to(cr, 36, 68), cairo_line_to(cr, 64, 68);
  set(cr, ink);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
}

void sleepy(cairo_t* cr) {
  face_disc(cr), closed_eyes(cr, false);
  circle(cr, 50, 70, 6);
  set(cr, hex(0x6B1A26));
  cairo_fill(cr);
  label(cr, "z", 80, 22, 22, violet);
  label(cr, "z", 90, 10, 14, violet);
}

void star_struck(cairo_t* cr) {
  face_disc(cr);
  star(cr, 34, 42, 12, 5, 5), star(cr, 66, 42, 12, 5, 5);
  set(cr, hex(0xFF8A00));
  cairo_fill(cr);
  mouth(cr, 20, true);
}

void devilish_grin(cairo_t* cr) {
  // The horns come before the disc, which hides their bases: (14, 28) and (34, 18) fall inside its
  // radius of 44, and only the tips stand out.
  cairo_move_to(cr, 14, 28), cairo_line_to(cr, 22, 4), cairo_line_to(cr, 34, 18);
  cairo_move_to(cr, 86, 28), cairo_line_to(cr, 78, 4), cairo_line_to(cr, 66, 18);
  set(cr, hex(0x9B3FD9));
  cairo_fill(cr);
  circle(cr, 50, 52, 44);
  fill_radial(cr, 40, 36, 60, hex(0xC98BFF), hex(0x7B2FBF));
  eyes(cr), mouth(cr, 20, false);
}

void thumbs_up(cairo_t* cr) {
  rounded_rect(cr, 20, 44, 18, 44, 5);
  set(cr, hex(0x2F6DE0));
  cairo_fill(cr);
  auto fist = [cr] {
    cairo_move_to(cr, 40, 46);
    cairo_line_to(cr, 52, 14);
    cairo_curve_to(cr, 62, 10, 66, 20, 62, 40);
    cairo_line_to(cr, 82, 40);
    cairo_curve_to(cr, 92, 42, 90, 54, 84, 56);
    cairo_curve_to(cr, 90, 62, 86, 70, 80, 72);
    cairo_curve_to(cr, 84, 80, 78, 88, 70, 88);
    cairo_line_to(cr, 40, 88);
    cairo_close_path(cr);
  };
  shape(cr, fist, Shadow{3, 0.3}, Fill::radial(56, 40, 60, hex(0xFFE06B), hex(0xF2A51C)));
}

void heart(cairo_t* cr) {
  shape(
      cr, [&] { heart_path(cr, 50, 52, 38); }, Shadow{4, 0.35},
      Fill::radial(38, 36, 60, hex(0xFF8A8A), hex(0xD81B3A)));
  circle(cr, 34, 34, 7);
  set(cr, white, 0.6);
  cairo_fill(cr);
}

void fire(cairo_t* cr) {
  cairo_move_to(cr, 50, 6);
  cairo_curve_to(cr, 62, 26, 86, 40, 82, 66);
  cairo_curve_to(cr, 78, 90, 60, 96, 50, 96);
  cairo_curve_to(cr, 30, 96, 16, 82, 18, 62);
  cairo_curve_to(cr, 20, 44, 34, 40, 34, 22);
  cairo_curve_to(cr, 42, 30, 44, 38, 44, 44);
  cairo_curve_to(cr, 52, 34, 52, 20, 50, 6);
  cairo_close_path(cr);
  fill_vertical(cr, 6, 96, hex(0xFFD23F), hex(0xF0401C));
  cairo_move_to(cr, 50, 50);
  cairo_curve_to(cr, 64, 64, 64, 90, 50, 90);
  cairo_curve_to(cr, 36, 90, 36, 68, 50, 50);
  set(cr, hex(0xFFF1A6));
  cairo_fill(cr);
}

void party_popper(cairo_t* cr) {
  face_disc(cr), closed_eyes(cr, true), mouth(cr, 20, true);
  cairo_move_to(cr, 30, 18), cairo_line_to(cr, 50, 0), cairo_line_to(cr, 70, 18);
  cairo_close_path(cr);
  set(cr, pink);
  cairo_fill(cr);
  // Each dot is filled on its own because the colour alternates, as does the height, between y 8
  // and 16.
  for (int i = 0; i < 6; ++i) {
    circle(cr, 10 + i * 16, 8 + (i % 2) * 8, 3);
    set(cr, i % 2 ? teal : blue);
    cairo_fill(cr);
  }
}

}  // namespace face

// The chat's emoji in the order of their numbers, Emoji/0 to Emoji/19.
constexpr void (*kEmoji[])(cairo_t* cr) = {
    face::smile,         face::laughing,  face::tears_of_joy, face::wink,      face::heart_eyes,
    face::cool,          face::crying,    face::angry,        face::surprised, face::kiss,
    face::tongue_out,    face::sad,       face::neutral,      face::sleepy,    face::star_struck,
    face::devilish_grin, face::thumbs_up, face::heart,        face::fire,      face::party_popper,
};
// The table takes its length from its entries, so adding or removing a painter must go with a
// change to kEmojiCount.
static_assert(std::size(kEmoji) == kEmojiCount);

}  // namespace

void emoji(const Pen& p, int index) {
  fit_square(p, 100);
  // A number outside the list paints the last, the party popper.
  const auto i = static_cast<std::size_t>(index);
  // The sign is tested before the converted index is used: both -1 and 20 select entry 19.
  kEmoji[index >= 0 && i < std::size(kEmoji) ? i : std::size(kEmoji) - 1](p.cr);
}

}  // namespace pawnrise::paint
