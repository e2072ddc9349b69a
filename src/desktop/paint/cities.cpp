#include <array>
#include <cmath>

#include "desktop/paint/painters.h"

// The six tournament cities, each a card of its own: a sky in the city's hue, a low far skyline
// for depth, and the landmark a player knows the city by standing in front of it. Cards are
// drawn in a 380 x 300 design box (the carousel's card) and stretched to the picture.

namespace pawnrise::paint {
namespace {

using namespace palette;

constexpr double kW = 380, kH = 300;
constexpr double kGround = 266;  // where every landmark stands

struct CityLook {
  Rgb sky;
  double sun_x, sun_y;  // clear of the landmark, below the name ribbon that covers the top
};

constexpr std::array<CityLook, 6> kLooks = {{
    {hex(0xFF9A5A), 214, 84},  // London at sunset
    {hex(0x5AB8FF), 96, 84},   // Paris by day
    {hex(0xB07CFF), 196, 80},  // New York at dusk
    {hex(0xFF6F91), 70, 84},   // Singapore in the evening
    {hex(0x3FD1A6), 312, 72},  // Tokyo in spring
    {hex(0xFFCB47), 96, 82},   // Toronto in the afternoon
}};

// The landmark's own shade: the sky darkened, lit a little at the top where the sun catches it.
void landmark_fill(cairo_t* cr, Rgb sky, double top) {
  fill_vertical(cr, top, kGround, darker(sky, 0.45), darker(sky, 0.7));
}

// Lit windows or a clock face: a warm light on the silhouette.
void light(cairo_t* cr, double alpha = 0.85) {
  set(cr, gold_light, alpha);
  cairo_fill(cr);
}

// A row of low blocks far behind, paler than the landmark, so it stands forward.
void far_skyline(cairo_t* cr, Rgb sky, std::uint32_t seed) {
  double x = -4;
  while (x < kW) {
    seed = seed * 1664525u + 1013904223u;
    const double bw = 22 + (seed >> 10) % 24;
    const double bh = 26 + (seed >> 3) % 40;
    cairo_rectangle(cr, x, kGround - bh, bw - 3, bh + 1);
    x += bw;
  }
  set(cr, darker(sky, 0.18), 0.55);
  cairo_fill(cr);
}

void ground(cairo_t* cr, Rgb sky) {
  cairo_rectangle(cr, 0, kGround - 1, kW, kH - kGround + 1);
  fill_vertical(cr, kGround, kH, darker(sky, 0.62), darker(sky, 0.78));
}

// Water in front of the city: bands of the sky's light on a darker lake or bay.
void water(cairo_t* cr, Rgb sky) {
  cairo_rectangle(cr, 0, kGround - 1, kW, kH - kGround + 1);
  fill_vertical(cr, kGround, kH, darker(sky, 0.3), darker(sky, 0.55));
  for (int i = 0; i < 5; ++i) {
    const double y = kGround + 6 + i * 6.5;
    const double x = 30 + (i * 67) % 220;
    rounded_rect(cr, x, y, 60 + (i % 3) * 24, 2.2, 1.1);
    set(cr, lighter(sky, 0.5), 0.45);
    cairo_fill(cr);
  }
}

// London: the clock tower over the parliament's long roof, and the great wheel by the river.
void london(cairo_t* cr, Rgb sky) {
  far_skyline(cr, sky, 11);
  // The wheel: a rim on spokes with its cabins, on two legs.
  const double wx = 92, wy = 160, wr = 70;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    cairo_move_to(cr, wx, wy);
    cairo_line_to(cr, wx + wr * std::cos(a), wy + wr * std::sin(a));
  }
  set(cr, darker(sky, 0.5), 0.8);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  circle(cr, wx, wy, wr);
  set(cr, darker(sky, 0.55));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8 + M_PI / 16;
    circle(cr, wx + (wr + 4) * std::cos(a), wy + (wr + 4) * std::sin(a), 4);
  }
  set(cr, darker(sky, 0.55));
  cairo_fill(cr);
  cairo_move_to(cr, wx - 40, kGround);
  cairo_line_to(cr, wx - 3, wy);
  cairo_line_to(cr, wx + 3, wy);
  cairo_line_to(cr, wx + 40, kGround);
  cairo_close_path(cr);
  landmark_fill(cr, sky, wy);
  circle(cr, wx, wy, 9);
  landmark_fill(cr, sky, wy - 9);

