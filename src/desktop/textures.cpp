#include "desktop/textures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <vector>

#include "desktop/paint/kit.h"
#include "desktop/paint/picture_names.h"

namespace pawnrise::desktop {

namespace {

// Painted sizes go up in steps of 8 pixels: close enough to stay sharp, coarse enough that a
// pulse or a pop-in reuses a few textures instead of painting every frame.
int bucket(float px) {
  // Rounds up to a multiple of 8: 97 to 104 all give 104, and zero or a negative size gives 8.
  int v = static_cast<int>(std::ceil(std::max(px, 1.0f) / 8.0f)) * 8;
  return std::clamp(v, 8, 4096);
}

// Textures unused for this many frames are freed: ten seconds at 60 frames per second, longer
// than a turn, so the die's faces at each size of its beat are painted once a match, not on
// every roll.
constexpr long kKeepFrames = 600;

// A texture whose tint changed this many times within this many frames is fading or flashing:
// it is tinted as it is copied until it settles.
constexpr int kChurnTints = 4;
// The window is counted from its first frame and does not slide with later tints.
constexpr long kChurnFrames = 30;

// Tinted copies of pictures of at least this many bytes are not kept once another tint of the
// same picture is made.
constexpr long kLargeTint = 64 * 1024;

// At most this many tinted copies are kept; the longest unused goes first.
constexpr std::size_t kMaxTinted = 256;

// Large textures (a panel, a card, a long text, a large tinted copy) that neither this frame nor
// the last drew are kept up to this many bytes in all, the longest unused going first: a closed
// panel's pictures would otherwise stay their ten seconds under the next panel's. What a pulse
// passes through was drawn lately and stays.
constexpr long kLargeTexture = 64 * 1024;
constexpr long kUnusedLargeBytes = 512 * 1024;

// Rows a picture of one shade is kept as.
constexpr int kBandRows = 32;

long bytes_of(const Tex& t) {
  return static_cast<long>(t.w) * (t.band > 0 ? t.band : t.h) * 4;
}

// The longest unused of `map`'s large textures last drawn before frame `before`, but `keep`,
// with the bytes of all of them added to `bytes`.
template <class Map>
auto oldest_unused(Map& map, long before, const SDL_Texture* keep, long& bytes) {
  auto oldest = map.end();
  for (auto it = map.begin(); it != map.end(); ++it) {
    const auto& e = it->second;
    if (!e.tex.texture || e.tex.texture == keep || e.last_used >= before ||
        bytes_of(e.tex) < kLargeTexture)
      continue;
    bytes += bytes_of(e.tex);
    if (oldest == map.end() || e.last_used < oldest->second.last_used) oldest = it;
  }
  return oldest;
}

}  // namespace

// A picture's pixels as they are looked at once made: straight RGBA bytes (a decoded picture),
// or native-endian ARGB words (a picture painted in place).
struct Textures::Pixels {
  int w = 0, h = 0;
  const std::uint8_t* rgba = nullptr;
  const std::uint32_t* argb = nullptr;
  std::uint8_t alpha(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>(y) * w + x;
    return rgba ? rgba[i * 4 + 3] : static_cast<std::uint8_t>(argb[i] >> 24);
  }
  // Red, green, blue and alpha from the high byte down.
  std::uint32_t colour(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>(y) * w + x;
    if (!rgba) return argb[i] << 8 | argb[i] >> 24;
    const std::uint8_t* p = &rgba[i * 4];
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  }
};

namespace {

// Alpha sits in the low byte, so opaque white, the tint that changes nothing, packs to 0xFFFFFFFF.
Uint32 packed(SDL_Color c) {
  return Uint32{c.r} << 24 | Uint32{c.g} << 16 | Uint32{c.b} << 8 | c.a;
}

// Patches are found on a grid of tiles this many pixels square; smaller ones are not worth a
// copy of their own.
constexpr int kTile = 8;
constexpr int kLeastPatchTiles = 4;
constexpr std::size_t kMostPatches = 6;

// The largest rectangles of tiles that are wholly clear or wholly opaque, greedily: each grows
// right from its first tile, then down while the whole row below is alike.
std::vector<Patch> find_patches(const Textures::Pixels& p) {
  std::vector<Patch> out;
  const int cols = p.w / kTile, rows = p.h / kTile;
  if (cols < 3 || rows < 3) return out;
  enum : char { kMixed, kClear, kSolid, kTaken };
  std::vector<char> tiles(static_cast<std::size_t>(cols) * rows);
  for (int ty = 0; ty < rows; ++ty)
    for (int tx = 0; tx < cols; ++tx) {
      bool clear = true, solid = true;
      for (int y = ty * kTile; y < (ty + 1) * kTile && (clear || solid); ++y)
        for (int x = tx * kTile; x < (tx + 1) * kTile; ++x) {
          const std::uint8_t a = p.alpha(x, y);
          clear = clear && a == 0;
          solid = solid && a == 255;
        }
      tiles[static_cast<std::size_t>(ty) * cols + tx] = clear ? kClear : solid ? kSolid : kMixed;
    }
  auto at = [&](int tx, int ty) -> char& {
    return tiles[static_cast<std::size_t>(ty) * cols + tx];
  };
  for (int ty = 0; ty < rows; ++ty)
    for (int tx = 0; tx < cols; ++tx) {
      const char kind = at(tx, ty);
      if (kind != kClear && kind != kSolid) continue;
      int w = 1, h = 1;
      while (tx + w < cols && at(tx + w, ty) == kind) ++w;
      for (bool alike = true; alike && ty + h < rows;) {
        for (int x = tx; x < tx + w && alike; ++x) alike = at(x, ty + h) == kind;
        if (alike) ++h;
      }
      for (int y = ty; y < ty + h; ++y)
        for (int x = tx; x < tx + w; ++x) at(x, y) = kTaken;
      if (w * h >= kLeastPatchTiles)
        out.push_back({{tx * kTile, ty * kTile, w * kTile, h * kTile}, kind == kSolid});
    }
  std::sort(out.begin(), out.end(), [](const Patch& a, const Patch& b) {
    return a.rect.w * a.rect.h > b.rect.w * b.rect.h;
  });
  if (out.size() > kMostPatches) out.resize(kMostPatches);
  return out;
}

}  // namespace

std::string font_path(bool bold) {
  const char* names[] = {bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                         bold ? "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"
                              : "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                         bold ? "/usr/local/share/fonts/DejaVuSans-Bold.ttf"
                              : "/usr/local/share/fonts/DejaVuSans.ttf"};
  for (const char* n : names) {
    // With an error code, a folder that cannot be read counts as a missing font instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::exists(n, ec)) return n;
  }
  // With no font found, font() keeps a null and text comes out as an empty Tex.
  return {};
}

Textures::Textures(SDL_Renderer* renderer) : renderer_(renderer) {
  // Under SDL's software renderer a streaming texture is a surface whose pixels it lends without
  // a copy, for the renderer's own blitters to read; elsewhere one would keep a second copy.
  SDL_RendererInfo info{};
  lend_pixels_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Texture* Textures::create(int w, int h) {
  return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                           lend_pixels_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w,
                           h);
}

Textures::~Textures() {
  auto drop = [](Tex& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
  };
  drop(white_);
  for (auto& [k, e] : painted_) drop(e.tex);
  for (auto& [k, e] : decoded_) drop(e.second.tex);
  for (auto& [k, e] : texts_) drop(e.tex);
  for (auto& [k, e] : tinted_) drop(e.tex);
  for (Face& f : faces_)
    if (f.font) TTF_CloseFont(f.font);
}

Tex Textures::upload(const Picture& picture) {
  Tex t;
  if (picture.width <= 0 || picture.height <= 0) return t;
  make_room();
  // In the renderer's native format, so copies, tints and fades take SDL's fast paths.
  t.texture = create(picture.width, picture.height);
  if (!t.texture) return t;
  // Converted a band of rows at a time: a copy of the whole picture in the native format, next
  // to the picture and the texture, would be a third picture's worth of memory while it lasts.
  const int pitch = picture.width * 4;
  const int band = std::max(1, 64 * 1024 / pitch);
  std::vector<std::uint8_t> native(static_cast<std::size_t>(std::min(band, picture.height)) *
                                   pitch);
  for (int y = 0; y < picture.height; y += band) {
    const int rows = std::min(band, picture.height - y);
    SDL_ConvertPixels(picture.width, rows, SDL_PIXELFORMAT_RGBA32,
                      picture.rgba.data() + static_cast<std::size_t>(y) * pitch, pitch,
                      SDL_PIXELFORMAT_ARGB8888, native.data(), pitch);
    const SDL_Rect rect{0, y, picture.width, rows};
    SDL_UpdateTexture(t.texture, &rect, native.data(), pitch);
  }
  looked_at({picture.width, picture.height, picture.rgba.data(), nullptr}, t);
  return t;
}

void Textures::looked_at(const Pixels& pixels, Tex& t) {
  t.opaque = true;
  for (int y = 0; y < pixels.h && t.opaque; ++y)
    for (int x = 0; x < pixels.w && t.opaque; ++x) t.opaque = pixels.alpha(x, y) == 255;
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  t.w = pixels.w;
  t.h = pixels.h;
  edge_of(pixels, t);
  if (!t.opaque)
    if (std::vector<Patch> found = find_patches(pixels); !found.empty())
      patches_[t.texture] = std::move(found);
}

Tex Textures::paint(const std::string& path, int w, int h) {
  Tex t;
  make_room();
  // The software renderer's textures are plain memory: the picture is painted straight into
  // its texture. Elsewhere it is painted beside it and uploaded.
  t.texture = create(w, h);
  if (!t.texture) return t;
  void* locked = nullptr;
  int pitch = 0;
  std::vector<std::uint32_t> beside;
  if (!lend_pixels_ || SDL_LockTexture(t.texture, nullptr, &locked, &pitch) != 0 ||
      pitch != w * 4) {
    if (locked) SDL_UnlockTexture(t.texture);
    locked = nullptr;
    beside.resize(static_cast<std::size_t>(w) * h);
    pitch = w * 4;
  }
  auto* argb = locked ? static_cast<std::uint32_t*>(locked) : beside.data();
  paint::paint_argb(path, w, h, reinterpret_cast<unsigned char*>(argb), pitch);
  if (locked)
    SDL_UnlockTexture(t.texture);
  else
    SDL_UpdateTexture(t.texture, nullptr, argb, pitch);
  looked_at({w, h, nullptr, argb}, t);
  return t;
}

void Textures::destroy(SDL_Texture* t) {
  patches_.erase(t);
  SDL_DestroyTexture(t);
}

void Textures::edge_of(const Pixels& pixels, Tex& t) {
  const int w = pixels.w, h = pixels.h;
  // The shade most of the border shows; what crosses it here and there (confetti, the rays of a
  // win) leaves that shade the border's own.
  std::unordered_map<std::uint32_t, long> seen;
  long border = 0;
  auto look = [&](int x, int y) {
    ++seen[pixels.colour(x, y)];
    ++border;
  };
  for (int x = 0; x < w; ++x) {
    look(x, 0);
    if (h > 1) look(x, h - 1);
  }
  for (int y = 1; y + 1 < h; ++y) {
    look(0, y);
    if (w > 1) look(w - 1, y);
  }
  const auto most = std::max_element(
      seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  if (most == seen.end() || most->second * 2 < border) return;
  const std::uint32_t c = most->first;
  t.has_edge = true;
  t.edge = {static_cast<Uint8>(c >> 24), static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
            static_cast<Uint8>(c)};
}

// Kept outside the swept maps, so it lasts as long as this object; a failed upload is tried again
// on the next call.
Tex Textures::white() {
  if (!white_.texture) {
    Picture p{1, 1, {255, 255, 255, 255}};
    white_ = upload(p);
  }
  return white_;
}

Tex Textures::painted(const std::string& path, float w, float h) {
  const auto key = std::make_tuple(std::string_view(path), bucket(w), bucket(h));
  auto it = painted_.find(key);
  if (it == painted_.end()) {
    Entry e;
    int pw = std::clamp(static_cast<int>(std::lround(w)), 1, 4096);
    int ph = std::clamp(static_cast<int>(std::lround(h)), 1, 4096);
    if (paint::painter_for(path)) {
      if (paint::one_shade(path) && ph > kBandRows) {
        // A dim over the whole screen would be a screen's worth of the same pixel.
        e.tex = paint(path, pw, kBandRows);
        e.tex.band = kBandRows;
        e.tex.h = ph;
        if (e.tex.texture) patches_.erase(e.tex.texture);
      } else {
        e.tex = paint(path, pw, ph);
      }
    }
    it = painted_.emplace(std::make_tuple(path, std::get<1>(key), std::get<2>(key)), e).first;
  }
  touch(it->second);
  return it->second.tex;
}

Tex Textures::rounded(float w, float h, float radius) {
  int bw = bucket(w), bh = bucket(h), r = static_cast<int>(std::lround(radius));
  char name[32];
  const int n = std::snprintf(name, sizeof name, "#rounded/%d", r);
  const auto key = std::make_tuple(std::string_view(name, static_cast<std::size_t>(n)), bw, bh);
  auto it = painted_.find(key);
  if (it == painted_.end()) {
    Picture pic{bw, bh, std::vector<std::uint8_t>(static_cast<std::size_t>(bw) * bh * 4, 0)};
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh);
    cairo_t* cr = cairo_create(s);
    paint::rounded_rect(cr, 0, 0, bw, bh, r * (bw / std::max(w, 1.0f)));
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) {
        // White everywhere, coverage in alpha: tinting then gives any colour.
        std::uint32_t px = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
        std::uint8_t* o = &pic.rgba[(static_cast<std::size_t>(y) * bw + x) * 4];
        o[0] = o[1] = o[2] = 255;
        o[3] = static_cast<std::uint8_t>(px >> 24);
      }
    cairo_surface_destroy(s);
    Entry e;
    e.tex = upload(pic);
    it = painted_.emplace(std::make_tuple(std::string(std::get<0>(key)), bw, bh), e).first;
  }
  touch(it->second);
  return it->second.tex;
}

