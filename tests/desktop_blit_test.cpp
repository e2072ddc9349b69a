#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "desktop/blit.h"

// The renderer's own copies must land what SDL's software renderer lands for the same copy,
// every byte of every pixel: each is done here both ways, from the same pixels onto the same
// pixels, and the outputs compared.

namespace pawnrise {
namespace {

namespace blit = desktop::blit;

constexpr int kSide = 256;

// A picture and the output of a software renderer drawing on a surface of `format`.
struct Stage {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Stage(Uint32 format, int w, int h, int tw, int th) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, tw, th)
                       : nullptr;
    if (renderer) blit::register_output(renderer, surface);
  }
  ~Stage() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) {
      blit::forget_output(renderer);
      SDL_DestroyRenderer(renderer);
    }
    if (surface) SDL_FreeSurface(surface);
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  std::uint32_t* row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
  }
  void fill_texture(const std::vector<std::uint32_t>& pixels, int w) const {
    void* p = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(texture, nullptr, &p, &pitch), 0) << SDL_GetError();
    for (std::size_t y = 0; y * w < pixels.size(); ++y)
      std::memcpy(static_cast<unsigned char*>(p) + y * pitch, &pixels[y * w], w * 4u);
    SDL_UnlockTexture(texture);
  }
  void fill_output(const std::vector<std::uint32_t>& pixels) const {
    blit::put_pixels(surface, pixels);
  }
  std::vector<std::uint32_t> output() const { return blit::pixels_of(surface); }
  void sdl_copy(SDL_BlendMode blend, SDL_Color mod, const SDL_Rect& at) const {
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_RenderFlush(renderer);
  }
};

std::uint32_t mixed(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  return x ^ (x >> 16);
}

// Every alpha (rows) against every value of a channel (columns), each channel of a pixel a
// different value, the three turned between rounds; outputs of extremes, then of noise.
std::vector<std::uint32_t> sources(int round) {
  std::vector<std::uint32_t> s(kSide * kSide);
  for (std::uint32_t a = 0; a < kSide; ++a)
    for (std::uint32_t v = 0; v < kSide; ++v) {
      const std::uint32_t c[3] = {v, (v * 7 + 31 * round) & 255, (255 - v + 77 * round) & 255};
      s[a * kSide + v] =
          a << 24 | c[round % 3] << 16 | c[(round + 1) % 3] << 8 | c[(round + 2) % 3];
    }
  return s;
}
std::vector<std::uint32_t> outputs(int round, int w, int h) {
  std::vector<std::uint32_t> d(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < d.size(); ++i)
    d[i] = round == 0   ? 0u
           : round == 1 ? 0xFFFFFFFFu
           : round == 2 ? 0x00FFFFFFu
                        : mixed(static_cast<std::uint32_t>(i) * 2654435761u + round);
  return d;
}

struct Case {
  Uint32 format;
  SDL_BlendMode blend;
};
const Case kCases[] = {{SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_NONE},
                       {SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND},
                       {SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_NONE},
                       {SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_BLEND}};
// Plain; alpha alone; colour alone (one channel is enough to leave the plain path); both; the
// extremes of each.
const SDL_Color kMods[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 255, 0},
                           {255, 255, 254, 255}, {200, 100, 50, 255},  {200, 100, 50, 128},
                           {0, 255, 17, 1},      {1, 2, 254, 254},     {0, 0, 0, 0},
                           {128, 128, 128, 77}};

