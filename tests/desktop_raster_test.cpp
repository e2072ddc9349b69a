#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "desktop/blit.h"
#include "desktop/raster.h"

// The renderer's own triangles must land what SDL's software renderer lands for the same
// SDL_RenderGeometry, every byte of every pixel: each batch is drawn both ways from the same
// texture onto the same pixels and the outputs compared.

namespace pawnrise {
namespace {

namespace blit = desktop::blit;
namespace raster = desktop::raster;

struct Stage {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int tw = 0, th = 0;
  Stage(Uint32 format, int w, int h, int texture_w, int texture_h,
        int access = SDL_TEXTUREACCESS_STREAMING)
      : tw(texture_w), th(texture_h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, tw, th) : nullptr;
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  ~Stage() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  blit::Target target() const {
    return {surface, surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? blit::Output::Argb
                                                                         : blit::Output::Xrgb};
  }
  std::uint32_t* row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
  }
  void put(const std::vector<std::uint32_t>& pixels) const { blit::put_pixels(surface, pixels); }
  std::vector<std::uint32_t> output() const { return blit::pixels_of(surface); }
};

// A batch of triangles as the renderer hands them over.
struct Batch {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  void add(float x, float y, float u, float v, SDL_Color c) {
    indices.push_back(static_cast<int>(vertices.size()));
    vertices.push_back({{x, y}, c, {u, v}});
  }
};

// Random batches of every shape the rasteriser must get right: spread over and past the output,
// tiny, thin and huge, on whole and half pixels, either way round, turned quads (two triangles
// sharing an edge) and fans about a centre; white, tinted or coloured by corner.
class Maker {
 public:
  Maker(unsigned seed, int w, int h)
      : rng_(seed), w_(static_cast<float>(w)), h_(static_cast<float>(h)) {}

  Batch next() {
    Batch b;
    const int shape = pick(6), grid = pick(3);
    const SDL_Color tint = pick(3) == 0 ? SDL_Color{255, 255, 255, 255} : colour();
    const bool per_corner = pick(4) == 0;
    auto c = [&] { return per_corner ? colour() : tint; };
    auto on = [&](float f) {
      return grid == 0 ? std::round(f) : grid == 1 ? std::round(f * 2) / 2 : f;
    };
    auto x = [&] { return on(real(-8, w_ + 8)); };
    auto y = [&] { return on(real(-8, h_ + 8)); };
    auto uv = [&] { return real(0, 1); };
    if (shape <= 1) {
      for (int k = 0, n = 1 + pick(4); k < n; ++k)
        for (int i = 0; i < 3; ++i) b.add(x(), y(), uv(), uv(), c());
    } else if (shape == 2) {
      // Tiny or thin: a corner and two close to it, or a sliver across.
      const float x0 = x(), y0 = y(), d = on(real(0, 3));
      b.add(x0, y0, uv(), uv(), c());
      b.add(x0 + d, pick(2) ? y0 + on(real(-2, 2)) : y(), uv(), uv(), c());
      b.add(pick(2) ? x0 - d : x(), y0 + on(real(-2, 2)), uv(), uv(), c());
    } else if (shape == 3) {
      // Huge: corners far past the output.
      for (int i = 0; i < 3; ++i)
        b.add(on(real(-3 * w_, 4 * w_)), on(real(-3 * h_, 4 * h_)), uv(), uv(), c());
    } else if (shape == 4) {
      // A turned quad, as the renderer draws a picture in the air: corners (0, 1, 2), (0, 2, 3).
      const float cx = x(), cy = y(), turn = real(0, 6.3f), side = real(1, w_ / 2);
      const float dx = std::cos(turn) * side, dy = std::sin(turn) * side * real(0.3f, 1.5f);
      const float corner[4][4] = {{-1, 1, 0, 1}, {1, 1, 1, 1}, {1, -1, 1, 0}, {-1, -1, 0, 0}};
      const SDL_Color k = c();
      for (int i : {0, 1, 2, 0, 2, 3}) {
        const float* q = corner[i];
        b.add(on(cx + q[0] * dx - q[1] * dy), on(cy + q[0] * dy + q[1] * dx), q[2], q[3], k);
      }
    } else {
      // A fan about a centre, as a ring's timer is drawn, with its texture mapped alike.
      const float cx = x(), cy = y(), r = real(2, w_);
      const int n = 1 + pick(8);
      float a0 = real(0, 1);
      for (int k = 0; k < n; ++k) {
        const float a1 = a0 + real(0.05f, 1.2f);
        b.add(cx, cy, 0.5f, 0.5f, tint);
        b.add(on(cx + r * std::sin(a0)), on(cy - r * std::cos(a0)), 0.5f + 0.5f * std::sin(a0),
              0.5f - 0.5f * std::cos(a0), tint);
        b.add(on(cx + r * std::sin(a1)), on(cy - r * std::cos(a1)), 0.5f + 0.5f * std::sin(a1),
              0.5f - 0.5f * std::cos(a1), tint);
        a0 = a1;
      }
    }
    if (pick(2)) {
      // The other way round.
      for (std::size_t i = 0; i + 2 < b.indices.size(); i += 3)
        std::swap(b.indices[i], b.indices[i + 1]);
    }
    return b;
  }