// Keyed by the picture's address. The entry also holds a share of the picture, so that address
// cannot pass to another picture while the entry lives. The picture must not be null.
Tex Textures::decoded(const std::shared_ptr<const Picture>& picture) {
  auto it = decoded_.find(picture.get());
  if (it == decoded_.end()) {
    Entry e;
    e.tex = upload(*picture);
    it = decoded_.emplace(picture.get(), std::make_pair(picture, e)).first;
  }
  touch(it->second.second);
  return it->second.second.tex;
}

TTF_Font* Textures::font(int px, bool bold) {
  // One face of each weight, set to the size asked for: a face for every size (a breathing
  // button's label passes through many) would hold the font's tables once per size. The pixels
  // are the same as a face opened at that size.
  Face& face = faces_[bold ? 1 : 0];
  if (!face.opened) {
    face.opened = true;
    const std::string path = font_path(bold);
    face.font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), px);
    face.px = px;
  }
  if (face.font && face.px != px && TTF_SetFontSize(face.font, px) == 0) face.px = px;
  return face.font && face.px == px ? face.font : nullptr;
}

namespace {

// `lines` drawn one under the other in `ink`, each placed by `align` in the widest one's width.
SDL_Surface* render_lines(TTF_Font* f, const std::vector<std::string>& lines, SDL_Color ink,
                          TextAlign align) {
  // Every line is rendered before any is placed, because alignment needs the widest. An empty line
  // stays null but still takes up its row.
  std::vector<SDL_Surface*> drawn;
  int width = 0;
  for (const std::string& l : lines) {
    SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(f, l.c_str(), ink);
    drawn.push_back(s);
    if (s) width = std::max(width, s->w);
  }
  const int skip = TTF_FontLineSkip(f);
  SDL_Surface* out =
      width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, skip * static_cast<int>(lines.size()),
                                                 32, SDL_PIXELFORMAT_ARGB8888)
                : nullptr;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SDL_Surface* s = drawn[i];
    if (!s) continue;
    // Without a block to copy into, the loop still runs to free the rendered lines.
    if (out) {
      SDL_Rect at{0, static_cast<int>(i) * skip, s->w, s->h};
      // In a block 200 wide, a line of 150 starts at 25 when centred and at 50 when aligned right.
      if (align == TextAlign::Center) at.x = (width - s->w) / 2;
      if (align == TextAlign::Right) at.x = width - s->w;
      // Copied as they are: the block starts clear, and blending would darken the edges.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, out, &at);
    }
    SDL_FreeSurface(s);
  }
  return out;
}

}  // namespace

