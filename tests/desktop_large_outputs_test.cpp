#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "desktop/headless.h"
#include "desktop/renderer.h"
#include "desktop/triangles.h"
#include "platform/app.h"

// Rotated and partly filled pictures are drawn as textured triangles. SDL's software renderer
// overflows its fixed-point arithmetic on large ones (the splash's turning ring in a 4K window)
// and on corners far off the output, and then reads outside the texture. The renderer hands it
// triangles cut to the clip and split small enough.

namespace pawnrise {
namespace {

using desktop::SafeTriangles;

SDL_Vertex at(float x, float y, float u, float v) {
  return {{x, y}, {255, 255, 255, 255}, {u, v}};
}

// A picture of side `side` pixels turned by `degrees` about (cx, cy), as the renderer lays out
// a rotated quad: its corners with the texture's corners, two triangles.
struct Quad {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices{0, 1, 2, 0, 2, 3};
};
Quad turned(float cx, float cy, float side, float degrees) {
  const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r), h = side / 2;
  Quad q;
  const float corners[4][4] = {{-h, -h, 0, 0}, {h, -h, 1, 0}, {h, h, 1, 1}, {-h, h, 0, 1}};
  for (const auto& k : corners)
    q.vertices.push_back(at(cx + k[0] * c - k[1] * s, cy + k[0] * s + k[1] * c, k[2], k[3]));
  return q;
}

// The texture coordinate the affine map of triangle (a, b, c) gives at (x, y).
SDL_FPoint uv_at(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float x, float y) {
  const double d = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                   (b.position.y - a.position.y) * (c.position.x - a.position.x);
  const double wb = ((x - a.position.x) * (c.position.y - a.position.y) -
                     (y - a.position.y) * (c.position.x - a.position.x)) /
                    d;
  const double wc = ((b.position.x - a.position.x) * (y - a.position.y) -
                     (b.position.y - a.position.y) * (x - a.position.x)) /
                    d;
  const double wa = 1 - wb - wc;
  return {static_cast<float>(wa * a.tex_coord.x + wb * b.tex_coord.x + wc * c.tex_coord.x),
          static_cast<float>(wa * a.tex_coord.y + wb * b.tex_coord.y + wc * c.tex_coord.y)};
}

TEST(DesktopLargeOutputs, TrianglesComeOutWithinTheArithmeticAndShowTheSamePicture) {
  const float far = 1e6f, nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Quad quad;
    SDL_Rect clip;
    int texture;
    // The doubled area the triangles that come out cover; negative: that of the quad itself.
    double covered;
  } cases[] = {
      {"a small turned picture stays as it is",
       turned(270, 480, 120, 30),
       {0, 0, 540, 960},
       128,
       -1},
      {"the splash's ring in a 4000 x 4000 window",
       turned(2000, 2520, 875, 37),
       {875, 0, 2250, 4000},
       875,
       -1},
      {"a 4K portrait screen's ring", turned(1080, 2440, 840, 200), {0, 0, 2160, 3840}, 840, -1},
      {"a plain rectangle turned across a large window",
       turned(2000, 2000, 3000, 10),
       {0, 0, 4000, 4000},
       1,
       -1},
      {"a corner a million pixels away is cut at the clip",
       turned(far, 300, 2 * far, 0),
       {0, 0, 600, 600},
       64,
       2.0 * (600 + SafeTriangles::kClipMargin) * (600 + 2 * SafeTriangles::kClipMargin)},
      {"wholly outside the clip", turned(-500, 300, 200, 45), {0, 0, 600, 600}, 64, 0},
      {"no area", turned(300, 300, 0, 45), {0, 0, 600, 600}, 64, 0},
      {"a corner not a number", turned(nan, 300, 100, 45), {0, 0, 600, 600}, 64, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SafeTriangles safe;
    std::vector<SDL_Vertex> out;
    std::vector<int> indices;
    safe.append(k.quad.vertices, k.quad.indices, k.clip, k.texture, k.texture, out, indices);
    ASSERT_EQ(indices.size() % 3, 0u);
    const double side = std::max(k.texture, 255);
    const auto& v = k.quad.vertices;
    double covered = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
      const SDL_Vertex &a = out[indices[i]], &b = out[indices[i + 1]], &c = out[indices[i + 2]];
      const double area = desktop::doubled_area(a, b, c);
      EXPECT_LE(area * side, SafeTriangles::kMostAreaTimesSide);
      covered += area;
      for (const SDL_Vertex* p : {&a, &b, &c}) {
        EXPECT_GE(p->position.x, k.clip.x - SafeTriangles::kClipMargin - 0.01f);
        EXPECT_LE(p->position.x, k.clip.x + k.clip.w + SafeTriangles::kClipMargin + 0.01f);
        // Every corner carries the texture coordinate the quad had at that place.
        const SDL_FPoint want = uv_at(v[0], v[1], v[3], p->position.x, p->position.y);
        EXPECT_NEAR(p->tex_coord.x, want.x, 1e-3) << p->position.x << "," << p->position.y;
        EXPECT_NEAR(p->tex_coord.y, want.y, 1e-3) << p->position.x << "," << p->position.y;
      }
    }
    const double expected = k.covered >= 0 ? k.covered
                                           : desktop::doubled_area(v[0], v[1], v[2]) +
                                                 desktop::doubled_area(v[0], v[2], v[3]);
    EXPECT_NEAR(covered, expected, expected * 1e-4 + 1e-3);
    if (std::string(k.what).find("stays") != std::string::npos) {
      ASSERT_EQ(out.size(), 6u);
      EXPECT_EQ(out[2].position.x, v[2].position.x);
    }
  }
}

