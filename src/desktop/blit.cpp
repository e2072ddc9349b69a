/*
 * Draws 32-bit pictures straight into the pixels a software renderer writes to, in place of SDL's
 * own copies. target_of finds the surface, in the registered list or from the window, and refuses
 * it unless agrees_with_sdl has matched these loops against SDL's on a scratch output.
 * copy_texture takes that target, cuts the picture to what shows, flushes SDL's queue and hands
 * the rest to copy, which picks a row loop by blend, modulation and format. An empty Target, or
 * false from copy_texture, leaves the drawing to SDL.
 */
#include "desktop/blit.h"

#include <cstring>
#include <utility>
#include <vector>

namespace pawnrise::desktop::blit {

// The loops over a row. Not file-local: the processor's builds of one function would read, to
// the unity build's check for clashing file-local names, as one name in several files.
namespace rows {

// x / 255 for any x up to 255 * 255 (the product of two channels), without a division.
static inline std::uint32_t div255(std::uint32_t x) {
  // Rounds down like the division: 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and 65025 gives
  // (65025 + 1 + 254) >> 8 = 255.
  return (x + 1 + (x >> 8)) >> 8;
}

// The loops are built a second time for processors with AVX2, where one instruction multiplies
// eight channels; the loader picks the build the processor runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__)
#define PAWNRISE_BLIT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PAWNRISE_BLIT_CLONES
#endif

// SDL's copy without blending from ARGB8888 to RGB888 drops the alpha byte.
PAWNRISE_BLIT_CLONES
void copy_row_xrgb(const std::uint32_t* __restrict s, std::uint32_t* __restrict d, int n) {
  for (int i = 0; i < n; ++i) d[i] = s[i] & 0x00FFFFFFu;
}

// SDL's generic blitter without blending: each channel times its modulation, over 255.
PAWNRISE_BLIT_CLONES
void copy_modulated_row(const std::uint32_t* __restrict s, std::uint32_t* __restrict d, int n,
                        std::uint32_t mr, std::uint32_t mg, std::uint32_t mb, std::uint32_t ma,
                        std::uint32_t keep) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t p = s[i];
    const std::uint32_t a = div255((p >> 24) * ma);
    const std::uint32_t r = div255(((p >> 16) & 0xFF) * mr);
    const std::uint32_t g = div255(((p >> 8) & 0xFF) * mg);
    const std::uint32_t b = div255((p & 0xFF) * mb);
    // `keep` clears the top byte for an output without alpha and changes nothing for ARGB.
    d[i] = (((a << 24) | (r << 16) | (g << 8) | b) & keep);
  }
}

// SDL's plain per-pixel-alpha blend, its fast path: a clear pixel leaves the output, an opaque
// one replaces it whole, and between each channel (alpha too, its own as 255) is the source's
// share and the output's, each rounded down by a shift.
PAWNRISE_BLIT_CLONES
void blend_row(const std::uint32_t* __restrict s, std::uint32_t* __restrict d, int n) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t p = s[i], q = d[i];
    const std::uint32_t a = p >> 24, ia = 255 - a;
    // The two shares are shifted apart, not summed first, since that decides the rounding. For
    // alpha the gap shows: a = 128 over an opaque output gives 127 + 126 = 253, where one shift of
    // the sum would give 254.
    const std::uint32_t r = ((((p >> 16) & 0xFF) * a) >> 8) + ((((q >> 16) & 0xFF) * ia) >> 8);
    const std::uint32_t g = ((((p >> 8) & 0xFF) * a) >> 8) + ((((q >> 8) & 0xFF) * ia) >> 8);
    const std::uint32_t b = (((p & 0xFF) * a) >> 8) + (((q & 0xFF) * ia) >> 8);
    const std::uint32_t o = ((a * 255) >> 8) + (((q >> 24) * ia) >> 8);
    const std::uint32_t mixed = (o << 24) | (r << 16) | (g << 8) | b;
    // The two ends need their own case because the shifts lose one there: at a = 0 an output
    // channel of 200 would become (200 * 255) >> 8 = 199. Choosing among finished values, with no
    // early exit, keeps the loop fit for vectorising. An opaque pixel brings its alpha byte along,
    // even onto an RGB888 output.
    d[i] = a == 0 ? q : a == 255 ? p : mixed;
  }
}