text_layout::Measure Textures::measure(int px, bool bold) {
  // Laying a text out measures many of its pieces once each: they are not kept.
  return [this, px, bold](std::string_view s) { return measured_width(std::string(s), px, bold); };
}

Tex Textures::text(const std::string& text, int px, bool bold, int wrap_px, TextAlign align,
                   SDL_Color colour, int max_lines) {
  px = std::clamp(px, 4, 512);
  const Uint32 rgb = Uint32{colour.r} << 16 | Uint32{colour.g} << 8 | colour.b;
  const auto key = std::make_tuple(std::string_view(text), px, bold, wrap_px,
                                   static_cast<int>(align), rgb, max_lines);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    // The same text in other colours that neither this frame nor the last drew: a glowing
    // title, a colour fade. Kept, they would pile up a copy for every step.
    for (auto c = texts_.lower_bound(std::make_tuple(std::string_view(text), px, bold, wrap_px,
                                                     static_cast<int>(align), Uint32{0},
                                                     std::numeric_limits<int>::min()));
         c != texts_.end() && std::get<0>(c->first) == text && std::get<1>(c->first) == px &&
         std::get<2>(c->first) == bold && std::get<3>(c->first) == wrap_px &&
         std::get<4>(c->first) == static_cast<int>(align);)
      if (std::get<6>(c->first) == max_lines && c->second.last_used < frame_ - 1) {
        if (c->second.tex.texture) {
          forget_tints_of(c->second.tex.texture);
          destroy(c->second.tex.texture);
        }
        c = texts_.erase(c);
      } else {
        ++c;
      }
    Entry e;
    if (TTF_Font* f = font(px, bold); f && !text.empty()) {
      // Rendered in its colour once, instead of white and tinted on every copy.
      const SDL_Color ink{colour.r, colour.g, colour.b, 255};
      SDL_Surface* s =
          wrap_px > 0
              ? render_lines(f, text_layout::wrap(text, wrap_px, max_lines, measure(px, bold)), ink,
                             align)
              : TTF_RenderUTF8_Blended(f, text.c_str(), ink);
      if (s) {
        make_room();
        if (lend_pixels_ && s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s)) {
          e.tex.texture = create(s->w, s->h);
          if (e.tex.texture &&
              SDL_UpdateTexture(e.tex.texture, nullptr, s->pixels, s->pitch) != 0) {
            SDL_DestroyTexture(e.tex.texture);
            e.tex.texture = nullptr;
          }
        } else {
          e.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
        }
        if (e.tex.texture) {
          SDL_SetTextureBlendMode(e.tex.texture, SDL_BLENDMODE_BLEND);
          SDL_SetTextureScaleMode(e.tex.texture, SDL_ScaleModeLinear);
        }
        e.tex.w = s->w;
        e.tex.h = s->h;
        SDL_FreeSurface(s);
      }
    }
    it = texts_
             .emplace(
                 std::make_tuple(text, px, bold, wrap_px, static_cast<int>(align), rgb, max_lines),
                 e)
             .first;
  }
  touch(it->second);
  return it->second.tex;
}