// Through SDL's own software renderer: a turned picture large enough to overflow it, drawn from
// the triangles that come out. Uncut, this one read far outside its texture.
TEST(DesktopLargeOutputs, TheSoftwareRendererDrawsALargeTurnedPictureWithinItsTexture) {
  std::string error;
  auto window = desktop::HeadlessWindow::open(2000, 2000, error);
  ASSERT_TRUE(window) << error;
  SDL_Renderer* r = window->renderer();
  constexpr int kSide = 875;
  SDL_Texture* t =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
  ASSERT_NE(t, nullptr);
  // Left half red, right half blue, so a wrong texture coordinate shows as a wrong colour.
  std::vector<Uint32> pixels(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) pixels[y * kSide + x] = x < kSide / 2 ? 0xffff0000 : 0xff0000ff;
  SDL_UpdateTexture(t, nullptr, pixels.data(), kSide * 4);
  SDL_SetRenderDrawColor(r, 0, 255, 0, 255);
  SDL_RenderClear(r);
  const Quad q = turned(1000, 1000, kSide, 90);
  SafeTriangles safe;
  std::vector<SDL_Vertex> out;
  std::vector<int> indices;
  safe.append(q.vertices, q.indices, {0, 0, 2000, 2000}, kSide, kSide, out, indices);
  ASSERT_EQ(SDL_RenderGeometry(r, t, out.data(), static_cast<int>(out.size()), indices.data(),
                               static_cast<int>(indices.size())),
            0);
  const Picture p = window->read_pixels();
  auto rgb = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 4;
    return std::array<int, 3>{p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
  };
  // Turned a quarter: the texture's left half lies above the centre, its right half below.
  EXPECT_EQ(rgb(1000, 700), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(rgb(1000, 1300), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(rgb(300, 300), (std::array<int, 3>{0, 255, 0}));
  SDL_DestroyTexture(t);
}

// The game's own frame: the splash with its turning ring and dice, in windows from a 4K
// portrait screen down to a sliver, kept layer and all. The 4K frame is the phone-sized one at
// twice the pixels.
TEST(DesktopLargeOutputs, TheTurningSplashDrawsTheSamePictureInLargeAndOddWindows) {
  App app;
  ASSERT_TRUE(app.load_screen_now("Splash"));
  app.run_for(0.5, 60);
  std::string error;
  auto small = desktop::HeadlessWindow::open(1080, 1920, error);
  auto large = desktop::HeadlessWindow::open(2160, 3840, error);
  ASSERT_TRUE(small && large) << error;
  desktop::Renderer draw_small(small->renderer()), draw_large(large->renderer());
  for (const auto& [w, h] : {std::pair{4000, 4000}, {1, 1}, {600, 10}, {958, 440}, {2, 3000}}) {
    auto odd = desktop::HeadlessWindow::open(w, h, error);
    ASSERT_TRUE(odd) << error;
    desktop::Renderer draw_odd(odd->renderer());
    for (int i = 0; i < 3; ++i) {
      app.frame(1.0 / 60);
      draw_odd.draw(app);
      EXPECT_EQ(odd->read_pixels().width, w);
    }
  }
  for (int step = 0; step < 4; ++step) {
    app.frame(0.07);
    draw_small.draw(app);
    draw_large.draw(app);
    const Picture a = small->read_pixels(), b = large->read_pixels();
    int alike = 0, total = 0;
    for (int y = 0; y < a.height; y += 7)
      for (int x = 0; x < a.width; x += 7) {
        const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
        const std::size_t j = (static_cast<std::size_t>(2 * y) * b.width + 2 * x) * 4;
        int diff = 0;
        for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(a.rgba[i + c] - b.rgba[j + c]));
        alike += diff <= 48;
        ++total;
      }
    EXPECT_GE(alike, total * 97 / 100) << "step " << step;
  }
}

}  // namespace
}  // namespace pawnrise

#endif
