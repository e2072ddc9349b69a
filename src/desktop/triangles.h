#pragma once

#include <SDL.h>

#include <vector>

namespace pawnrise::desktop {

// SDL's software renderer rasterises a textured triangle in 32-bit fixed point: it weighs each
// pixel by areas counted in quarter pixels and multiplies those weights by texture coordinates.
// A triangle whose doubled area times the texture's side nears 2^31 overflows and reads far
// outside the texture (a rotated board-sized picture in a large window is enough), and one with
// a corner far off the output overflows its edge sums. The triangles are therefore cut to what
// the clip shows and split until each stays well inside the arithmetic; what they draw does not
// change, only into how many triangles it is cut.
class SafeTriangles {
 public:
  // Doubled area in pixels times the texture's longer side (or 255, the colour range, when
  // larger) that a triangle may reach: half of what SDL's arithmetic holds.
  static constexpr double kMostAreaTimesSide = 268435456.0;  // 2^28
  // How far outside the clip a corner may lie before the triangle is cut at the clip's border.
  static constexpr float kClipMargin = 64;

  // Appends the triangles `indices` picks (by threes) from `vertices` to `out_vertices` and
  // `out_indices` as the software renderer can draw them within `clip`: triangles that show
  // nothing (outside the clip, without area, not finite) are left out.
  void append(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
              const SDL_Rect& clip, int texture_w, int texture_h,
              std::vector<SDL_Vertex>& out_vertices, std::vector<int>& out_indices);

 private:
  void split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double side, int depth,
             std::vector<SDL_Vertex>& out_vertices, std::vector<int>& out_indices);

  std::vector<SDL_Vertex> polygon_, cut_;  // scratch of the clipping, kept between frames
};

// The doubled area of a triangle in square pixels, positive either way round.
double doubled_area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

}  // namespace pawnrise::desktop