TEST(OwnBlits, LandWhatSdlLandsForEveryPictureAndOutputPixelAndModulation) {
  for (const Case& c : kCases)
    for (const SDL_Color& mod : kMods) {
      Stage sdl(c.format, kSide, kSide, kSide, kSide), own(c.format, kSide, kSide, kSide, kSide);
      ASSERT_TRUE(sdl.texture && own.surface) << SDL_GetError();
      const blit::Output format =
          c.format == SDL_PIXELFORMAT_ARGB8888 ? blit::Output::Argb : blit::Output::Xrgb;
      long wrong = 0;
      for (int round = 0; round < 8; ++round) {
        const std::vector<std::uint32_t> s = sources(round), d = outputs(round, kSide, kSide);
        sdl.fill_texture(s, kSide);
        sdl.fill_output(d);
        own.fill_output(d);
        sdl.sdl_copy(c.blend, mod, {0, 0, kSide, kSide});
        blit::copy({s.data(), kSide * 4}, {own.row(0), own.surface->pitch}, kSide, kSide, format,
                   c.blend, mod);
        const std::vector<std::uint32_t> want = sdl.output(), got = own.output();
        for (std::size_t i = 0; i < want.size(); ++i)
          if (got[i] != want[i] && ++wrong <= 3)
            ADD_FAILURE() << SDL_GetPixelFormatName(c.format) << " blend " << c.blend << " mod "
                          << int(mod.r) << "," << int(mod.g) << "," << int(mod.b) << ","
                          << int(mod.a) << ": picture " << std::hex << s[i] << " on " << d[i]
                          << " lands " << got[i] << ", SDL's " << want[i];
      }
      EXPECT_EQ(wrong, 0);
    }
  // And the game's own check at start, on a small picture, finds them the same.
  EXPECT_TRUE(blit::agrees_with_sdl());
}

// Where a copy lands and what of it: the clip a renderer draws under, an output's edges, and a
// picture smaller than the output, anywhere on it or past it.
TEST(OwnBlits, CutACopyWhereSdlCutsIt) {
  constexpr int kW = 40, kH = 30, kTw = 13, kTh = 9;
  struct Placement {
    int x, y;
    bool clipped;
    SDL_Rect clip;
  };
  const Placement kPlacements[] = {
      {5, 7, false, {}},
      {-6, -4, false, {}},
      {kW - 5, kH - 3, false, {}},
      {-kTw, 3, false, {}},
      {kW, kH, false, {}},
      {3, 2, true, {6, 4, 5, 3}},
      {3, 2, true, {-10, -10, 17, 14}},
      {3, 2, true, {30, 20, 50, 50}},
      {3, 2, true, {50, 50, 5, 5}},
      {3, 2, true, {8, 5, 0, 4}},  // an empty clip: SDL then draws unclipped
      {-2, 25, true, {0, 20, 8, 20}}};
  std::vector<std::uint32_t> picture(kTw * kTh);
  for (std::size_t i = 0; i < picture.size(); ++i)
    picture[i] = mixed(static_cast<std::uint32_t>(i));
  for (const Case& c : kCases)
    for (const Placement& p : kPlacements) {
      Stage sdl(c.format, kW, kH, kTw, kTh), own(c.format, kW, kH, kTw, kTh);
      ASSERT_TRUE(sdl.texture && own.texture) << SDL_GetError();
      const std::vector<std::uint32_t> d = outputs(5, kW, kH);
      for (Stage* st : {&sdl, &own}) {
        st->fill_texture(picture, kTw);
        st->fill_output(d);
        SDL_RenderSetClipRect(st->renderer, p.clipped ? &p.clip : nullptr);
      }
      // Modulated, as ours always does those copies.
      const SDL_Color mod{255, 200, 255, 255};
      sdl.sdl_copy(c.blend, mod, {p.x, p.y, kTw, kTh});
      ASSERT_TRUE(blit::copy_texture(own.renderer, blit::target_of(own.renderer), own.texture, p.x,
                                     p.y, c.blend, mod));
      EXPECT_EQ(own.output(), sdl.output())
          << SDL_GetPixelFormatName(c.format) << " blend " << c.blend << " at " << p.x << "," << p.y
          << (p.clipped ? " clipped" : "");
    }
}