  // The parliament: a long roof with a row of pinnacles, either side of the tower.
  cairo_rectangle(cr, 176, 214, 204, kGround - 214);
  for (double x = 182; x < kW; x += 16) {
    cairo_move_to(cr, x - 3, 215);
    cairo_line_to(cr, x, 200);
    cairo_line_to(cr, x + 3, 215);
    cairo_close_path(cr);
  }
  cairo_rectangle(cr, 196, 172, 30, 48);  // the taller tower at the near end
  landmark_fill(cr, sky, 170);
  // The clock tower: shaft, clock stage, belfry and spire.
  const double cx = 300;
  cairo_rectangle(cr, cx - 15, 126, 30, kGround - 126);
  cairo_rectangle(cr, cx - 20, 90, 40, 38);
  cairo_rectangle(cr, cx - 16, 74, 32, 17);
  cairo_move_to(cr, cx - 19, 75);
  cairo_line_to(cr, cx, 42);
  cairo_line_to(cr, cx + 19, 75);
  cairo_close_path(cr);
  landmark_fill(cr, sky, 42);
  circle(cr, cx, 109, 13);
  light(cr, 0.95);
  cairo_move_to(cr, cx, 109);
  cairo_line_to(cr, cx, 100);
  cairo_move_to(cr, cx, 109);
  cairo_line_to(cr, cx + 6, 112);
  set(cr, darker(sky, 0.65));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 10; ++i) {
      cairo_rectangle(cr, 186 + i * 19, 224 + row * 13, 5, 6);
    }
  light(cr, 0.45);
  ground(cr, sky);
}

