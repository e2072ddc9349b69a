#include "desktop/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace pawnrise::desktop::raster {

namespace {

// Corners this far out (in half pixels) keep every edge sum and weighted texel well inside
// 32 bits, as SDL computes them.
constexpr int kFarthest = 1 << 14;
constexpr std::int64_t kMostProduct = std::int64_t{1} << 30;

std::int64_t edge(const Corner& a, const Corner& b, std::int64_t x, std::int64_t y) {
  return std::int64_t{b.x - a.x} * (y - a.y) - std::int64_t{b.y - a.y} * (x - a.x);
}

// Whether the edge a -> b is a top or left one, which keeps the pixel centres on it.
bool top_left(const Corner& a, const Corner& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

bool same_colour(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

Corner corner_of(const SDL_Vertex& v, int w, int h) {
  Corner c;
  c.x = static_cast<int>(v.position.x) * 2;
  c.y = static_cast<int>(v.position.y) * 2;
  c.s = static_cast<int>(v.tex_coord.x * static_cast<float>(w));
  c.t = static_cast<int>(v.tex_coord.y * static_cast<float>(h));
  c.colour = v.color;
  return c;
}

namespace {

// The software renderer takes a triangle's largest texel coordinate, on each axis where they
// differ, as the end of its span rather than a texel in it: those corners go one texel back.
void span_ends(int& a, int& b, int& c) {
  const int most = std::max({a, b, c});
  if (most == std::min({a, b, c})) return;
  for (int* k : {&a, &b, &c})
    if (*k == most) --*k;
}

}  // namespace

bool drawable(const Texels& texels, const Corner& a, const Corner& b, const Corner& c) {
  Corner k[3] = {a, b, c};
  span_ends(k[0].s, k[1].s, k[2].s);
  span_ends(k[0].t, k[1].t, k[2].t);
  for (const Corner& e : k)
    if (std::abs(e.x) >= kFarthest || std::abs(e.y) >= kFarthest || e.s < 0 || e.t < 0 ||
        e.s >= texels.w || e.t >= texels.h)
      return false;
  const std::int64_t area = std::abs(edge(a, b, c.x, c.y));
  return area * std::max({texels.w, texels.h, 255}) < kMostProduct;
}

namespace {

// x / 255 for any x up to 255 * 255, without a division.
inline std::uint32_t div255(std::uint32_t x) {
  return (x + 1 + (x >> 8)) >> 8;
}

// Pixels of a row blended at once.
constexpr int kChunk = 256;

// Rounded down, for a divisor above zero.
std::int64_t floor_div(std::int64_t n, std::int64_t d) {
  const std::int64_t q = n / d;
  return q * d > n ? q - 1 : q;
}

// A weighted sum over the triangle's area, stepped a pixel at a time: its quotient rounded
// down and what remains, kept as SDL's division of the whole sum would give them.
struct Stepped {
  std::int64_t q = 0, r = 0, dq = 0, dr = 0, area = 1;
  // The step's own quotient and remainder, the same for every row.
  static Stepped step_of(std::int64_t step, std::int64_t a) {
    Stepped s;
    s.area = a;
    s.dq = floor_div(step, a);
    s.dr = step - s.dq * a;
    return s;
  }
  Stepped from(std::int64_t sum) const {
    Stepped s = *this;
    s.q = floor_div(sum, area);
    s.r = sum - s.q * area;
    return s;
  }
  void next() {
    q += dq;
    r += dr;
    if (r >= area) {
      r -= area;
      ++q;
    }
  }
};

}  // namespace

bool triangle(const Texels& texels, blit::Pixels out, const SDL_Rect& bounds, blit::Output format,
              Corner a, Corner b, Corner c) {
  if (!drawable(texels, a, b, c)) return false;
  span_ends(a.s, b.s, c.s);
  span_ends(a.t, b.t, c.t);
  std::int64_t area = edge(a, b, c.x, c.y);
  if (area == 0) return true;
  const int left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
  const int top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
  const SDL_Rect box{left >> 1, top >> 1, (right - left) >> 1, (bottom - top) >> 1};
  SDL_Rect in;
  if (!SDL_IntersectRect(&box, &bounds, &in)) return true;
  const bool clockwise = area > 0;
  const std::int64_t sign = clockwise ? 1 : -1;
  area *= sign;
  // Each edge's sum at a pixel centre, its step a pixel to the right, and how far below zero
  // it may go and still cover the pixel (not at all off a top or left edge).
  const Corner* from[3] = {&b, &c, &a};
  const Corner* to[3] = {&c, &a, &b};
  std::int64_t step[3], bias[3];
  for (int i = 0; i < 3; ++i) {
    step[i] = sign * 2 * (from[i]->y - to[i]->y);
    bias[i] = top_left(*from[i], *to[i], clockwise) ? 0 : -1;
  }
  const bool uniform = same_colour(a.colour, b.colour) && same_colour(b.colour, c.colour);
  const bool mod_colour = !(a.colour.r == 255 && a.colour.g == 255 && a.colour.b == 255 &&
                            b.colour.r == 255 && b.colour.g == 255 && b.colour.b == 255 &&
                            c.colour.r == 255 && c.colour.g == 255 && c.colour.b == 255);
  const bool mod_alpha = !(a.colour.a == 255 && b.colour.a == 255 && c.colour.a == 255);
  const bool argb = format == blit::Output::Argb;
  const auto* tex = reinterpret_cast<const unsigned char*>(texels.first);
  const std::int64_t ds = step[0] * a.s + step[1] * b.s + step[2] * c.s;
  const std::int64_t dt = step[0] * a.t + step[1] * b.t + step[2] * c.t;
  const Stepped s_step = Stepped::step_of(ds, area), t_step = Stepped::step_of(dt, area);
  for (int y = in.y; y < in.y + in.h; ++y) {
    // The pixels of the row inside all three edges.
    const std::int64_t py = 2 * y + 1;
    std::int64_t first = in.x, last = in.x + in.w - 1;
    std::int64_t w0[3];
    for (int i = 0; i < 3; ++i) {
      w0[i] = sign * edge(*from[i], *to[i], 1, py);  // at x = 0
      const std::int64_t need = -bias[i] - w0[i];    // step * x >= need
      if (step[i] > 0) {
        first = std::max(first, -floor_div(-need, step[i]));
      } else if (step[i] < 0) {
        last = std::min(last, floor_div(-need, -step[i]));
      } else if (need > 0) {
        last = first - 1;
      }
    }
    if (first > last) continue;
    const std::int64_t wa = w0[0] + step[0] * first, wb = w0[1] + step[1] * first,
                       wc = w0[2] + step[2] * first;
    Stepped s = s_step.from(wa * a.s + wb * b.s + wc * c.s);
    Stepped t = t_step.from(wa * a.t + wb * b.t + wc * c.t);
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(out.first) +
                                                 static_cast<std::ptrdiff_t>(y) * out.pitch);
    if (uniform) {
      // The row's texels gathered, then blended as SDL's generic blitter blends a row.
      std::uint32_t texel[kChunk];
      for (std::int64_t x = first; x <= last;) {
        const int n = static_cast<int>(std::min<std::int64_t>(kChunk, last - x + 1));
        for (int i = 0; i < n; ++i, s.next(), t.next())
          std::memcpy(&texel[i], tex + t.q * texels.pitch + s.q * 4, 4);
        blit::blend_modulated(texel, row + x, n, format, a.colour);
        x += n;
      }
      continue;
    }
    for (std::int64_t x = first; x <= last; ++x, s.next(), t.next()) {
      std::uint32_t p;
      std::memcpy(&p, tex + t.q * texels.pitch + s.q * 4, 4);
      std::uint32_t sa = p >> 24, sr = (p >> 16) & 255, sg = (p >> 8) & 255, sb = p & 255;
      const std::uint32_t q = row[x];
      const std::int64_t k = x - first;
      const std::int64_t u0 = wa + step[0] * k, u1 = wb + step[1] * k, u2 = wc + step[2] * k;
      auto mix = [&](Uint8 ka, Uint8 kb, Uint8 kc) {
        return static_cast<std::uint32_t>((u0 * ka + u1 * kb + u2 * kc) / area);
      };
      if (mod_colour) {
        sr = div255(sr * mix(a.colour.r, b.colour.r, c.colour.r));
        sg = div255(sg * mix(a.colour.g, b.colour.g, c.colour.g));
        sb = div255(sb * mix(a.colour.b, b.colour.b, c.colour.b));
      }
      if (mod_alpha) sa = div255(sa * mix(a.colour.a, b.colour.a, c.colour.a));
      if (sa < 255) {
        sr = div255(sr * sa);
        sg = div255(sg * sa);
        sb = div255(sb * sa);
      }
      const std::uint32_t ia = 255 - sa;
      const std::uint32_t dr = sr + div255(((q >> 16) & 255) * ia);
      const std::uint32_t dg = sg + div255(((q >> 8) & 255) * ia);
      const std::uint32_t db = sb + div255((q & 255) * ia);
      const std::uint32_t da = sa + div255((argb ? q >> 24 : 255) * ia);
      row[x] = ((argb ? da << 24 : 0u) | dr << 16 | dg << 8 | db);
    }
  }
  return true;
}

namespace {

// SDL draws two triangles in a row that make an upright rectangle as one copy of a rectangle:
// any two whose six corners stand on two columns and two rows are left to it.
bool may_be_rectangle(const Corner* k) {
  auto two = [](int a, int b, int c, int d, int e, int f) {
    const int lo = std::min({a, b, c, d, e, f}), hi = std::max({a, b, c, d, e, f});
    for (int v : {a, b, c, d, e, f})
      if (v != lo && v != hi) return false;
    return true;
  };
  return two(k[0].x, k[1].x, k[2].x, k[3].x, k[4].x, k[5].x) &&
         two(k[0].y, k[1].y, k[2].y, k[3].y, k[4].y, k[5].y);
}

// Where SDL's corners come from: positions this far out are left to it.
constexpr float kFarthestPosition = kFarthest / 2 - 1;

// Renderers draw on one thread, SDL's.
std::vector<Corner>& scratch() {
  static std::vector<Corner> corners;
  return corners;
}

}  // namespace

namespace {

bool draw(SDL_Renderer* renderer, const blit::Target& target, SDL_Texture* texture,
          const SDL_Vertex* vertices, int vertex_count, const int* indices, int index_count) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  if (!target || index_count % 3 != 0 || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
      SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND)
    return false;
  std::vector<Corner>& corners_ = scratch();
  corners_.clear();
  for (int i = 0; i < index_count; ++i) {
    const int k = indices[i];
    if (k < 0 || k >= vertex_count) return false;
    const SDL_Vertex& v = vertices[k];
    if (!(std::fabs(v.position.x) < kFarthestPosition &&
          std::fabs(v.position.y) < kFarthestPosition && std::isfinite(v.tex_coord.x) &&
          std::isfinite(v.tex_coord.y) && std::fabs(v.tex_coord.x) < 2 &&
          std::fabs(v.tex_coord.y) < 2))
      return false;
    corners_.push_back(corner_of(v, w, h));
  }
  const Texels probe{nullptr, 0, w, h};
  for (std::size_t i = 0; i + 2 < corners_.size(); i += 3) {
    if (!drawable(probe, corners_[i], corners_[i + 1], corners_[i + 2])) return false;
    if (i + 5 < corners_.size() && may_be_rectangle(&corners_[i])) return false;
  }
  SDL_Surface* out = target.surface;
  SDL_Rect bounds;
  if (!blit::drawn_within(renderer, out, bounds)) return true;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  // What SDL still holds queued lands first.
  SDL_RenderFlush(renderer);
  const Texels texels{static_cast<const std::uint32_t*>(pixels), pitch, w, h};
  const blit::Pixels onto{static_cast<std::uint32_t*>(out->pixels), out->pitch};
  for (std::size_t i = 0; i + 2 < corners_.size(); i += 3)
    triangle(texels, onto, bounds, target.format, corners_[i], corners_[i + 1], corners_[i + 2]);
  SDL_UnlockTexture(texture);
  return true;
}

}  // namespace

bool geometry(SDL_Renderer* renderer, const blit::Target& target, SDL_Texture* texture,
              const SDL_Vertex* vertices, int vertex_count, const int* indices, int index_count) {
  return agrees_with_sdl() &&
         draw(renderer, target, texture, vertices, vertex_count, indices, index_count);
}

bool agrees_with_sdl() {
  static const bool agrees = [] {
    // Triangles of every kind drawn both ways on a small output of each format: spread over and
    // past it, on whole and half pixels, both ways round, thin ones, a turned quad and a fan,
    // from a texture of every alpha, white and tinted and with colours that differ by corner.
    constexpr int kW = 40, kH = 32, kTw = 9, kTh = 7;
    std::uint32_t seed = 12345;
    auto next = [&] {
      seed = seed * 1664525u + 1013904223u;
      return seed >> 8;
    };
    std::vector<std::uint32_t> picture(kTw * kTh), under(kW * kH), ours;
    for (std::uint32_t& p : picture) p = next() << 8 ^ next();
    picture[0] |= 0xFF000000u;
    picture[1] &= 0x00FFFFFFu;
    for (std::uint32_t& p : under) p = next() << 8 ^ next();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto coordinate = [&](int kind, float lo, float hi) {
      const float f = lo + (hi - lo) * static_cast<float>(next() % 4096) / 4096;
      return kind == 0 ? std::round(f) : kind == 1 ? std::round(f * 2) / 2 : f;
    };
    auto colour = [&] {
      const std::uint32_t c = next();
      return SDL_Color{static_cast<Uint8>(c), static_cast<Uint8>(c >> 8),
                       static_cast<Uint8>(c >> 16), static_cast<Uint8>(next())};
    };
    auto add = [&](float x, float y, float u, float v, SDL_Color c) {
      indices.push_back(static_cast<int>(vertices.size()));
      vertices.push_back({{x, y}, c, {u, v}});
    };
    bool same = true;
    int drawn = 0;
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
      const blit::ScratchOutput scratch(format, kW, kH, picture, kTw, kTh);
      SDL_Surface* out = scratch.out;
      SDL_Renderer* r = scratch.renderer;
      SDL_Texture* t = scratch.texture;
      same = same && scratch && SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND) == 0;
      const blit::Target target{out, scratch.format()};
      for (int round = 0; round < 64 && same; ++round) {
        vertices.clear();
        indices.clear();
        const int kind = round % 3;
        const SDL_Color tint = round % 4 == 0 ? SDL_Color{255, 255, 255, 255} : colour();
        if (round % 8 == 5) {
          // A turned quad, as a die in the air is drawn.
          const float cx = coordinate(kind, 8, 32), cy = coordinate(kind, 8, 24);
          const float turn = static_cast<float>(next() % 628) / 100, side = 6 + round % 7;
          const float dx = std::cos(turn) * side, dy = std::sin(turn) * side;
          const float corner[4][4] = {{-1, 1, 0, 1}, {1, 1, 1, 1}, {1, -1, 1, 0}, {-1, -1, 0, 0}};
          for (int k : {0, 1, 2, 0, 2, 3}) {
            const float* q = corner[k];
            add(cx + q[0] * dx - q[1] * dy, cy + q[0] * dy + q[1] * dx, q[2], q[3], tint);
          }
        } else if (round % 8 == 7) {
          // A fan about a centre, as a ring's timer is drawn.
          const float cx = coordinate(kind, 10, 30), cy = coordinate(kind, 10, 22);
          for (int k = 0; k < 5; ++k) {
            const float a0 = static_cast<float>(k) * 1.1f, a1 = a0 + 1.1f;
            add(cx, cy, 0.5f, 0.5f, tint);
            add(cx + 14 * std::sin(a0), cy - 14 * std::cos(a0), 0.5f + 0.49f * std::sin(a0),
                0.5f - 0.49f * std::cos(a0), tint);
            add(cx + 14 * std::sin(a1), cy - 14 * std::cos(a1), 0.5f + 0.49f * std::sin(a1),
                0.5f - 0.49f * std::cos(a1), tint);
          }
        } else {
          for (int k = 0; k < 6; ++k) {
            const bool thin = (round + k) % 5 == 0;
            const float x = coordinate(kind, -6, kW + 6), y = coordinate(kind, -6, kH + 6);
            const SDL_Color c = round % 2 ? tint : colour();
            add(x, y, coordinate(2, 0, 1), coordinate(2, 0, 1), c);
            add(thin ? x + 0.5f : coordinate(kind, -6, kW + 6), coordinate(kind, -6, kH + 6),
                coordinate(2, 0, 1), coordinate(2, 0, 1), round % 2 ? tint : colour());
            add(coordinate(kind, -6, kW + 6), thin ? y + 1 : coordinate(kind, -6, kH + 6),
                coordinate(2, 0, 1), coordinate(2, 0, 1), round % 2 ? tint : colour());
          }
        }
        const SDL_Rect clip{static_cast<int>(next() % kW), static_cast<int>(next() % kH), kW / 2,
                            kH / 2};
        SDL_RenderSetClipRect(r, round % 3 == 1 ? &clip : nullptr);
        blit::put_pixels(out, under);
        if (!draw(r, target, t, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                  static_cast<int>(indices.size())))
          continue;
        ++drawn;
        ours = blit::pixels_of(out);
        blit::put_pixels(out, under);
        same = SDL_RenderGeometry(r, t, vertices.data(), static_cast<int>(vertices.size()),
                                  indices.data(), static_cast<int>(indices.size())) == 0 &&
               SDL_RenderFlush(r) == 0;
        same = same && blit::pixels_of(out) == ours;
      }
    }
    // Most rounds are drawn here: one that leaves them all to SDL has checked nothing.

    return same && drawn >= 96;
  }();
  return agrees;
}

}  // namespace pawnrise::desktop::raster