  std::uint32_t bits() { return static_cast<std::uint32_t>(rng_()); }
  int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  SDL_Color colour() {
    const std::uint32_t v = bits();
    return {static_cast<Uint8>(v), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v >> 16),
            static_cast<Uint8>(pick(3) == 0 ? 255 : v >> 24)};
  }

 private:
  std::mt19937 rng_;
  float w_, h_;
};

// Pixels of every alpha, clear and opaque among them.
std::vector<std::uint32_t> noise(Maker& m, std::size_t n) {
  std::vector<std::uint32_t> p(n);
  for (std::uint32_t& v : p) {
    v = m.bits();
    if (m.pick(4) == 0) v &= 0x00FFFFFFu;
    if (m.pick(4) == 0) v |= 0xFF000000u;
  }
  return p;
}

struct Size {
  int w, h, tw, th;
};

TEST(OwnTriangles, LandWhatSdlLandsForRandomAndAdversarialBatches) {
  const Size sizes[] = {{24, 20, 7, 5}, {64, 48, 13, 11}, {97, 61, 1, 1}, {160, 120, 256, 64}};
  for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (const Size& size : sizes) {
      Stage sdl(format, size.w, size.h, size.tw, size.th);
      Stage own(format, size.w, size.h, size.tw, size.th);
      ASSERT_TRUE(sdl.texture && own.texture) << SDL_GetError();
      Maker m(static_cast<unsigned>(format + size.w), size.w, size.h);
      int drawn = 0, wrong = 0;
      constexpr int kBatches = 800;
      for (int round = 0; round < kBatches; ++round) {
        const std::vector<std::uint32_t> picture =
            noise(m, static_cast<std::size_t>(size.tw) * size.th);
        const std::vector<std::uint32_t> under =
            noise(m, static_cast<std::size_t>(size.w) * size.h);
        ASSERT_EQ(SDL_UpdateTexture(sdl.texture, nullptr, picture.data(), size.tw * 4), 0);
        ASSERT_EQ(SDL_UpdateTexture(own.texture, nullptr, picture.data(), size.tw * 4), 0);
        const SDL_Rect clip{m.pick(size.w), m.pick(size.h), m.pick(size.w), m.pick(size.h)};
        const bool clipped = m.pick(3) == 0;
        for (const Stage* s : {&sdl, &own})
          SDL_RenderSetClipRect(s->renderer, clipped ? &clip : nullptr);
        sdl.put(under);
        own.put(under);
        const Batch b = m.next();
        const int nv = static_cast<int>(b.vertices.size()), ni = static_cast<int>(b.indices.size());
        ASSERT_EQ(SDL_RenderGeometry(sdl.renderer, sdl.texture, b.vertices.data(), nv,
                                     b.indices.data(), ni),
                  0);
        SDL_RenderFlush(sdl.renderer);
        if (!raster::geometry(own.renderer, own.target(), own.texture, b.vertices.data(), nv,
                              b.indices.data(), ni))
          continue;
        ++drawn;
        if (own.output() != sdl.output() && ++wrong <= 3) {
          ADD_FAILURE() << "batch " << round << " of " << size.w << " x " << size.h
                        << " differs; first corner " << b.vertices[0].position.x << ", "
                        << b.vertices[0].position.y;
        }
      }
      EXPECT_EQ(wrong, 0);
      // What is left to SDL is the rare batch: corners on the texture's far edge, rectangles.
      EXPECT_GT(drawn, kBatches * 8 / 10) << size.w << " x " << size.h;
    }
}