// Paris: the iron tower on its four arched legs, the city's grey roofs behind.
void paris(cairo_t* cr, Rgb sky) {
  far_skyline(cr, sky, 23);
  const double cx = 278;
  // The outline, traced round from the left foot; the arch between the legs is cut out of it.
  auto tower = [&] {
    cairo_move_to(cr, cx - 84, kGround);
    cairo_curve_to(cr, cx - 60, 228, cx - 40, 204, cx - 34, 184);
    cairo_line_to(cr, cx - 40, 184);
    cairo_line_to(cr, cx - 40, 176);
    cairo_line_to(cr, cx - 28, 176);
    cairo_curve_to(cr, cx - 22, 150, cx - 16, 132, cx - 14, 122);
    cairo_line_to(cr, cx - 19, 122);
    cairo_line_to(cr, cx - 19, 115);
    cairo_line_to(cr, cx - 11, 115);
    cairo_curve_to(cr, cx - 7, 90, cx - 4, 72, cx - 3, 62);
    cairo_line_to(cr, cx - 6, 62);
    cairo_line_to(cr, cx - 6, 55);
    cairo_line_to(cr, cx - 1.2, 55);
    cairo_line_to(cr, cx - 1.2, 34);
    cairo_line_to(cr, cx + 1.2, 34);
    cairo_line_to(cr, cx + 1.2, 55);
    cairo_line_to(cr, cx + 6, 55);
    cairo_line_to(cr, cx + 6, 62);
    cairo_line_to(cr, cx + 3, 62);
    cairo_curve_to(cr, cx + 4, 72, cx + 7, 90, cx + 11, 115);
    cairo_line_to(cr, cx + 19, 115);
    cairo_line_to(cr, cx + 19, 122);
    cairo_line_to(cr, cx + 14, 122);
    cairo_curve_to(cr, cx + 16, 132, cx + 22, 150, cx + 28, 176);
    cairo_line_to(cr, cx + 40, 176);
    cairo_line_to(cr, cx + 40, 184);
    cairo_line_to(cr, cx + 34, 184);
    cairo_curve_to(cr, cx + 40, 204, cx + 60, 228, cx + 84, kGround);
    cairo_line_to(cr, cx + 58, kGround);
    cairo_curve_to(cr, cx + 50, 230, cx + 24, 206, cx, 206);
    cairo_curve_to(cr, cx - 24, 206, cx - 50, 230, cx - 58, kGround);
    cairo_close_path(cr);
  };
  tower();
  landmark_fill(cr, sky, 34);
  // The ironwork's cross bracing, a light lattice over the dark shape.
  cairo_save(cr);
  tower();
  cairo_clip(cr);
  for (double y = 70; y < kGround; y += 12) {
    const double half = 4 + (y - 60) * 0.38;
    cairo_move_to(cr, cx - half, y);
    cairo_line_to(cr, cx + half, y + 12);
    cairo_move_to(cr, cx + half, y);
    cairo_line_to(cr, cx - half, y + 12);
  }
  set(cr, lighter(sky, 0.2), 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The platforms' lights.
  for (double y : {180.0, 118.5, 58.5}) {
    const double half = y > 150 ? 36 : y > 100 ? 16 : 4;
    cairo_rectangle(cr, cx - half, y - 1, half * 2, 2);
  }
  light(cr, 0.8);
  // Mansard roofs with chimneys either side.
  for (double x : {6.0, 54.0, 102.0, 150.0}) {
    cairo_move_to(cr, x, kGround);
    cairo_line_to(cr, x, 236);
    cairo_line_to(cr, x + 8, 226);
    cairo_line_to(cr, x + 36, 226);
    cairo_line_to(cr, x + 44, 236);
    cairo_line_to(cr, x + 44, kGround);
    cairo_close_path(cr);
    cairo_rectangle(cr, x + 30, 218, 5, 9);
  }
  landmark_fill(cr, sky, 218);
  for (double x : {6.0, 54.0, 102.0, 150.0})
    for (int i = 0; i < 3; ++i) cairo_rectangle(cr, x + 7 + i * 12, 242, 6, 9);
  light(cr, 0.5);
  ground(cr, sky);
}

// New York: the stepped tower and its mast among the other towers of the island.
void new_york(cairo_t* cr, Rgb sky) {
  far_skyline(cr, sky, 37);
  // The tower with the arched crown, left of the middle.
  const double ax = 76;
  cairo_rectangle(cr, ax - 20, 132, 40, kGround - 132);
  for (int i = 0; i < 4; ++i) {
    const double r = 17 - i * 4;
    cairo_move_to(cr, ax - r, 134 - i * 9);
    cairo_arc(cr, ax, 134 - i * 9, r, M_PI, 2 * M_PI);
    cairo_close_path(cr);
  }
  cairo_move_to(cr, ax - 2, 104);
  cairo_line_to(cr, ax, 74);
  cairo_line_to(cr, ax + 2, 104);
  cairo_close_path(cr);
  // Plain towers either side.
  cairo_rectangle(cr, 0, 186, 40, kGround - 186);
  cairo_rectangle(cr, 112, 164, 38, kGround - 164);
  cairo_rectangle(cr, 146, 200, 40, kGround - 200);
  cairo_rectangle(cr, 184, 150, 36, kGround - 150);
  cairo_rectangle(cr, 356, 196, 30, kGround - 196);
  landmark_fill(cr, sky, 74);
  // The stepped tower: three setbacks, then the mast and its needle.
  const double cx = 300;
  cairo_rectangle(cr, cx - 40, 178, 80, kGround - 178);
  cairo_rectangle(cr, cx - 30, 132, 60, 48);
  cairo_rectangle(cr, cx - 21, 100, 42, 34);
  cairo_rectangle(cr, cx - 12, 82, 24, 20);
  cairo_rectangle(cr, cx - 6, 62, 12, 22);
  cairo_move_to(cr, cx - 2.5, 63);
  cairo_line_to(cr, cx, 30);
  cairo_line_to(cr, cx + 2.5, 63);
  cairo_close_path(cr);
  fill_vertical(cr, 30, kGround, darker(sky, 0.55), darker(sky, 0.78));
  // Windows lit in columns.
  for (int col = 0; col < 6; ++col)
    for (int row = 0; row < 6; ++row)
      if ((col * 7 + row * 3) % 4 != 0)
        cairo_rectangle(cr, cx - 32 + col * 12, 188 + row * 12, 5, 6);
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 3; ++row)
      if ((col + row) % 3 != 1) cairo_rectangle(cr, cx - 24 + col * 13, 140 + row * 12, 5, 6);
  for (int row = 0; row < 9; ++row) cairo_rectangle(cr, 192 + (row % 2) * 14, 160 + row * 11, 5, 6);
  light(cr, 0.7);
  ground(cr, sky);
}

constexpr double kSandsTowers[] = {236, 286, 336};