int Textures::line_height(int px, bool bold) {
  px = std::clamp(px, 4, 512);
  const auto key = std::make_pair(px, bold);
  if (auto it = line_heights_.find(key); it != line_heights_.end()) return it->second;
  TTF_Font* f = font(px, bold);
  const int h = f ? std::max(1, TTF_FontLineSkip(f)) : std::max(1, px);
  line_heights_.emplace(key, h);
  return h;
}

int Textures::text_width(const std::string& text, int px, bool bold) {
  px = std::clamp(px, 4, 512);
  // Names that shrink to fit are measured on every frame they are drawn: measured once.
  const auto key = std::make_tuple(std::string_view(text), px, bold);
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  const int w = measured_width(text, px, bold);
  widths_.emplace(std::make_tuple(text, px, bold), w);
  return w;
}

int Textures::measured_width(const std::string& text, int px, bool bold) {
  int w = 0, h = 0;
  TTF_Font* f = font(std::clamp(px, 4, 512), bold);
  if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

const std::string& Textures::one_line(const std::string& text, int px, bool bold, int width_px) {
  if (width_px <= 0 || text.empty()) return text;
  const auto key = std::make_tuple(std::string_view(text), px, bold, width_px);
  if (auto it = one_lines_.find(key); it != one_lines_.end()) return it->second;
  std::string out = text_layout::one_line(text, width_px, measure(px, bold));
  return one_lines_.emplace(std::make_tuple(text, px, bold, width_px), std::move(out))
      .first->second;
}

Tex Textures::tinted(const Tex& t, SDL_Color tint) {
  if (!t.texture || packed(tint) == 0xFFFFFFFFu) return {};
  const auto key = std::make_pair(t.texture, packed(tint));
  if (auto it = tinted_.find(key); it != tinted_.end()) {
    touch(it->second);
    return it->second.tex;
  }
  Churn& churn = churn_[t.texture];
  if (settled(churn)) {
    churn.since = frame_;
    churn.made = 0;
  }
  if (packed(tint) != churn.tint) {
    churn.tint = packed(tint);
    churn.changed = frame_;
  }
  if (churn.made >= kChurnTints) return {};
  if (tinted_.size() >= kMaxTinted) {
    // Only a copy this frame has not drawn may go: the frame's commands still name the others.
    auto oldest = tinted_.end();
    for (auto it = tinted_.begin(); it != tinted_.end(); ++it)
      if (it->second.last_used < frame_ &&
          (oldest == tinted_.end() || it->second.last_used < oldest->second.last_used))
        oldest = it;
    if (oldest == tinted_.end()) return {};
    if (oldest->second.last_used >= frame_ - 1) ++dropped_;
    destroy(oldest->second.tex.texture);
    tinted_.erase(oldest);
  }
  make_room(t.texture);
  Entry e;
  e.tex = bake(t, tint);
  if (!e.tex.texture) return {};
  // A large picture whose tint moves on slowly (a glow, a slow fade) would otherwise leave a
  // copy for every step: the ones neither this frame nor the last drew go now. Small copies
  // stay, so a pulse that comes back to its tints finds them made.
  const bool large = bytes_of(t) >= kLargeTint;
  for (auto it = tinted_.lower_bound({t.texture, 0});
       large && it != tinted_.end() && it->first.first == t.texture;)
    if (it->second.last_used < frame_ - 1) {
      destroy(it->second.tex.texture);
      it = tinted_.erase(it);
    } else {
      ++it;
    }
  ++churn_[t.texture].made;
  touch(e);
  return tinted_.emplace(key, e).first->second.tex;
}

// A texture that made its tints too fast stays tinted as it is copied until its tint has not
// moved for a while: a pulse that never settles would otherwise make a few copies again every
// half second.
bool Textures::settled(const Churn& churn) const {
  const long since = churn.made >= kChurnTints ? churn.changed : churn.since;
  return frame_ - since > kChurnFrames;
}

Tex Textures::bake(const Tex& t, SDL_Color tint) {
  Tex out;
  if (!SDL_RenderTargetSupported(renderer_)) return out;
  const int rows = t.band > 0 ? t.band : t.h;
  out.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, t.w, rows);
  if (!out.texture) return out;
  // Copied over without blending, the modulated pixels are what lands: the copy the frame would
  // have made, made once.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  bool made = SDL_SetRenderTarget(renderer_, out.texture) == 0;
  if (made) {
    SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t.texture, tint.a);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
    made = SDL_RenderCopy(renderer_, t.texture, nullptr, nullptr) == 0;
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, 255);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_Texture* lending = made && lend_pixels_ ? create(t.w, rows) : nullptr;
  if (lending) {
    // Read back, as SDL drew them, into a texture that lends its pixels.
    void* pixels = nullptr;
    int pitch = 0;
    made = SDL_LockTexture(lending, nullptr, &pixels, &pitch) == 0;
    if (made) {
      made = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
      SDL_UnlockTexture(lending);
    }
  }
  SDL_SetRenderTarget(renderer_, target);
  if (lending) {
    SDL_DestroyTexture(out.texture);
    out.texture = lending;
  }
  if (!made) {
    SDL_DestroyTexture(out.texture);
    return {};
  }
  SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
  out.w = t.w;
  out.h = t.h;
  out.band = t.band;
  out.opaque = t.opaque && tint.a == 255;
  // Clear stays clear under any tint; opaque stays opaque only at full alpha.
  const auto& source = patches(t.texture);
  std::vector<Patch> kept;
  kept.reserve(source.size());
  for (const Patch& p : source)
    if (!p.solid || tint.a == 255) kept.push_back(p);
  if (!kept.empty()) patches_[out.texture] = std::move(kept);
  return out;
}

