#include "desktop/triangles.h"

#include <algorithm>
#include <cmath>

namespace pawnrise::desktop {

namespace {

// Splitting halves each side, so a level quarters the area; ten levels cover any output SDL can
// make with any texture it can hold. A triangle still too large then is left out rather than
// drawn out of bounds.
constexpr int kDeepestSplit = 10;

Uint8 mix(Uint8 a, Uint8 b, float t) {
  return static_cast<Uint8>(std::lround(a + (static_cast<float>(b) - a) * t));
}

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  SDL_Vertex v;
  v.position = {a.position.x + (b.position.x - a.position.x) * t,
                a.position.y + (b.position.y - a.position.y) * t};
  v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                 a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
  v.color = {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t),
             mix(a.color.b, b.color.b, t), mix(a.color.a, b.color.a, t)};
  return v;
}

bool finite(const SDL_Vertex& v) {
  return std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
         std::isfinite(v.tex_coord.x) && std::isfinite(v.tex_coord.y);
}

// One step of cutting a convex polygon by a half-plane: what has `inside(v) >= 0` is kept.
template <typename Side>
void cut_by(const std::vector<SDL_Vertex>& in, std::vector<SDL_Vertex>& out, Side side) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    const SDL_Vertex& a = in[i];
    const SDL_Vertex& b = in[(i + 1) % in.size()];
    const float da = side(a), db = side(b);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(between(a, b, da / (da - db)));
  }
}

}  // namespace

double doubled_area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const double abx = b.position.x - a.position.x, aby = b.position.y - a.position.y;
  const double acx = c.position.x - a.position.x, acy = c.position.y - a.position.y;
  return std::fabs(abx * acy - aby * acx);
}

void SafeTriangles::append(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                           const SDL_Rect& clip, int texture_w, int texture_h,
                           std::vector<SDL_Vertex>& out_vertices, std::vector<int>& out_indices) {
  const double side = std::max({texture_w, texture_h, 255});
  const float x0 = static_cast<float>(clip.x), y0 = static_cast<float>(clip.y);
  const float x1 = x0 + static_cast<float>(clip.w), y1 = y0 + static_cast<float>(clip.h);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const SDL_Vertex& a = vertices[static_cast<std::size_t>(indices[i])];
    const SDL_Vertex& b = vertices[static_cast<std::size_t>(indices[i + 1])];
    const SDL_Vertex& c = vertices[static_cast<std::size_t>(indices[i + 2])];
    if (!finite(a) || !finite(b) || !finite(c)) continue;
    const float left = std::min({a.position.x, b.position.x, c.position.x});
    const float right = std::max({a.position.x, b.position.x, c.position.x});
    const float top = std::min({a.position.y, b.position.y, c.position.y});
    const float bottom = std::max({a.position.y, b.position.y, c.position.y});
    // Nothing of it lands on a pixel the clip lets through.
    if (right <= x0 || left >= x1 || bottom <= y0 || top >= y1) continue;
    if (doubled_area(a, b, c) <= 0) continue;
    const float m = kClipMargin;
    if (left >= x0 - m && right <= x1 + m && top >= y0 - m && bottom <= y1 + m) {
      split(a, b, c, side, 0, out_vertices, out_indices);
      continue;
    }
    // Cut at the clip's border widened by the margin: the cut edges lie where nothing is shown.
    polygon_.assign({a, b, c});
    cut_by(polygon_, cut_, [&](const SDL_Vertex& v) { return v.position.x - (x0 - m); });
    cut_by(cut_, polygon_, [&](const SDL_Vertex& v) { return (x1 + m) - v.position.x; });
    cut_by(polygon_, cut_, [&](const SDL_Vertex& v) { return v.position.y - (y0 - m); });
    cut_by(cut_, polygon_, [&](const SDL_Vertex& v) { return (y1 + m) - v.position.y; });
    for (std::size_t k = 1; k + 1 < polygon_.size(); ++k)
      if (doubled_area(polygon_[0], polygon_[k], polygon_[k + 1]) > 0)
        split(polygon_[0], polygon_[k], polygon_[k + 1], side, 0, out_vertices, out_indices);
  }
}

void SafeTriangles::split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                          double side, int depth, std::vector<SDL_Vertex>& out_vertices,
                          std::vector<int>& out_indices) {
  if (doubled_area(a, b, c) * side <= kMostAreaTimesSide) {
    const int base = static_cast<int>(out_vertices.size());
    out_vertices.push_back(a);
    out_vertices.push_back(b);
    out_vertices.push_back(c);
    for (int k = 0; k < 3; ++k) out_indices.push_back(base + k);
    return;
  }
  if (depth == kDeepestSplit) return;
  // Four halves-sized copies: the corners' three and the one between the midpoints.
  const SDL_Vertex ab = between(a, b, 0.5f), bc = between(b, c, 0.5f), ca = between(c, a, 0.5f);
  split(a, ab, ca, side, depth + 1, out_vertices, out_indices);
  split(ab, b, bc, side, depth + 1, out_vertices, out_indices);
  split(ca, bc, c, side, depth + 1, out_vertices, out_indices);
  split(ab, bc, ca, side, depth + 1, out_vertices, out_indices);
}

}  // namespace pawnrise::desktop