// Singapore: the three towers carrying the long sky garden, a grove of steel trees and the bay.
void singapore(cairo_t* cr, Rgb sky) {
  far_skyline(cr, sky, 41);
  // The grove: trunks that open into wide canopies.
  for (auto [x, top, r] : {std::array<double, 3>{38, 178, 22}, {78, 196, 17}, {112, 206, 13}}) {
    cairo_move_to(cr, x - 4, kGround);
    cairo_line_to(cr, x - 2.5, top + 8);
    cairo_line_to(cr, x - r, top);
    cairo_curve_to(cr, x - r * 0.6, top - 8, x + r * 0.6, top - 8, x + r, top);
    cairo_line_to(cr, x + 2.5, top + 8);
    cairo_line_to(cr, x + 4, kGround);
    cairo_close_path(cr);
  }
  landmark_fill(cr, sky, 170);
  // The three towers, each a pair of leaning legs.
  for (double x : kSandsTowers) {
    cairo_move_to(cr, x - 20, kGround);
    cairo_line_to(cr, x - 14, 108);
    cairo_line_to(cr, x + 14, 108);
    cairo_line_to(cr, x + 20, kGround);
    cairo_close_path(cr);
  }
  // The sky garden across their tops, its bow reaching out past the last tower.
  cairo_move_to(cr, 196, 98);
  cairo_line_to(cr, kW + 10, 104);
  cairo_line_to(cr, kW + 10, 112);
  cairo_curve_to(cr, 330, 114, 240, 114, 204, 106);
  cairo_curve_to(cr, 190, 104, 190, 98, 196, 98);
  cairo_close_path(cr);
  landmark_fill(cr, sky, 98);
  // The gap down each tower's middle and its windows.
  for (double x : kSandsTowers) {
    cairo_move_to(cr, x - 1, 116);
    cairo_line_to(cr, x + 1, 116);
    cairo_line_to(cr, x + 2.5, kGround);
    cairo_line_to(cr, x - 2.5, kGround);
    cairo_close_path(cr);
    set(cr, lighter(sky, 0.25), 0.7);
    cairo_fill(cr);
    for (int row = 0; row < 7; ++row) {
      cairo_rectangle(cr, x - 11, 126 + row * 19, 6, 4);
      cairo_rectangle(cr, x + 6, 126 + row * 19, 6, 4);
    }
    light(cr, 0.6);
  }
  water(cr, sky);
}

// Tokyo: the snow-capped mountain behind a five-roofed pagoda.
void tokyo(cairo_t* cr, Rgb sky) {
  // The mountain, far off and pale, its snow reaching down in fingers.
  auto mountain = [&] {
    cairo_move_to(cr, 110, kGround);
    cairo_curve_to(cr, 190, 200, 246, 140, 272, 104);
    cairo_line_to(cr, 312, 104);
    cairo_curve_to(cr, 338, 140, 394, 200, kW + 90, kGround);
    cairo_close_path(cr);
  };
  mountain();
  fill_vertical(cr, 104, kGround, darker(sky, 0.3), darker(sky, 0.45));
  cairo_save(cr);
  mountain();
  cairo_clip(cr);
  cairo_translate(cr, 50, 0);
  cairo_move_to(cr, 180, 100);
  cairo_line_to(cr, 300, 100);
  cairo_line_to(cr, 292, 146);
  const double fingers[][2] = {{280, 136}, {270, 152}, {258, 138}, {246, 158}, {234, 140},
                               {222, 154}, {208, 136}, {196, 148}, {186, 132}};
  for (const auto& f : fingers) cairo_line_to(cr, f[0], f[1]);
  cairo_close_path(cr);
  fill_vertical(cr, 100, 160, white, lighter(sky, 0.55));
  cairo_restore(cr);
  far_skyline(cr, sky, 53);
  // The pagoda: a roof over each storey, wide eaves turned up at their ends, smaller going up.
  const double cx = 84;
  for (int i = 0; i < 5; ++i) {
    const double y = kGround - 26 - i * 30;
    const double half = 44 - i * 6;
    cairo_rectangle(cr, cx - half * 0.62, y, half * 1.24, 28);
    cairo_move_to(cr, cx - half - 10, y - 8);
    cairo_curve_to(cr, cx - half, y - 2, cx - half * 0.5, y - 10, cx, y - 14);
    cairo_curve_to(cr, cx + half * 0.5, y - 10, cx + half, y - 2, cx + half + 10, y - 8);
    cairo_curve_to(cr, cx + half + 2, y + 2, cx + half * 0.6, y + 2, cx, y + 2);
    cairo_curve_to(cr, cx - half * 0.6, y + 2, cx - half - 2, y + 2, cx - half - 10, y - 8);
    cairo_close_path(cr);
  }
  const double top = kGround - 26 - 4 * 30 - 14;
  cairo_rectangle(cr, cx - 2, top - 34, 4, 36);
  for (int r = 0; r < 5; ++r) cairo_rectangle(cr, cx - 5, top - 30 + r * 6, 10, 2.5);
  landmark_fill(cr, sky, top - 34);
  for (int i = 0; i < 5; ++i) {
    const double y = kGround - 26 - i * 30;
    cairo_rectangle(cr, cx - 5, y + 8, 10, 14);
  }
  light(cr, 0.6);
  // Blossom on the branches at the right, soft pink dots.
  const double blossom[][3] = {{312, 226, 16}, {334, 214, 14}, {354, 232, 17}, {292, 240, 12}};
  for (const auto& b : blossom) circle(cr, b[0], b[1], b[2]);
  set(cr, lighter(pink, 0.45), 0.9);
  cairo_fill(cr);
  cairo_move_to(cr, 330, kGround);
  cairo_line_to(cr, 332, 224);
  cairo_move_to(cr, 331, 236);
  cairo_line_to(cr, 312, 228);
  cairo_move_to(cr, 331, 232);
  cairo_line_to(cr, 352, 230);
  set(cr, darker(sky, 0.7));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  ground(cr, sky);
}

