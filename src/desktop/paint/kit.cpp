/*
 * Supplies the drawing basics the painters share: path builders, gradient fills, a soft shadow,
 * centred text and a hash of names. The path builders only add to Cairo's current path; a fill
 * then paints and clears it, whereas shadow() paints beneath and puts the path back, so it has to
 * run before the fill.
 */
#include "desktop/paint/kit.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace pawnrise::paint {

void set(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side so that corner arcs cannot overlap: a 54 x 30 box
  // asked for 20 gets 15 and ends in half circles.
  r = std::min({r, w / 2, h / 2});
  // Drops the current point; otherwise the first arc would be joined by a line to whatever shape
  // came before.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top, as y points down, and steps by half a point: with 5 points, ten corners
    // 36 degrees apart, outer and inner in turn.
    double a = -M_PI / 2 + i * M_PI / points;
    double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void fit_square(const Pen& p, double size) {
  // The shorter side sets the scale and the rest becomes margin. A 300 x 200 picture with size 100
  // gives s = 2 and an offset of (50, 0). Both sides must be above zero, as Cairo rejects a zero
  // scale.
  double s = std::min(p.w, p.h) / size;
  cairo_translate(p.cr, (p.w - size * s) / 2, (p.h - size * s) / 2);
  cairo_scale(p.cr, s, s);
}

void fill_vertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // Drops only this function's reference; the context holds its own while the gradient is its
  // source.
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
}

void fill_radial(cairo_t* cr, double cx, double cy, double r, Rgb centre, Rgb rim) {
  // Beyond r Cairo carries on with the rim colour, so a shape may be larger than the gradient.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(g, 0, centre.r, centre.g, centre.b);
  cairo_pattern_add_color_stop_rgb(g, 1, rim.r, rim.g, rim.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
}

void Fill::operator()(cairo_t* cr) const {
  switch (kind_) {
    case Kind::Flat:
      set(cr, one_, alpha_);
      cairo_fill(cr);
      return;
    case Kind::Vertical:
      fill_vertical(cr, at_[0], at_[1], one_, two_, alpha_);
      return;
    case Kind::Radial:
      fill_radial(cr, at_[0], at_[1], at_[2], one_, two_);
      return;
  }
}

void shadow(cairo_t* cr, double dy, double alpha) {
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  // Three widening strokes fake a blur cheaply; Cairo has no blur of its own.
  for (int i = 3; i >= 1; --i) {
    cairo_new_path(cr);
    // Shifts on the first pass only: the translation lasts until the restore, so the two narrower
    // passes land in the same place. With dy = 2.5 the widths are 5.25, 3.5 and 1.75.
    cairo_translate(cr, 0, i == 3 ? dy : 0);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0.05, 0.02, 0.15, alpha / 3);
    cairo_set_line_width(cr, dy * i * 0.7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // cairo_restore() does not bring back the path, so the copy is added again, now without the
  // shift.
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

void label(cairo_t* cr, std::string_view text, double cx, double cy, double size, Rgb colour,
           bool bold) {
  // Cairo needs a terminated string, which a string_view does not promise.
  std::string s(text);
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // Centres the visible ink, not the advance. With cx = 50, width 40 and x_bearing 2, the text
  // starts at 28 and its ink covers 30 to 70.
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  set(cr, colour);
  cairo_show_text(cr, s.c_str());
  cairo_restore(cr);
}

std::uint32_t name_hash(std::string_view s) {
  std::uint32_t h = 2166136261u;  // FNV-1a: stable across runs and platforms
  // Reading bytes as unsigned keeps non-ASCII names on the same hash whether or not plain char is
  // signed.
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

void release_static_data() {
  // Has to come before FcFini(), because Cairo's font caches still hold fontconfig objects.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace pawnrise::paint
