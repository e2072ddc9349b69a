/*
 * Paints cartoon head-and-shoulders pictures in a 100-unit square. A Face holds the choices, and
 * there are two ways to fill one: portrait() draws them from the hash of a name through
 * face_from(), while avatar() steps through the same tables by index. Both hand the result to
 * framed(), which scales the context, clips to the frame, calls draw_face() and strokes the
 * border. draw_face() paints from back to front, so the order of its steps decides what covers
 * what. picture_ring() stands apart and paints a lit disc to go behind such a picture.
 */
#include <array>
#include <cmath>

#include "desktop/paint/painters.h"

namespace pawnrise::paint {

using namespace palette;

namespace {

// The lengths of these tables are divisors in face_from() and avatar(), so adding, removing or
// reordering entries gives existing names and indices another face.
constexpr std::array<Rgb, 8> kBackdrops = {hex(0x7FB7FF), hex(0xFF9E9E), hex(0x8FE3B0),
                                           hex(0xFFD978), hex(0xC3A6FF), hex(0x7FE0DC),
                                           hex(0xFFB37F), hex(0xF7A6D8)};
constexpr std::array<Rgb, 6> kSkinTones = {hex(0xFFE0C7), hex(0xF6C9A0), hex(0xE2A676),
                                           hex(0xC68654), hex(0x9C6339), hex(0x6E4225)};
constexpr std::array<Rgb, 7> kHair = {hex(0x2B1B12), hex(0x5A3520), hex(0xA0612F), hex(0xE3B35A),
                                      hex(0x8A8A8A), hex(0xC0392B), hex(0x1C1C2E)};
constexpr std::array<Rgb, 8> kShirts = {blue, red, green, yellow, violet, teal, pink, orange};

// What makes one face differ from another; drawn from a name or an avatar number.
struct Face {
  Rgb backdrop, skin, hair, shirt;
  int hair_style;  // 0 short, 1 long, 2 bun, 3 curly, 4 bald, 5 spiky, 6 cap
  bool glasses, beard, freckles;
  int mouth;  // 0 smile, 1 grin, 2 small
};

// Uses the hash as a row of small draws. The order of the take() calls is part of the result:
// inserting or moving one changes what later features get for the same name.
Face face_from(std::uint32_t h) {
  auto take = [&h](std::uint32_t n) {
    std::uint32_t v = h % n;
    // Carries on from the quotient, mixed with a multiple of the old value, so that the next draw
    // does not simply repeat this remainder.
    h = h / n ^ (h * 2654435761u);
    return v;
  };
  Face f;
  f.backdrop = kBackdrops[take(kBackdrops.size())];
  f.skin = kSkinTones[take(kSkinTones.size())];
  f.hair = kHair[take(kHair.size())];
  f.shirt = kShirts[take(kShirts.size())];
  f.hair_style = static_cast<int>(take(7));
  f.glasses = take(5) == 0;
  // The && skips the draw for long hair and buns, so for those styles freckles and mouth come from
  // an earlier state of h. The result is still the same for the same hash.
  f.beard = f.hair_style != 1 && f.hair_style != 2 && take(5) == 0;
  f.freckles = take(6) == 0;
  f.mouth = static_cast<int>(take(3));
  return f;
}

void hair_back(cairo_t* cr, const Face& f) {
  if (f.hair_style == 1) {  // long hair falls behind the shoulders
    rounded_rect(cr, 24, 30, 52, 56, 22);
    set(cr, darker(f.hair, 0.1));
    cairo_fill(cr);
  }
  if (f.hair_style == 2) {
    // The bun reaches down to y = 27 and the head starts at about 22.8, so the head, painted
    // later, hides its lower edge.
    circle(cr, 50, 16, 11);
    set(cr, f.hair);
    cairo_fill(cr);
  }
}

// Styles 0 to 2 share one fringe, because hair_back() has already drawn what sets long hair and
// the bun apart. Bald adds nothing, and the cap swaps the hair colour for the shirt's.
void hair_front(cairo_t* cr, const Face& f) {
  set(cr, f.hair);
  switch (f.hair_style) {
    case 0:
    case 1:
    case 2:
      cairo_arc(cr, 50, 44, 23, M_PI * 1.02, M_PI * 1.98);
      cairo_curve_to(cr, 66, 30, 50, 34, 30, 38);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 3:
      // Nine overlapping discs run from the left (angle pi) over the top to the right (2 pi); i =
      // 4 sits at the crown, centred on (50, 24).
      for (int i = 0; i < 9; ++i) {
        double a = M_PI + i * M_PI / 8;
        circle(cr, 50 + 22 * std::cos(a), 44 + 20 * std::sin(a), 8);
      }
      cairo_fill(cr);
      break;
    case 4:
      break;
    case 5:
      cairo_move_to(cr, 27, 40);
      // Adds a tip and then a valley per step, with tips alternating between y = 16 and 20. For i
      // = 1, x is 34.7, the tip (38.5, 20) and the valley (42.4, 34).
      for (int i = 0; i <= 6; ++i) {
        double x = 27 + i * 7.7;
        cairo_line_to(cr, x + 3.8, 16 + (i % 2) * 4);
        cairo_line_to(cr, x + 7.7, 34);
      }
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 6: {
      cairo_arc(cr, 50, 42, 24, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      set(cr, f.shirt);
      cairo_fill(cr);
      rounded_rect(cr, 46, 36, 34, 7, 3);
      set(cr, darker(f.shirt, 0.3));
      cairo_fill(cr);
      break;
    }
  }
}

// Head and shoulders in a 100-unit square; the caller clips to the frame.
void draw_face(cairo_t* cr, const Face& f) {
  // Overshoots the square by 2 units a side so that no bare edge can show inside the clip.
  rounded_rect(cr, -2, -2, 104, 104, 0);
  fill_radial(cr, 50, 34, 80, lighter(f.backdrop, 0.35), f.backdrop);
  hair_back(cr, f);
  // Shoulders.
  cairo_move_to(cr, 10, 104);
  cairo_curve_to(cr, 12, 80, 30, 74, 50, 74);
  cairo_curve_to(cr, 70, 74, 88, 80, 90, 104);
  cairo_close_path(cr);
  fill_vertical(cr, 74, 104, lighter(f.shirt, 0.15), darker(f.shirt, 0.2));
  // Neck and head.
  rounded_rect(cr, 43, 60, 14, 18, 5);
  set(cr, darker(f.skin, 0.12));
  cairo_fill(cr);
  // The scale bends the circle into an ellipse 22 wide and 24.2 high from its centre. Restoring
  // before the fill keeps the path but returns to plain units, which the gradient's centre and
  // radius are given in.
  cairo_save(cr);
  cairo_translate(cr, 50, 47);
  cairo_scale(cr, 1, 1.1);
  circle(cr, 0, 0, 22);
  cairo_restore(cr);
  fill_radial(cr, 44, 40, 30, lighter(f.skin, 0.15), f.skin);
  circle(cr, 27.5, 49, 4.5);
  circle(cr, 72.5, 49, 4.5);
  set(cr, darker(f.skin, 0.06));
  cairo_fill(cr);
  if (f.beard) {
    // With y pointing down, this arc runs from the right cheek under the chin to the left one; the
    // curve then closes it below the nose. The mouth is painted later and stays visible.
    cairo_arc(cr, 50, 50, 22, 0.1 * M_PI, 0.9 * M_PI);
    cairo_curve_to(cr, 36, 58, 64, 58, 72, 53);
    cairo_close_path(cr);
    set(cr, f.hair);
    cairo_fill(cr);
  }
  // Comes after the skin and ears but before the brows, which therefore stay on top of a fringe or
  // the cap's peak.
  hair_front(cr, f);
  // Eyes with a light catch; brows.
  for (double x : {41.0, 59.0}) {
    circle(cr, x, 48, 3.4);
    set(cr, ink);
    cairo_fill(cr);
    circle(cr, x + 1.1, 46.9, 1.1);
    set(cr, white);
    cairo_fill(cr);
    cairo_move_to(cr, x - 5, 41.5);
    cairo_line_to(cr, x + 5, 41);
    set(cr, darker(f.hair, 0.2));
    cairo_set_line_width(cr, 2.2);
    // The round cap stays set after this loop, and the mouth and the bridge of the glasses are
    // stroked with it too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Cheeks.
  for (double x : {35.0, 65.0}) {
    circle(cr, x, 56, 4);
    set(cr, pink, 0.3);
    cairo_fill(cr);
  }
  if (f.freckles) {
    for (double dx : {-3.0, 0.0, 3.0}) {
      circle(cr, 36 + dx, 53 + std::abs(dx) * 0.3, 0.8);
      circle(cr, 64 + dx, 53 + std::abs(dx) * 0.3, 0.8);
    }
    set(cr, darker(f.skin, 0.35));
    cairo_fill(cr);
  }
  // Mouth.
  if (f.mouth == 1) {
    cairo_arc(cr, 50, 57, 7, 0.05 * M_PI, 0.95 * M_PI);
    cairo_close_path(cr);
    set(cr, hex(0x7A2232));
    cairo_fill(cr);
  } else {
    // The arc passes through the lowest point of its circle, so the corners turn up; the small
    // mouth is the same smile with radius 4.
    double r = f.mouth == 0 ? 7 : 4;
    cairo_arc(cr, 50, 56, r, 0.2 * M_PI, 0.8 * M_PI);
    set(cr, hex(0x7A2232));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  }
  if (f.glasses) {
    cairo_set_line_width(cr, 2);
    set(cr, ink);
    // The lenses span x = 34 to 48 and 52 to 66, centred on the eyes at 41 and 59, with the bridge
    // filling the gap.
    rounded_rect(cr, 34, 43, 14, 10, 4);
    rounded_rect(cr, 52, 43, 14, 10, 4);
    cairo_move_to(cr, 48, 47);
    cairo_line_to(cr, 52, 47);
    cairo_stroke(cr);
  }
}

// The scaling from fit_square() is still on the context when this returns, so a caller that goes
// on drawing in pixels has to save and restore around it.
void framed(const Pen& p, const Face& f, Frame frame) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  if (frame == Frame::Round) {
    circle(cr, 50, 50, 48);
  } else {
    rounded_rect(cr, 2, 2, 96, 96, 18);
  }
  cairo_save(cr);
  cairo_clip(cr);
  draw_face(cr, f);
  // Lifts the clip before the border is drawn. The round border covers radii 45 to 49 and so hides
  // the clip edge at 48; under the clip its outer part would be cut off.
  cairo_restore(cr);
  if (frame == Frame::Round) {
    circle(cr, 50, 50, 47);
  } else {
    rounded_rect(cr, 2.5, 2.5, 95, 95, 18);
  }
  set(cr, white);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

}  // namespace

void avatar(const Pen& p, int index) {
  // The avatar set is curated by index so neighbouring choices in the grid differ visibly:
  // backdrops, skins and hair styles step through their tables at coprime strides.
  Face f;
  // A negative index shows the same face as 0, which also keeps the casts below from wrapping to
  // huge values.
  int i = index < 0 ? 0 : index;
  f.backdrop = kBackdrops[static_cast<std::size_t>(i) % kBackdrops.size()];
  f.skin = kSkinTones[static_cast<std::size_t>(i * 5 + 1) % kSkinTones.size()];
  f.hair = kHair[static_cast<std::size_t>(i * 3) % kHair.size()];
  f.shirt = kShirts[static_cast<std::size_t>(i * 3 + 2) % kShirts.size()];
  f.hair_style = (i * 4 + 1) % 7;
  f.glasses = i % 5 == 3;
  // i = 4 gives hair style 17 % 7 = 3, so with these strides a beard goes with curly hair. The
  // style test keeps beards off styles 1 and 2 if the strides change.
  f.beard = i % 7 == 4 && f.hair_style != 1 && f.hair_style != 2;
  f.freckles = i % 6 == 2;
  f.mouth = i % 3;
  framed(p, f, Frame::Round);
}

// Fills a whole disc rather than a hollow band, so the picture has to be painted after it. The
// dark line at radius 42.5 runs along the edge of a picture at 84%, whose radius is 42.
void picture_ring(const Pen& p, Rgb band) {
  cairo_t* cr = p.cr;
  fit_square(p, 100);
  // Behind a round picture drawn at 84% of the ring: a band lit from the top left like the
  // buttons.
  shape(
      cr, [&] { circle(cr, 50, 50, 47); }, Shadow{2.5, 0.35},
      Fill::radial(36, 30, 66, lighter(band, 0.55), darker(band, 0.15)),
      Rim{darker(band, 0.4), 2.5});
  circle(cr, 50, 50, 42.5);
  set(cr, darker(band, 0.45), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void portrait(const Pen& p, std::string_view seed, Frame frame) {
  framed(p, face_from(name_hash(seed)), frame);
}

}  // namespace pawnrise::paint
