#pragma once

#include <SDL.h>

#include <cstdint>

#include "desktop/blit.h"

namespace pawnrise::desktop {

// Textured triangles drawn here as SDL's software renderer draws them (SDL_RenderGeometry),
// every byte the same, instead of by its rasteriser, which works a channel of a pixel at a time
// through every case its blitters handle.
//
// How it draws, as found by drawing triangles both ways: each corner is cut to whole pixels
// (towards zero) and doubled, so the arithmetic counts half pixels; a pixel is covered when its
// centre lies inside or on a left or top edge (edges go by the triangle's winding); its texel is
// the corners' texels (their coordinates times the texture's size, cut towards zero) weighted by
// areas in quarter pixels and rounded down; the vertex colours are weighted alike; and the blend
// is SDL's generic one, divided by 255 at every step.
namespace raster {

// A corner as the software renderer keeps it: its position in half pixels, its texel.
struct Corner {
  int x = 0, y = 0;
  int s = 0, t = 0;
  SDL_Color colour{255, 255, 255, 255};
};

struct Texels {
  const std::uint32_t* first = nullptr;
  int pitch = 0;
  int w = 0, h = 0;
};

// Blends the triangle (a, b, c) of `texels` onto `out` within `bounds` (the output's pixels
// the clip lets through), as SDL blends a texture of blend mode blend. False, with nothing
// drawn, where SDL's arithmetic would overflow or its texels lie outside the texture: those
// are left to SDL.
bool triangle(const Texels& texels, blit::Pixels out, const SDL_Rect& bounds, blit::Output format,
              Corner a, Corner b, Corner c);

// Whether `triangle` draws every triangle of these corners, checked before any is drawn.
bool drawable(const Texels& texels, const Corner& a, const Corner& b, const Corner& c);

// The corner SDL makes of a vertex for a texture of w x h texels.
Corner corner_of(const SDL_Vertex& v, int w, int h);

// Draws SDL_RenderGeometry's triangles of `texture` (blend mode blend) onto `target`, the
// output of `renderer`, as it would. False, with nothing drawn, for what is left to SDL: a
// texture that does not lend its pixels or is not ARGB8888, triangles SDL draws as rectangles
// (two in a row that make an upright one), corners whose arithmetic SDL could not hold, and an
// SDL whose triangles land other pixels.
bool geometry(SDL_Renderer* renderer, const blit::Target& target, SDL_Texture* texture,
              const SDL_Vertex* vertices, int vertex_count, const int* indices, int index_count);

// Whether SDL's triangles land what these land, checked once on small outputs.
bool agrees_with_sdl();

}  // namespace raster
}  // namespace pawnrise::desktop