// Toronto: the needle of a tower with its pod high up, the domed stadium at its foot, the lake.
void toronto(cairo_t* cr, Rgb sky) {
  far_skyline(cr, sky, 67);
  // Office towers to the left.
  cairo_rectangle(cr, 18, 168, 34, kGround - 168);
  cairo_rectangle(cr, 56, 190, 30, kGround - 190);
  cairo_rectangle(cr, 90, 150, 30, kGround - 150);
  cairo_rectangle(cr, 124, 206, 24, kGround - 206);
  // The stadium's dome.
  cairo_move_to(cr, 150, kGround);
  cairo_curve_to(cr, 158, 206, 256, 206, 264, kGround);
  cairo_close_path(cr);
  landmark_fill(cr, sky, 150);
  for (int i = 1; i < 6; ++i) {
    const double x = 150 + i * 19;
    cairo_move_to(cr, x, kGround);
    cairo_curve_to(cr, x, 232, 207, 214, 207, 214);
  }
  set(cr, lighter(sky, 0.3), 0.35);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The tower: a tapering shaft, the main pod with its ring, the small pod, the antenna.
  const double cx = 304;
  cairo_move_to(cr, cx - 17, kGround);
  cairo_line_to(cr, cx - 6, 118);
  cairo_line_to(cr, cx + 6, 118);
  cairo_line_to(cr, cx + 17, kGround);
  cairo_close_path(cr);
  rounded_rect(cr, cx - 26, 98, 52, 22, 10);
  cairo_rectangle(cr, cx - 4, 60, 8, 40);
  rounded_rect(cr, cx - 9, 58, 18, 10, 4);
  cairo_rectangle(cr, cx - 1.5, 24, 3, 36);
  landmark_fill(cr, sky, 24);
  cairo_rectangle(cr, cx - 24, 107, 48, 3);
  light(cr, 0.9);
  for (auto [x, y0, n] : {std::array<double, 3>{26, 178, 7}, {98, 160, 8}, {62, 198, 5}})
    for (int row = 0; row < static_cast<int>(n); ++row) cairo_rectangle(cr, x, y0 + row * 11, 5, 5);
  light(cr, 0.55);
  water(cr, sky);
}

using Landmark = void (*)(cairo_t*, Rgb);
constexpr std::array<Landmark, 6> kLandmarks = {london, paris, new_york, singapore, tokyo, toronto};

}  // namespace

void city(const Pen& p, int index) {
  cairo_t* cr = p.cr;
  const auto i = static_cast<std::size_t>(index) % kLooks.size();
  const CityLook& look = kLooks[i];
  const double r = std::min(p.w, p.h) * 0.1;
  rounded_rect(cr, 0, 0, p.w, p.h, r);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_scale(cr, p.w / kW, p.h / kH);
  cairo_rectangle(cr, 0, 0, kW, kH);
  fill_vertical(cr, 0, kH, lighter(look.sky, 0.4), look.sky);
  circle(cr, look.sun_x, look.sun_y, 40);
  fill_radial(cr, look.sun_x, look.sun_y, 40, lighter(look.sky, 0.75), lighter(look.sky, 0.5));
  circle(cr, look.sun_x, look.sun_y, 28);
  set(cr, white, 0.85);
  cairo_fill(cr);
  kLandmarks[i](cr, look.sky);
  cairo_restore(cr);
  rounded_rect(cr, 0, 0, p.w, p.h, r);
  set(cr, white);
  cairo_set_line_width(cr, std::min(p.w, p.h) * 0.03);
  cairo_stroke(cr);
}

}  // namespace pawnrise::paint
