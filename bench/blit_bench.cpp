// What one unscaled copy of a picture costs on the software renderer's output, by SDL's blitter
// and by the game's own (desktop/blit.h), for each kind of copy the kept frame makes: opaque,
// opaque with a tint, blended, blended with a tint and a fading alpha. The floor is the
// picture's rows copied onto the output as they are (memcpy): the least work any copy of it does.
// The picture is a soft glow (alpha rising from the edge to the middle, as the yard's glow), 128 x
// 128, on a 540 x 960 output; medians of each copy timed alone.

#ifdef PAWNRISE_HAVE_DESKTOP

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "desktop/blit.h"

namespace pawnrise {
namespace {

namespace blit = desktop::blit;

constexpr int kSide = 128, kWidth = 540, kHeight = 960;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_Blits(benchmark::State& state) {
  struct Kind {
    SDL_BlendMode blend;
    SDL_Color mod;
  };
  const Kind kinds[] = {{SDL_BLENDMODE_NONE, {255, 255, 255, 255}},
                        {SDL_BLENDMODE_NONE, {255, 120, 40, 255}},
                        {SDL_BLENDMODE_BLEND, {255, 255, 255, 255}},
                        {SDL_BLENDMODE_BLEND, {255, 120, 40, 170}}};
  const Kind& kind = kinds[state.range(0)];
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = out ? SDL_CreateSoftwareRenderer(out) : nullptr;
  SDL_Texture* t =
      r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kSide, kSide)
        : nullptr;
  if (!t) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  blit::register_output(r, out);
  std::vector<std::uint32_t> glow(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double d = std::hypot(x - kSide / 2.0, y - kSide / 2.0) / (kSide / 2.0);
      const auto a = static_cast<std::uint32_t>(std::clamp(1 - d, 0.0, 1.0) * 255);
      glow[static_cast<std::size_t>(y) * kSide + x] = a << 24 |
                                                      static_cast<std::uint32_t>(x * 2) << 16 |
                                                      static_cast<std::uint32_t>(y * 2) << 8 | 200;
    }
  SDL_UpdateTexture(t, nullptr, glow.data(), kSide * 4);
  std::fill_n(static_cast<std::uint32_t*>(out->pixels), static_cast<std::size_t>(kWidth) * kHeight,
              0xFF302050u);
  // Each copy on a place of its own: a copy right over pixels another copy just wrote costs more
  // or less than one over pixels left alone, whichever blitter wrote them.
  const SDL_Rect floor_at{380, 700, kSide, kSide}, sdl_at{200, 400, kSide, kSide},
      own_at{20, 100, kSide, kSide};
  const blit::Target target = blit::target_of(r);
  auto sdl_copy = [&](SDL_BlendMode blend, SDL_Color mod, const SDL_Rect& at) {
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    SDL_RenderCopy(r, t, nullptr, &at);
    SDL_RenderFlush(r);
  };
  // The floor: the picture's rows copied as they are (a memcpy a row), what any copy of it at
  // least does.
  void* pixels = nullptr;
  int pitch = 0;
  SDL_LockTexture(t, nullptr, &pixels, &pitch);
  SDL_UnlockTexture(t);
  auto copy_rows = [&] {
    auto* onto = static_cast<unsigned char*>(out->pixels) +
                 static_cast<std::ptrdiff_t>(floor_at.y) * out->pitch + floor_at.x * 4;
    blit::copy({static_cast<const std::uint32_t*>(pixels), pitch},
               {reinterpret_cast<std::uint32_t*>(onto), out->pitch}, kSide, kSide,
               blit::Output::Argb, SDL_BLENDMODE_NONE, {255, 255, 255, 255});
  };
  using Clock = std::chrono::steady_clock;
  auto ns = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::nano>(b - a).count();
  };
  // The last samples, in buffers made beforehand: a buffer growing as it goes would copy
  // itself now and then and push the pictures out of the cache.
  constexpr std::size_t kSamples = 8192;
  std::vector<double> sdl_ns(kSamples), own_ns(kSamples), floor_ns(kSamples);
  std::size_t taken = 0;
  bool own_done = true;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    copy_rows();
    const auto t1 = Clock::now();
    sdl_copy(kind.blend, kind.mod, sdl_at);
    const auto t2 = Clock::now();
    own_done =
        blit::copy_texture(r, target, t, own_at.x, own_at.y, kind.blend, kind.mod) && own_done;
    const auto t3 = Clock::now();
    const std::size_t i = taken++ % kSamples;
    floor_ns[i] = ns(t0, t1);
    sdl_ns[i] = ns(t1, t2);
    own_ns[i] = ns(t2, t3);
  }
  if (!own_done) state.SkipWithError("the game's blitter left this copy to SDL");
  for (auto* v : {&sdl_ns, &own_ns, &floor_ns}) v->resize(std::min(taken, kSamples));
  const double px = kSide * kSide, floor = std::max(median(floor_ns), 1e-9);
  state.counters["sdl_ns_per_px"] = median(sdl_ns) / px;
  state.counters["own_ns_per_px"] = median(own_ns) / px;
  state.counters["opaque_ns_per_px"] = floor / px;
  state.counters["sdl_over_opaque"] = median(sdl_ns) / floor;
  state.counters["own_over_opaque"] = median(own_ns) / floor;
  blit::forget_output(r);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(out);
}
// 0 opaque, 1 opaque tinted, 2 blended, 3 blended tinted and fading.
BENCHMARK(BM_Blits)->DenseRange(0, 3)->ArgName("kind");

}  // namespace
}  // namespace pawnrise

#endif  // PAWNRISE_HAVE_DESKTOP
