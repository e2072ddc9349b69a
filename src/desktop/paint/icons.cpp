/*
 * Draws the menu icons as one-colour vector glyphs looked up by name. icon() finds the entry in
 * kIcons, fits a 100-unit square to the picture, sets colour and line style, and calls the entry's
 * function. Glyphs build paths and fill or stroke them at once; since both calls clear the path,
 * the next part starts fresh. Line width and cap may be left changed, as icon() sets them again on
 * its next call, but the fill rule is not among its settings, so a glyph that changes it puts it
 * back.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>

#include "desktop/paint/painters.h"

namespace pawnrise::paint {

namespace {

// Each glyph draws in a 100 x 100 square in the colour, line width (9), round caps and joins
// icon() sets, and changes what it needs.
namespace glyph {

// Sixteen arcs of 22.5 degrees alternate between radius 40 and 30. Cairo joins an arc to the
// current point with a straight line, and these joins form the flanks of the eight teeth.
void gear(cairo_t* cr) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 16; ++i) {
    double a0 = i * M_PI / 8, a1 = a0 + M_PI / 8;
    double r = i % 2 ? 30 : 40;
    cairo_arc(cr, 50, 50, r, a0, a1);
  }
  cairo_close_path(cr);
  circle(cr, 50, 50, 13);
  // Even-odd turns the inner circle into a hole; under the winding rule both outlines run the same
  // way and the hub would be filled in.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void note(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 34, 74);
  // Stretches the circle into an oval head 26 wide and 20 high. The path keeps this shape after
  // the restore, so both heads can be filled together in plain units.
  cairo_scale(cr, 1.3, 1);
  circle(cr, 0, 0, 10);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 72, 66);
  cairo_scale(cr, 1.3, 1);
  circle(cr, 0, 0, 10);
  cairo_restore(cr);
  cairo_fill(cr);
  // One line makes both stems and the top edge: up from the left head, across, and down to the
  // right head. The slanted block below it thickens the beam.
  cairo_move_to(cr, 44, 74), cairo_line_to(cr, 44, 22), cairo_line_to(cr, 82, 14);
  cairo_line_to(cr, 82, 66);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  cairo_move_to(cr, 44, 24), cairo_line_to(cr, 82, 16), cairo_line_to(cr, 82, 30);
  cairo_line_to(cr, 44, 38);
  cairo_fill(cr);
}

// Without waves the right side stays empty, which leaves room for the slash of the muted icon.
void speaker(cairo_t* cr, bool waves) {
  cairo_move_to(cr, 14, 38), cairo_line_to(cr, 32, 38), cairo_line_to(cr, 52, 18);
  cairo_line_to(cr, 52, 82), cairo_line_to(cr, 32, 62), cairo_line_to(cr, 14, 62);
  cairo_close_path(cr);
  cairo_fill(cr);
  if (waves) {
    cairo_set_line_width(cr, 7);
    cairo_arc(cr, 54, 50, 16, -0.3 * M_PI, 0.3 * M_PI);
    // Stroked before the second arc is added, because otherwise Cairo would draw a line from the
    // end of this arc to the start of the next.
    cairo_stroke(cr);
    cairo_arc(cr, 54, 50, 30, -0.3 * M_PI, 0.3 * M_PI);
    cairo_stroke(cr);
  }
}

// Meant to go over another glyph, so it sets its own width instead of relying on the one that
// glyph left behind.
void slash(cairo_t* cr) {
  cairo_set_line_width(cr, 8);
  cairo_move_to(cr, 14, 14), cairo_line_to(cr, 86, 86);
  cairo_stroke(cr);
}

// One outline around roof, walls and doorway; the notch from x = 42 to 58 leaves the door open to
// the background without needing a second path.
void home(cairo_t* cr) {
  cairo_move_to(cr, 50, 12), cairo_line_to(cr, 90, 48), cairo_line_to(cr, 78, 48);
  cairo_line_to(cr, 78, 88), cairo_line_to(cr, 58, 88), cairo_line_to(cr, 58, 64);
  cairo_line_to(cr, 42, 64), cairo_line_to(cr, 42, 88), cairo_line_to(cr, 22, 88);
  cairo_line_to(cr, 22, 48), cairo_line_to(cr, 10, 48);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void back(cairo_t* cr) {
  cairo_move_to(cr, 60, 16), cairo_line_to(cr, 26, 50), cairo_line_to(cr, 60, 84);
  cairo_set_line_width(cr, 13);
  cairo_stroke(cr);
}

void close(cairo_t* cr) {
  cairo_move_to(cr, 22, 22), cairo_line_to(cr, 78, 78);
  cairo_move_to(cr, 78, 22), cairo_line_to(cr, 22, 78);
  cairo_set_line_width(cr, 13);
  cairo_stroke(cr);
}

void pause(cairo_t* cr) {
  rounded_rect(cr, 24, 16, 18, 68, 5), rounded_rect(cr, 58, 16, 18, 68, 5);
  cairo_fill(cr);
}

void play(cairo_t* cr) {
  cairo_move_to(cr, 28, 14), cairo_line_to(cr, 84, 50), cairo_line_to(cr, 28, 86);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The links run between the disc centres, so their ends vanish inside the filled discs.
void share(cairo_t* cr) {
  circle(cr, 74, 22, 12), circle(cr, 26, 50, 12), circle(cr, 74, 78, 12);
  cairo_fill(cr);
  cairo_move_to(cr, 74, 22), cairo_line_to(cr, 26, 50), cairo_line_to(cr, 74, 78);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
}

void star(cairo_t* cr) {
  // The qualifier is needed because this function hides the five-point helper of the same name.
  // The centre is at y = 54 because a five-pointed star reaches 44 up but only about 35.6 down, so
  // it spans roughly 10 to 90.
  paint::star(cr, 50, 54, 44, 19, 5);
  cairo_fill(cr);
}

void info(cairo_t* cr) {
  circle(cr, 50, 22, 9);
  cairo_fill(cr);
  rounded_rect(cr, 42, 38, 16, 50, 5);
  cairo_fill(cr);
}

void trophy(cairo_t* cr) {
  cairo_move_to(cr, 26, 12), cairo_line_to(cr, 74, 12), cairo_line_to(cr, 70, 46);
  cairo_curve_to(cr, 66, 60, 34, 60, 30, 46);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The handles are the left and right halves of two circles, stroked separately at the width 9
  // from icon() so that no line joins them across the cup.
  cairo_arc(cr, 24, 30, 12, 0.5 * M_PI, 1.5 * M_PI);
  cairo_stroke(cr);
  cairo_arc(cr, 76, 30, 12, -0.5 * M_PI, 0.5 * M_PI);
  cairo_stroke(cr);
  rounded_rect(cr, 44, 56, 12, 18, 2), rounded_rect(cr, 28, 74, 44, 14, 4);
  cairo_fill(cr);
}

void gift(cairo_t* cr) {
  rounded_rect(cr, 14, 38, 72, 18, 4), rounded_rect(cr, 20, 56, 60, 32, 4);
  cairo_fill(cr);
  // The two loops of the bow end at y = 38, where the lid begins, so the stroke runs into it.
  cairo_arc(cr, 38, 28, 10, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_arc(cr, 62, 28, 10, 0, 2 * M_PI);
  cairo_stroke(cr);
}

void wheel(cairo_t* cr) {
  circle(cr, 50, 50, 38);
  cairo_stroke(cr);
  // Four full diameters, 45 degrees apart, give eight spokes. The rim is stroked before the width
  // drops to 5, which keeps it heavier than they are.
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 4;
    cairo_move_to(cr, 50 - 38 * std::cos(a), 50 - 38 * std::sin(a));
    cairo_line_to(cr, 50 + 38 * std::cos(a), 50 + 38 * std::sin(a));
  }
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void shop(cairo_t* cr) {
  // An open line for handle and basket, left unclosed so that the handle sticks out at the top
  // left.
  cairo_move_to(cr, 8, 18), cairo_line_to(cr, 22, 18), cairo_line_to(cr, 32, 66);
  cairo_line_to(cr, 80, 66), cairo_line_to(cr, 90, 30), cairo_line_to(cr, 26, 30);
  cairo_stroke(cr);
  circle(cr, 36, 82, 7), circle(cr, 76, 82, 7);
  cairo_fill(cr);
}

void profile(cairo_t* cr) {
  circle(cr, 50, 32, 20);
  cairo_fill(cr);
  cairo_move_to(cr, 14, 90);
  // The control points lie at y = 56, but the curve only rises to 0.25 * 90 + 0.75 * 56 = 64.5,
  // which leaves a gap below the head, whose lowest point is 52.
  cairo_curve_to(cr, 14, 56, 86, 56, 86, 90);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void plus(cairo_t* cr) {
  cairo_move_to(cr, 50, 16), cairo_line_to(cr, 50, 84);
  cairo_move_to(cr, 16, 50), cairo_line_to(cr, 84, 50);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
}

void minus(cairo_t* cr) {
  // Same bar and width as the horizontal stroke of plus(), so the two match when shown side by
  // side.
  cairo_move_to(cr, 16, 50), cairo_line_to(cr, 84, 50);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
}

void check(cairo_t* cr) {
  cairo_move_to(cr, 16, 52), cairo_line_to(cr, 40, 76), cairo_line_to(cr, 86, 24);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
}

void lock(cairo_t* cr) {
  // The shackle is the upper half circle plus two short legs. They end at y = 48, and the body,
  // filled afterwards from y = 46, covers their round ends.
  cairo_arc(cr, 50, 40, 18, M_PI, 2 * M_PI);
  cairo_line_to(cr, 68, 48);
  cairo_move_to(cr, 32, 48), cairo_line_to(cr, 32, 40);
  cairo_stroke(cr);
  rounded_rect(cr, 20, 46, 60, 44, 8);
  cairo_fill(cr);
}

void chat(cairo_t* cr) {
  rounded_rect(cr, 10, 14, 80, 56, 18);
  cairo_fill(cr);
  // The tail starts at y = 64, inside the bubble that ends at 70, so the two fills merge. The fill
  // closes the open triangle by itself.
  cairo_move_to(cr, 26, 64), cairo_line_to(cr, 20, 88), cairo_line_to(cr, 46, 68);
  cairo_fill(cr);
}

void facebook(cairo_t* cr) {
  cairo_move_to(cr, 58, 90), cairo_line_to(cr, 58, 40);
  cairo_curve_to(cr, 58, 24, 64, 18, 78, 18);
  cairo_move_to(cr, 40, 50), cairo_line_to(cr, 74, 50);
  cairo_set_line_width(cr, 13);
  // Replaces the round caps from icon() so that the stem and the crossbar end flat.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
}

void account(cairo_t* cr) {
  rounded_rect(cr, 10, 14, 80, 58, 8);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  circle(cr, 50, 34, 10);
  cairo_fill(cr);
  cairo_move_to(cr, 32, 66);
  // The shoulders end at y = 66, just inside the frame, whose lower stroke begins at 68.5.
  cairo_curve_to(cr, 32, 46, 68, 46, 68, 66);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, 44, 72, 12, 10);
  cairo_rectangle(cr, 28, 82, 44, 7);
  cairo_fill(cr);
}

void mail(cairo_t* cr) {
  rounded_rect(cr, 10, 22, 80, 56, 8);
  cairo_stroke(cr);
  cairo_move_to(cr, 14, 28), cairo_line_to(cr, 50, 56), cairo_line_to(cr, 86, 28);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

// Two links of a chain, locked together on a slant.
void link(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, -M_PI / 4);
  // The corner radius is half the height, so both ends are half circles. The links span -46 to 8
  // and -8 to 46 along the slant and overlap by 16 units in the middle.
  rounded_rect(cr, -46, -15, 54, 30, 15);
  rounded_rect(cr, -8, -15, 54, 30, 15);
  cairo_restore(cr);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
}

void question(cairo_t* cr) {
  // Runs from the left over the top and on to 2.3 pi, at about (60.6, 48.6), from where the line
  // leads back to the middle above the dot.
  cairo_arc(cr, 50, 34, 18, M_PI, 2.3 * M_PI);
  cairo_line_to(cr, 50, 62);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  circle(cr, 50, 84, 7);
  cairo_fill(cr);
}

void network(cairo_t* cr) {
  for (int i = 0; i < 3; ++i) {
    // The radii are 18, 36 and 54 around the dot, each arc covering the upper quarter turn.
    // Stroking inside the loop keeps the arcs from being joined by lines.
    cairo_arc(cr, 50, 80, 18 + i * 18, 1.25 * M_PI, 1.75 * M_PI);
    cairo_stroke(cr);
  }
  circle(cr, 50, 80, 7);
  cairo_fill(cr);
}

void refresh(cairo_t* cr) {
  // Leaves a gap at the upper right. The arc ends near (72.6, 27.4), on the long side of the
  // arrowhead, so the two meet.
  cairo_arc(cr, 50, 50, 32, 0.1 * M_PI, 1.75 * M_PI);
  cairo_set_line_width(cr, 11);
  cairo_stroke(cr);
  cairo_move_to(cr, 88, 14), cairo_line_to(cr, 88, 44), cairo_line_to(cr, 58, 40);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void crown(cairo_t* cr) {
  cairo_move_to(cr, 14, 80), cairo_line_to(cr, 8, 28), cairo_line_to(cr, 32, 48);
  cairo_line_to(cr, 50, 16), cairo_line_to(cr, 68, 48), cairo_line_to(cr, 92, 28);
  cairo_line_to(cr, 86, 80);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void exit(cairo_t* cr) {
  cairo_move_to(cr, 56, 16), cairo_line_to(cr, 18, 16), cairo_line_to(cr, 18, 84);
  cairo_line_to(cr, 56, 84);
  cairo_stroke(cr);
  cairo_move_to(cr, 40, 50), cairo_line_to(cr, 88, 50);
  cairo_move_to(cr, 72, 32), cairo_line_to(cr, 90, 50), cairo_line_to(cr, 72, 68);
  cairo_stroke(cr);
}

void dice(cairo_t* cr) {
  rounded_rect(cr, 12, 12, 76, 76, 16);
  cairo_stroke(cr);
  for (auto [x, y] : std::array<std::pair<double, double>, 3>{{{32, 32}, {50, 50}, {68, 68}}}) {
    circle(cr, x, y, 7);
  }
  // The pips share one path and are filled together; circle() starts a new sub-path for each, so
  // no lines run between them.
  cairo_fill(cr);
}

void calendar(cairo_t* cr) {
  rounded_rect(cr, 12, 20, 76, 68, 10);
  cairo_stroke(cr);
  cairo_move_to(cr, 12, 40), cairo_line_to(cr, 88, 40);
  cairo_move_to(cr, 32, 10), cairo_line_to(cr, 32, 26);
  cairo_move_to(cr, 68, 10), cairo_line_to(cr, 68, 26);
  cairo_stroke(cr);
}

void video(cairo_t* cr) {
  rounded_rect(cr, 8, 24, 60, 52, 10);
  cairo_fill(cr);
  // The lens starts at x = 72 and the body ends at 68, and that gap of 4 units keeps them apart in
  // a single colour.
  cairo_move_to(cr, 72, 44), cairo_line_to(cr, 92, 28), cairo_line_to(cr, 92, 72);
  cairo_line_to(cr, 72, 56);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void edit(cairo_t* cr) {
  cairo_move_to(cr, 18, 82), cairo_line_to(cr, 22, 64), cairo_line_to(cr, 66, 20);
  cairo_line_to(cr, 80, 34), cairo_line_to(cr, 36, 78);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void privacy(cairo_t* cr) {
  cairo_move_to(cr, 50, 8), cairo_line_to(cr, 86, 22), cairo_curve_to(cr, 86, 60, 70, 82, 50, 92);
  cairo_curve_to(cr, 30, 82, 14, 60, 14, 22);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void bell(cairo_t* cr) {
  cairo_move_to(cr, 50, 10);
  cairo_curve_to(cr, 74, 10, 78, 34, 78, 48);
  cairo_line_to(cr, 78, 64);
  cairo_line_to(cr, 88, 76);
  cairo_line_to(cr, 12, 76);
  cairo_line_to(cr, 22, 64);
  cairo_line_to(cr, 22, 48);
  cairo_curve_to(cr, 22, 34, 26, 10, 50, 10);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The clapper's top is at y = 77, one unit below the rim of the bell, so it reads as a separate
  // part.
  circle(cr, 50, 86, 9);
  cairo_fill(cr);
}

void location(cairo_t* cr) {
  cairo_move_to(cr, 50, 92);
  cairo_curve_to(cr, 30, 64, 18, 52, 18, 38);
  // The arc starts at (18, 38), where the left curve ends, and stops at (82, 38), where the
  // mirrored curve takes over, so the outline has no step.
  cairo_arc(cr, 50, 38, 32, M_PI, 2 * M_PI);
  cairo_curve_to(cr, 82, 52, 70, 64, 50, 92);
  cairo_close_path(cr);
  circle(cr, 50, 38, 12);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  // icon() does not set the fill rule, so leaving even-odd on would punch holes where later shapes
  // on this context overlap.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace glyph

// Plain function pointers keep the table constexpr; the lambdas in it capture nothing and so
// convert to one.
struct Entry {
  std::string_view name;
  void (*draw)(cairo_t* cr);
};

// Every icon of the menus by name.
constexpr Entry kIcons[] = {
    {"Home", glyph::home},
    {"Settings", glyph::gear},
    {"Music", glyph::note},
    {"MusicOff",
     [](cairo_t* cr) {
       glyph::note(cr);
       // The slash goes last, over the finished note, in the same colour.
       glyph::slash(cr);
     }},
    {"Sound", [](cairo_t* cr) { glyph::speaker(cr, true); }},
    {"SoundOff",
     [](cairo_t* cr) {
       glyph::speaker(cr, false);
       glyph::slash(cr);
     }},
    {"Back", glyph::back},
    {"Close", glyph::close},
    {"Pause", glyph::pause},
    {"Play", glyph::play},
    {"Share", glyph::share},
    {"Star", glyph::star},
    {"Info", glyph::info},
    {"Trophy", glyph::trophy},
    {"Gift", glyph::gift},
    {"Wheel", glyph::wheel},
    {"Shop", glyph::shop},
    {"Profile", glyph::profile},
    {"Plus", glyph::plus},
    {"Minus", glyph::minus},
    {"Check", glyph::check},
    {"Lock", glyph::lock},
    {"Chat", glyph::chat},
    {"Facebook", glyph::facebook},
    {"Account", glyph::account},
    {"Mail", glyph::mail},
    {"Link", glyph::link},
    {"Question", glyph::question},
    {"Network", glyph::network},
    {"Refresh", glyph::refresh},
    {"Crown", glyph::crown},
    {"Exit", glyph::exit},
    {"Dice", glyph::dice},
    {"Calendar", glyph::calendar},
    {"Video", glyph::video},
    {"Edit", glyph::edit},
    {"Privacy", glyph::privacy},
    {"Bell", glyph::bell},
    {"Location", glyph::location},
    {"Shapes",
     [](cairo_t* cr) {
       // The four colours' shapes, two by two.
       seat_shape_path(cr, Seat::Blue, 29, 29, 19);
       seat_shape_path(cr, Seat::Red, 71, 29, 19);
       seat_shape_path(cr, Seat::Green, 29, 73, 19);
       seat_shape_path(cr, Seat::Yellow, 71, 71, 19);
       // One fill in the icon's colour for the four together, so they differ by outline and place,
       // not by hue.
       cairo_fill(cr);
     }},
};

// Matches the whole name, case included, and returns a pointer into the static table, or null when
// no entry fits. A linear search, in which the first of two equal names would win.
const Entry* find(std::string_view name) {
  auto it = std::find_if(std::begin(kIcons), std::end(kIcons),
                         [&](const Entry& e) { return e.name == name; });
  return it == std::end(kIcons) ? nullptr : it;
}

}  // namespace

// Lets a caller check beforehand, since icon() paints nothing for an unknown name and does not
// report it.
bool has_icon(std::string_view name) {
  return find(name) != nullptr;
}

void icon(const Pen& p, std::string_view name, Rgb colour) {
  const Entry* entry = find(name);
  // Leaves before the context is touched, so an unknown name changes neither transform nor colour.
  if (!entry) return;
  cairo_t* cr = p.cr;
  // This transform and the line settings stay on the context afterwards. A second icon on the same
  // context needs a save and restore around the first, or its scaling is applied on top.
  fit_square(p, 100);
  set(cr, colour);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 9);
  entry->draw(cr);
}

}  // namespace pawnrise::paint