void Textures::forget_tints() {
  if (!tinted_.empty()) ++dropped_;
  for (auto& [k, e] : tinted_) destroy(e.tex.texture);
  tinted_.clear();
  churn_.clear();
}

void Textures::forget_tints_of(SDL_Texture* source) {
  churn_.erase(source);
  for (auto it = tinted_.lower_bound({source, 0});
       it != tinted_.end() && it->first.first == source;) {
    destroy(it->second.tex.texture);
    it = tinted_.erase(it);
  }
}

template <class Map>
void Textures::sweep(Map& map, long keep_frames) {
  for (auto it = map.begin(); it != map.end();) {
    auto& entry = [&]() -> auto& {
      if constexpr (requires { it->second.second; }) {
        return it->second.second;
      } else {
        return it->second;
      }
    }
    ();
    if (frame_ - entry.last_used > keep_frames) {
      if (entry.tex.texture) {
        // A texture made later may get the same address: its tints must not be found for it.
        forget_tints_of(entry.tex.texture);
        destroy(entry.tex.texture);
      }
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

void Textures::make_room(const SDL_Texture* keep) {
  for (;;) {
    long bytes = 0;
    const long before = frame_ - 1;
    const auto picture = oldest_unused(painted_, before, keep, bytes);
    const auto text = oldest_unused(texts_, before, keep, bytes);
    const auto copy = oldest_unused(tinted_, before, keep, bytes);
    if (bytes <= kUnusedLargeBytes) return;
    auto age = [](const auto& map, const auto& it) {
      return it == map.end() ? std::numeric_limits<long>::max() : it->second.last_used;
    };
    const long p = age(painted_, picture), x = age(texts_, text), c = age(tinted_, copy);
    if (c <= p && c <= x) {
      destroy(copy->second.tex.texture);
      tinted_.erase(copy);
    } else if (p <= x) {
      forget_tints_of(picture->second.tex.texture);
      destroy(picture->second.tex.texture);
      painted_.erase(picture);
    } else {
      forget_tints_of(text->second.tex.texture);
      destroy(text->second.tex.texture);
      texts_.erase(text);
    }
  }
}

void Textures::end_frame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  sweep(tinted_, kKeepFrames);
  sweep(painted_, kKeepFrames);
  sweep(decoded_, kKeepFrames);
  sweep(texts_, kKeepFrames);
  for (auto it = churn_.begin(); it != churn_.end();)
    it = settled(it->second) ? churn_.erase(it) : std::next(it);
  // Texts that change every second (timers, counters) would grow this for ever; it is cheap to
  // work out again.
  if (fitted_.size() > 4096) fitted_.clear();
  if (one_lines_.size() > 4096) one_lines_.clear();
  if (widths_.size() > 4096) widths_.clear();
}

void Textures::forget_all() {
  for (auto& [k, e] : tinted_) destroy(e.tex.texture);
  for (auto& [k, e] : painted_)
    if (e.tex.texture) destroy(e.tex.texture);
  for (auto& [k, d] : decoded_)
    if (d.second.tex.texture) destroy(d.second.tex.texture);
  for (auto& [k, e] : texts_)
    if (e.tex.texture) destroy(e.tex.texture);
  tinted_.clear();
  painted_.clear();
  decoded_.clear();
  texts_.clear();
  churn_.clear();
  ++dropped_;
}

int Textures::fitted_size(const std::string& text, int px, bool bold, int wrap_px) {
  if (wrap_px <= 0 || text.empty()) return px;
  const auto key = std::make_tuple(std::string_view(text), px, bold, wrap_px);
  if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
  std::vector<std::string> words;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find_first_of(" \n", from);
    if (to == std::string::npos) to = text.size();
    if (to > from) words.push_back(text.substr(from, to - from));
    from = to + 1;
  }
  int size = px;
  constexpr int kSmallest = 8;
  while (size > kSmallest) {
    int widest = 0;
    for (const auto& w : words) widest = std::max(widest, text_width(w, size, bold));
    if (widest <= wrap_px) break;
    // Text width grows about linearly with the size; step down at least one pixel.
    size = std::max(kSmallest, std::min(size - 1, size * wrap_px / std::max(widest, 1)));
  }
  fitted_.emplace(std::make_tuple(text, px, bold, wrap_px), size);
  return size;
}

}  // namespace pawnrise::desktop