// SDL's generic blend with colour and alpha modulation: the source modulated, multiplied by its
// alpha, then the output's share added, every step divided by 255.
PAWNRISE_BLIT_CLONES
void blend_modulated_row(const std::uint32_t* __restrict s, std::uint32_t* __restrict d, int n,
                         std::uint32_t mr, std::uint32_t mg, std::uint32_t mb, std::uint32_t ma,
                         std::uint32_t keep) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t p = s[i], q = d[i];
    // The output's share follows the modulated alpha, not the picture's own: alpha 255 under `ma`
    // 128 gives a = 128 and ia = 127.
    const std::uint32_t a = div255((p >> 24) * ma), ia = 255 - a;
    const std::uint32_t sr = div255(div255(((p >> 16) & 0xFF) * mr) * a);
    const std::uint32_t sg = div255(div255(((p >> 8) & 0xFF) * mg) * a);
    const std::uint32_t sb = div255(div255((p & 0xFF) * mb) * a);
    // The source's part is at most `a` and the output's at most `ia`, so the sum stays within 255
    // and can't carry into the next channel. With a = 128, a source channel of 200 modulated by
    // 100 becomes 78, then 39; an output of 100 adds 49, giving 88.
    const std::uint32_t r = sr + div255(((q >> 16) & 0xFF) * ia);
    const std::uint32_t g = sg + div255(((q >> 8) & 0xFF) * ia);
    const std::uint32_t b = sb + div255((q & 0xFF) * ia);
    const std::uint32_t o = a + div255((q >> 24) * ia);
    d[i] = (((o << 24) | (r << 16) | (g << 8) | b) & keep);
  }
}

}  // namespace rows

namespace {

// Whether the loops run in AVX2: without it, SDL's plain blend (in MMX) is as fast as ours.
bool wide() {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__)
  // Asked once and remembered. The condition above must stay the one that guards
  // PAWNRISE_BLIT_CLONES, or this would answer for a build of the loops that does not exist.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
#else
  // Without the second build there is nothing to ask, so the plain blend is not turned away here.
  return true;
#endif
}

// Steps through both rectangles by bytes, since a pitch counts bytes and may include padding after
// the row's last pixel.
template <class Row>
void each_row(SourcePixels src, Pixels dst, int h, Row row) {
  const auto* s = reinterpret_cast<const unsigned char*>(src.first);
  auto* d = reinterpret_cast<unsigned char*>(dst.first);
  for (int y = 0; y < h; ++y, s += src.pitch, d += dst.pitch)
    row(reinterpret_cast<const std::uint32_t*>(s), reinterpret_cast<std::uint32_t*>(d));
}

}  // namespace

// Does no cutting: the w x h rectangle must lie within both buffers, and they must not overlap, as
// the row loops take restrict pointers.
void copy(SourcePixels src, Pixels dst, int w, int h, Output out, SDL_BlendMode blend,
          SDL_Color mod) {
  // A negative width would otherwise turn into a huge byte count in the memcpy below.
  if (w <= 0 || h <= 0) return;
  // SDL modulates only when asked to: a colour of white and an alpha of 255 take its plain paths.
  const bool modulated = (mod.r & mod.g & mod.b) != 255 || mod.a != 255;
  const std::uint32_t keep = out == Output::Argb ? 0xFFFFFFFFu : 0x00FFFFFFu;
  const std::uint32_t mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
  // Any mode but BLEND falls through to the copies without blending, so a caller checks `handles`
  // first.
  if (blend == SDL_BLENDMODE_BLEND) {
    if (modulated) {
      each_row(src, dst, h, [&](const std::uint32_t* s, std::uint32_t* d) {
        rows::blend_modulated_row(s, d, w, mr, mg, mb, ma, keep);
      });
    } else {
      // No `keep` here: the plain blend writes the top byte on an RGB888 output too, as SDL's
      // does.
      each_row(src, dst, h,
               [&](const std::uint32_t* s, std::uint32_t* d) { rows::blend_row(s, d, w); });
    }
  } else if (modulated) {
    each_row(src, dst, h, [&](const std::uint32_t* s, std::uint32_t* d) {
      rows::copy_modulated_row(s, d, w, mr, mg, mb, ma, keep);
    });
  } else if (out == Output::Argb) {
    each_row(src, dst, h, [&](const std::uint32_t* s, std::uint32_t* d) {
      std::memcpy(d, s, static_cast<std::size_t>(w) * 4);
    });
  } else {
    each_row(src, dst, h,
             [&](const std::uint32_t* s, std::uint32_t* d) { rows::copy_row_xrgb(s, d, w); });
  }
}

// Goes to the dividing loop even for white and opaque, where `copy` would take the shifting one,
// so the two can differ by rounding.
void blend_modulated(const std::uint32_t* src, std::uint32_t* dst, int n, Output out,
                     SDL_Color mod) {
  rows::blend_modulated_row(src, dst, n, mod.r, mod.g, mod.b, mod.a,
                            out == Output::Argb ? 0xFFFFFFFFu : 0x00FFFFFFu);
}