// A viewport smaller than the output (a window grown before SDL has heard of it) cuts as a clip.
TEST(OwnBlits, KeepWithinAViewportSmallerThanTheOutput) {
  constexpr int kW = 40, kH = 30, kTw = 13, kTh = 9;
  std::vector<std::uint32_t> picture(kTw * kTh);
  for (std::size_t i = 0; i < picture.size(); ++i)
    picture[i] = mixed(static_cast<std::uint32_t>(i) + 7);
  const SDL_Rect view{0, 0, 30, 20}, clip{10, 12, 25, 15};
  for (const bool clipped : {false, true})
    for (const SDL_Point at : {SDL_Point{22, 5}, SDL_Point{25, 15}, SDL_Point{-4, 16}}) {
      Stage sdl(SDL_PIXELFORMAT_ARGB8888, kW, kH, kTw, kTh),
          own(SDL_PIXELFORMAT_ARGB8888, kW, kH, kTw, kTh);
      ASSERT_TRUE(sdl.texture && own.texture) << SDL_GetError();
      const std::vector<std::uint32_t> d = outputs(6, kW, kH);
      for (Stage* st : {&sdl, &own}) {
        st->fill_texture(picture, kTw);
        st->fill_output(d);
        SDL_RenderSetViewport(st->renderer, &view);
        SDL_RenderSetClipRect(st->renderer, clipped ? &clip : nullptr);
      }
      const SDL_Color mod{255, 255, 255, 200};
      sdl.sdl_copy(SDL_BLENDMODE_BLEND, mod, {at.x, at.y, kTw, kTh});
      const blit::Target target = blit::target_of(own.renderer);
      ASSERT_TRUE(target);
      ASSERT_TRUE(blit::copy_texture(own.renderer, target, own.texture, at.x, at.y,
                                     SDL_BLENDMODE_BLEND, mod));
      EXPECT_EQ(own.output(), sdl.output())
          << "at " << at.x << "," << at.y << (clipped ? " clipped" : "");
    }
}

TEST(OwnBlits, LeaveToSdlWhatTheyDoNotDo) {
  Stage st(SDL_PIXELFORMAT_ARGB8888, 16, 16, 4, 4);
  ASSERT_TRUE(st.texture) << SDL_GetError();
  const blit::Target target = blit::target_of(st.renderer);
  ASSERT_TRUE(target);
  const SDL_Color mod{255, 255, 255, 255};
  // A texture that does not lend its pixels, another blend mode.
  SDL_Texture* fixed =
      SDL_CreateTexture(st.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
  ASSERT_NE(fixed, nullptr);
  EXPECT_FALSE(blit::copy_texture(st.renderer, target, fixed, 0, 0, SDL_BLENDMODE_BLEND, mod));
  SDL_DestroyTexture(fixed);
  EXPECT_FALSE(blit::copy_texture(st.renderer, target, st.texture, 0, 0, SDL_BLENDMODE_ADD, mod));
  // An output that places or scales what it draws, or draws into a texture.
  SDL_RenderSetScale(st.renderer, 2, 2);
  EXPECT_FALSE(blit::target_of(st.renderer));
  SDL_RenderSetScale(st.renderer, 1, 1);
  const SDL_Rect view{2, 2, 10, 10};
  SDL_RenderSetViewport(st.renderer, &view);
  EXPECT_FALSE(blit::target_of(st.renderer));
  SDL_RenderSetViewport(st.renderer, nullptr);
  SDL_Texture* into =
      SDL_CreateTexture(st.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
  ASSERT_NE(into, nullptr);
  SDL_SetRenderTarget(st.renderer, into);
  EXPECT_FALSE(blit::target_of(st.renderer));
  SDL_SetRenderTarget(st.renderer, nullptr);
  SDL_DestroyTexture(into);
  EXPECT_TRUE(blit::target_of(st.renderer));
  // An output of another format.
  Stage other(SDL_PIXELFORMAT_ABGR8888, 16, 16, 4, 4);
  EXPECT_FALSE(blit::target_of(other.renderer));
}

}  // namespace
}  // namespace pawnrise

#endif  // PAWNRISE_HAVE_DESKTOP