TEST(OwnTriangles, LeaveToSdlWhatTheyCannotDrawAsItDoes) {
  const SDL_Color white{255, 255, 255, 255};
  struct Refusal {
    const char* what;
    Batch batch;
    int access;
    SDL_BlendMode blend;
  };
  Batch upright, turned, edge_texel, far_corner;
  // Two triangles making an upright rectangle: SDL copies the rectangle instead.
  for (int i : {0, 1, 2, 0, 2, 3}) {
    const float corner[4][2] = {{2, 2}, {20, 2}, {20, 14}, {2, 14}};
    upright.add(corner[i][0], corner[i][1], i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f,
                white);
  }
  // The same turned a little is drawn here.
  for (int i : {0, 1, 2, 0, 2, 3}) {
    const float corner[4][2] = {{3, 2}, {20, 3}, {19, 14}, {2, 13}};
    turned.add(corner[i][0], corner[i][1], i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f,
               white);
  }
  // Every corner on the texture's far edge: SDL would read past it.
  for (int i = 0; i < 3; ++i) edge_texel.add(2.0f + 9 * i, 3.0f + 5 * (i % 2), 1, 0.5f, white);
  // A corner beyond the arithmetic SDL holds.
  far_corner.add(1, 1, 0, 0, white);
  far_corner.add(30000, 5, 1, 0, white);
  far_corner.add(4, 20, 0, 1, white);
  const Refusal refusals[] = {
      {"upright rectangle", upright, SDL_TEXTUREACCESS_STREAMING, SDL_BLENDMODE_BLEND},
      {"far edge texels", edge_texel, SDL_TEXTUREACCESS_STREAMING, SDL_BLENDMODE_BLEND},
      {"far corner", far_corner, SDL_TEXTUREACCESS_STREAMING, SDL_BLENDMODE_BLEND},
      {"texture without its pixels", turned, SDL_TEXTUREACCESS_TARGET, SDL_BLENDMODE_BLEND},
      {"another blend", turned, SDL_TEXTUREACCESS_STREAMING, SDL_BLENDMODE_ADD},
  };
  for (const Refusal& r : refusals) {
    Stage s(SDL_PIXELFORMAT_ARGB8888, 32, 24, 8, 8, r.access);
    ASSERT_TRUE(s.texture) << SDL_GetError();
    SDL_SetTextureBlendMode(s.texture, r.blend);
    s.put(std::vector<std::uint32_t>(32 * 24, 0x12345678u));
    EXPECT_FALSE(raster::geometry(s.renderer, s.target(), s.texture, r.batch.vertices.data(),
                                  static_cast<int>(r.batch.vertices.size()), r.batch.indices.data(),
                                  static_cast<int>(r.batch.indices.size())))
        << r.what;
    EXPECT_EQ(s.output(), std::vector<std::uint32_t>(32 * 24, 0x12345678u)) << r.what;
  }
  Stage s(SDL_PIXELFORMAT_ARGB8888, 32, 24, 8, 8);
  SDL_UpdateTexture(s.texture, nullptr, std::vector<std::uint32_t>(64, 0xFF00FF00u).data(), 32);
  EXPECT_TRUE(raster::geometry(s.renderer, s.target(), s.texture, turned.vertices.data(),
                               static_cast<int>(turned.vertices.size()), turned.indices.data(),
                               static_cast<int>(turned.indices.size())));
  EXPECT_EQ(s.row(8)[10], 0xFF00FF00u);
}

TEST(OwnTriangles, AgreeWithThisSdlAtStart) {
  EXPECT_TRUE(raster::agrees_with_sdl());
}

}  // namespace
}  // namespace pawnrise

#endif