// `bounds` is narrowed step by step and is written even when the answer is false.
bool drawn_within(SDL_Renderer* renderer, const SDL_Surface* out, SDL_Rect& bounds) {
  SDL_Rect view{};
  bounds = {0, 0, out->w, out->h};
  SDL_RenderGetViewport(renderer, &view);
  if (!SDL_IntersectRect(&view, &bounds, &bounds)) return false;
  // SDL reports an empty clip rectangle when clipping is off, which would cut everything away, so
  // whether it is on is asked first.
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    if (!SDL_IntersectRect(&clip, &bounds, &bounds)) return false;
  }
  return true;
}

bool copy_texture(SDL_Renderer* renderer, const Target& target, SDL_Texture* texture, int x, int y,
                  SDL_BlendMode blend, SDL_Color mod) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (!target || !handles(blend) || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  // Must match the test in `copy`: it foretells which loop will run, and the line below turns away
  // just the plain blend.
  const bool modulated = (mod.r & mod.g & mod.b) != 255 || mod.a != 255;
  if (blend == SDL_BLENDMODE_BLEND && !modulated && !wide()) return false;
  SDL_Surface* out = target.surface;
  SDL_Rect bounds, in;
  // Nothing would show, so the copy counts as done; false would send the caller to SDL for no
  // pixels.
  if (!drawn_within(renderer, out, bounds)) return true;
  const SDL_Rect to{x, y, w, h};
  if (!SDL_IntersectRect(&to, &bounds, &in)) return true;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  // What SDL still holds queued lands first.
  SDL_RenderFlush(renderer);
  // Skips what was cut off at the top and left: with x = -10 and in.x = 0, each row starts 10
  // pixels, or 40 bytes, into the texture.
  const auto* from = static_cast<const unsigned char*>(pixels) +
                     static_cast<std::ptrdiff_t>(in.y - y) * pitch +
                     static_cast<std::ptrdiff_t>(in.x - x) * 4;
  auto* onto = static_cast<unsigned char*>(out->pixels) +
               static_cast<std::ptrdiff_t>(in.y) * out->pitch +
               static_cast<std::ptrdiff_t>(in.x) * 4;
  copy({reinterpret_cast<const std::uint32_t*>(from), pitch},
       {reinterpret_cast<std::uint32_t*>(onto), out->pitch}, in.w, in.h, target.format, blend, mod);
  SDL_UnlockTexture(texture);
  return true;
}

namespace {
// Renderers draw on one thread, SDL's.
std::vector<std::pair<SDL_Renderer*, SDL_Surface*>>& outputs() {
  // Holds borrowed pointers: neither the renderer nor the surface is freed from here.
  static std::vector<std::pair<SDL_Renderer*, SDL_Surface*>> list;
  return list;
}
}  // namespace

// Dropping the old entry first keeps one surface per renderer, so registering again replaces it.
void register_output(SDL_Renderer* renderer, SDL_Surface* surface) {
  forget_output(renderer);
  outputs().emplace_back(renderer, surface);
}

// Does nothing for a renderer that was not registered. An entry left behind would let target_of
// hand out a surface already freed.
void forget_output(SDL_Renderer* renderer) {
  std::erase_if(outputs(), [&](const auto& o) { return o.first == renderer; });
}

// Copies w * 4 bytes a row and leaves the padding: a surface 3 wide with a pitch of 16 gives 12
// bytes from each row.
std::vector<std::uint32_t> pixels_of(const SDL_Surface* surface) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(surface->w) * surface->h);
  const auto* rows = static_cast<const unsigned char*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y)
    std::memcpy(&out[static_cast<std::size_t>(y) * surface->w],
                rows + static_cast<std::ptrdiff_t>(y) * surface->pitch, surface->w * 4u);
  return out;
}

// `pixels` must hold at least w * h entries; the size is not checked.
void put_pixels(SDL_Surface* surface, const std::vector<std::uint32_t>& pixels) {
  auto* rows = static_cast<unsigned char*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y)
    std::memcpy(rows + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                &pixels[static_cast<std::size_t>(y) * surface->w], surface->w * 4u);
}

// Each step runs only if the one before it worked, so a failure leaves the later pointers null and
// `ready` false. `picture` must hold texture_w * texture_h pixels.
ScratchOutput::ScratchOutput(Uint32 format, int w, int h, const std::vector<std::uint32_t>& picture,
                             int texture_w, int texture_h) {
  out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  renderer = out ? SDL_CreateSoftwareRenderer(out) : nullptr;
  texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, texture_w, texture_h)
                     : nullptr;
  ready = texture && SDL_UpdateTexture(texture, nullptr, picture.data(), texture_w * 4) == 0;
}

