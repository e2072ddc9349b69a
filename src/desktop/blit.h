#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace pawnrise::desktop {

// Copies of ARGB8888 pictures onto the software renderer's output done here, in loops the
// compiler vectorises, instead of by SDL's blitters (its modulated one works a channel of a
// pixel at a time through every case it handles). Each lands exactly the pixels SDL's own
// blitter for the same copy lands, alpha byte included: SDL's fast plain blend rounds by
// shifting, its generic modulated one divides by 255, and both are kept.
namespace blit {

// The output formats these copies write: SDL's ARGB8888, and its RGB888, whose top byte SDL
// writes as 0 in every copy but the plain blend.
enum class Output { Argb, Xrgb };

// A rectangle of 32-bit pixels, rows `pitch` bytes apart.
struct Pixels {
  std::uint32_t* first = nullptr;
  int pitch = 0;
};
struct SourcePixels {
  const std::uint32_t* first = nullptr;
  int pitch = 0;
};

// The pixels of a surface of 32-bit pixels, row after row without its padding, and a surface
// filled from such a list (as many pixels as the surface holds).
std::vector<std::uint32_t> pixels_of(const SDL_Surface* surface);
void put_pixels(SDL_Surface* surface, const std::vector<std::uint32_t>& pixels);

// Copies a w x h rectangle of `src` onto `dst` as SDL copies an ARGB8888 texture without
// scaling under `blend` (none or blend), colour-modulated by `mod` (its alpha modulating alpha).
void copy(SourcePixels src, Pixels dst, int w, int h, Output out, SDL_BlendMode blend,
          SDL_Color mod);

// Blends a row of `n` pixels onto `dst` as SDL's generic blitter blends them modulated by `mod`
// (white and opaque modulate nothing: the same as its plain generic blend).
void blend_modulated(const std::uint32_t* src, std::uint32_t* dst, int n, Output out,
                     SDL_Color mod);

// Whether `copy` does the copies of this blend mode: other blend modes are left to SDL.
constexpr bool handles(SDL_BlendMode blend) {
  return blend == SDL_BLENDMODE_NONE || blend == SDL_BLENDMODE_BLEND;
}

// A small software output of its own, of `format`, with one streaming ARGB8888 texture holding
// `picture` (`texture_w` pixels a row): where the start-up checks draw SDL's way and ours.
// False when SDL could not make it all.
struct ScratchOutput {
  ScratchOutput(Uint32 format, int w, int h, const std::vector<std::uint32_t>& picture,
                int texture_w, int texture_h);
  ~ScratchOutput();
  ScratchOutput(const ScratchOutput&) = delete;
  ScratchOutput& operator=(const ScratchOutput&) = delete;
  explicit operator bool() const { return ready; }
  Output format() const;

  SDL_Surface* out = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool ready = false;
};

// Whether SDL's blitters land what these copies land, checked once on a small picture for each
// kind of copy and output format: another version of SDL may round its blends otherwise, and
// then its own blitters do every copy.
bool agrees_with_sdl();

// The pixels a software renderer draws on, when these copies can write them.
struct Target {
  SDL_Surface* surface = nullptr;
  Output format = Output::Argb;
  explicit operator bool() const { return surface != nullptr; }
};
// The surface `renderer` draws on: the one a headless output registered for it, or its window's;
// none under another renderer, while it draws into a texture, or when it moves or scales what
// it draws (a viewport away from the output's corner, a scale), for an output of a format these
// copies do not write, or when SDL rounds otherwise.
Target target_of(SDL_Renderer* renderer);

// Where `renderer` draws on `out`, as SDL cuts what it draws: to its viewport (at the output's
// corner), the output, and its clip when it has one; false when that leaves nothing.
bool drawn_within(SDL_Renderer* renderer, const SDL_Surface* out, SDL_Rect& bounds);

// Copies `texture` whole, unscaled, with its top left corner at (x, y) onto `target`, the output
// of `renderer`, cut as SDL cuts a copy: to the renderer's viewport, its clip and the output.
// False, with nothing drawn, for what it leaves to SDL: a texture that does not lend its pixels
// (not streaming) or is not ARGB8888, another blend mode, and the plain blend on a processor
// without AVX2, where SDL's own is faster.
bool copy_texture(SDL_Renderer* renderer, const Target& target, SDL_Texture* texture, int x, int y,
                  SDL_BlendMode blend, SDL_Color mod);
// A renderer made on a surface of its own (SDL_CreateSoftwareRenderer) names it here, and
// forgets it before the surface goes.
void register_output(SDL_Renderer* renderer, SDL_Surface* surface);
void forget_output(SDL_Renderer* renderer);

}  // namespace blit
}  // namespace pawnrise::desktop