// The order matters: destroying a renderer destroys its textures too, so the texture goes first,
// and the surface goes last because the renderer draws on it.
ScratchOutput::~ScratchOutput() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (out) SDL_FreeSurface(out);
}

Output ScratchOutput::format() const {
  return out && out->format->format == SDL_PIXELFORMAT_ARGB8888 ? Output::Argb : Output::Xrgb;
}

// Draws 16 cases both ways (two formats, two blends, four modulations) and compares whole pixels.
// The first call pays for it; later ones read the stored answer.
bool agrees_with_sdl() {
  static const bool agrees = [] {
    // Every alpha (columns) against a spread of channel values (rows), over noise.
    constexpr int kW = 256, kH = 16;
    std::vector<std::uint32_t> picture(kW * kH), under(kW * kH);
    for (std::uint32_t y = 0; y < kH; ++y)
      for (std::uint32_t x = 0; x < kW; ++x) {
        const std::uint32_t i = y * kW + x;
        // The column is the alpha, and each row moves the channels on by 16. The blue term may
        // wrap below zero, and the mask brings it back: x = 200, y = 10 gives -105, which becomes
        // 151.
        picture[i] = x << 24 | ((x * 7 + y * 16) & 255) << 16 | ((x * 3 + y * 16 + 8) & 255) << 8 |
                     ((255 - x - y * 16) & 255);
        // Noise computed from the index alone, so every run checks the same pixels.
        std::uint32_t h = i * 2654435761u;
        h ^= h >> 15;
        under[i] = h * 2246822519u;
      }
    // Unmodulated, colour only, alpha only, then both: the first takes the plain loops, the rest
    // the modulated ones.
    const SDL_Color mods[] = {
        {255, 255, 255, 255}, {200, 100, 50, 255}, {255, 255, 255, 128}, {200, 100, 50, 128}};
    bool same = true;
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
      const ScratchOutput scratch(format, kW, kH, picture, kW, kH);
      same = same && scratch;
      std::vector<std::uint32_t> ours(kW * kH);
      for (const SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND})
        for (const SDL_Color& mod : mods) {
          // Also guards the null pointers of a scratch output that could not be made. Once false,
          // `same` stays false.
          if (!same) break;
          put_pixels(scratch.out, under);
          SDL_Texture* t = scratch.texture;
          SDL_SetTextureBlendMode(t, blend);
          SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
          SDL_SetTextureAlphaMod(t, mod.a);
          // SDL queues its copies, so without the flush the surface could be read before the
          // picture lands.
          same = SDL_RenderCopy(scratch.renderer, t, nullptr, nullptr) == 0 &&
                 SDL_RenderFlush(scratch.renderer) == 0;
          // Both ways start from the same background, put back for each case because blending
          // reads it.
          ours = under;
          copy({picture.data(), kW * 4}, {ours.data(), kW * 4}, kW, kH, scratch.format(), blend,
               mod);
          same = same && pixels_of(scratch.out) == ours;
        }
    }
    return same;
  }();
  return agrees;
}

Target target_of(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
      !(info.flags & SDL_RENDERER_SOFTWARE) || SDL_GetRenderTarget(renderer))
    return {};
  SDL_Rect view{};
  float sx = 0, sy = 0;
  SDL_RenderGetViewport(renderer, &view);
  SDL_RenderGetScale(renderer, &sx, &sy);
  // The viewport's size is not tested, as drawn_within cuts to it; a moved corner or a scale would
  // put pixels elsewhere than copy_texture does.
  if (view.x != 0 || view.y != 0 || sx != 1 || sy != 1) return {};
  SDL_Surface* surface = nullptr;
  for (const auto& [r, s] : outputs())
    if (r == renderer) surface = s;
  // A registered surface wins; the window is asked only when there is none.
  if (!surface)
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) surface = SDL_GetWindowSurface(window);
  // The copies write to the pixels without locking, so a surface that needs a lock is refused. The
  // check against SDL stands last, so it runs only once everything else fits.
  if (!surface || !surface->format || SDL_MUSTLOCK(surface) || !agrees_with_sdl()) return {};
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return {surface, Output::Argb};
  if (surface->format->format == SDL_PIXELFORMAT_RGB888) return {surface, Output::Xrgb};
  return {};
}

}  // namespace pawnrise::desktop::blit
