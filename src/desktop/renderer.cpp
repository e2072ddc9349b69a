#include "desktop/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

#include "platform/app.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "services/ads_manager.h"

namespace pawnrise::desktop {

using namespace std::string_view_literals;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Uint8 byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The letterbox bars: the night behind the game, a shade darker than any screen's background.
constexpr SDL_Color kBars{14, 8, 30, 255};

bool same_vertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y &&
         a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
         a.color.a == b.color.a;
}

}  // namespace

SDL_Color to_sdl(const Color& c) {
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Renderer::Renderer(SDL_Renderer* renderer, Keep keep)
    : sdl_(renderer), keep_(keep), textures_(renderer) {
  // SDL's software renderer draws into memory of its own that keeps every pixel from one present
  // to the next; a renderer on a graphics card may hand back any buffer after a present.
  SDL_RendererInfo info{};
  in_texture_ = SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() {
  if (kept_) SDL_DestroyTexture(kept_);
}

void Renderer::forget_kept() {
  if (kept_) SDL_DestroyTexture(kept_);
  kept_ = nullptr;
  kept_w_ = kept_h_ = 0;
  kept_holds_ = false;
  textures_.forget_tints();
  invalidate();
}

void Renderer::draw(App& app) {
  record(app);
  issue();
}

bool Renderer::draw_if_changed(App& app) {
  record(app);
  if (frame_ == last_) return false;
  issue();
  return true;
}

void Renderer::record(App& app) {
  std::swap(frame_, last_);
  if (lost_) {
    last_.clear();
    last_.out_w = -1;
    lost_ = false;
  }
  frame_.clear();
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(sdl_, &out_w, &out_h);
  box_ = Letterbox::fit(out_w, out_h);
  frame_.out_w = out_w;
  frame_.out_h = out_h;
  clip(nullptr);
  // Nothing but the background is drawn over the bars: objects laid out past the canvas edge are
  // cut as a phone's screen would cut them.
  SDL_Rect clip{static_cast<int>(std::floor(box_.left)), static_cast<int>(std::floor(box_.top)),
                static_cast<int>(std::ceil(kCanvasWidth * box_.scale)),
                static_cast<int>(std::ceil(kCanvasHeight * box_.scale))};
  Tex whole;
  backdrop_ = canvas_background(app, whole);
  if (backdrop_) {
    // The screen's background reaches into the bars: its picture is painted for the whole
    // output, so its light and gradient run on unbroken past the canvas edge, and stands in for
    // the canvas's own copy of it. Everything laid on it stays on the canvas.
    const Image& img = *backdrop_->get<Image>();
    Command c;
    c.kind = Command::Copy;
    c.texture = whole.texture;
    c.dst = {0, 0, static_cast<float>(out_w), static_cast<float>(out_h)};
    c.colour = shaded(to_sdl(img.color));
    c.blend = SDL_BLENDMODE_NONE;
    c.stretched = whole.w != out_w || whole.h != out_h;
    frame_.commands.push_back(c);
    this->clip(&clip);
  } else {
    // Only the bars are filled, and then the canvas: a full-screen fill under the whole canvas
    // would cost as much as a background.
    const SDL_Rect bars[] = {{0, 0, out_w, clip.y},
                             {0, clip.y + clip.h, out_w, out_h - clip.y - clip.h},
                             {0, clip.y, clip.x, clip.h},
                             {clip.x + clip.w, clip.y, out_w - clip.x - clip.w, clip.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) fill(bar, kBars);
    this->clip(&clip);
    fill(clip, {36, 18, 79, 255});
  }
  clip_now_ = canvas_ = clip;
  // Nothing moves while the frame is recorded: each object's place is worked out once, from its
  // parent's.
  pass_ = GameObject::new_pass();
  // Either way the frame's first commands set every pixel of the output, whatever it showed
  // before.
  for (GameObject* root : app.roots()) draw_tree(*root, app.time().real);
  draw_focus(app.time().real);
  draw_focus_ring(app);
  draw_ads(app);
  draw_toast(app);
  draw_tray(app);
  this->clip(nullptr);
  place(frame_);
  textures_.end_frame();
}

void Renderer::clip(const SDL_Rect* r) {
  clip_rect_ = r ? *r : SDL_Rect{0, 0, frame_.out_w, frame_.out_h};
  Command c;
  c.kind = Command::Clip;
  c.has_clip = r != nullptr;
  if (r) c.rect = *r;
  frame_.commands.push_back(c);
}

void Renderer::fill(const SDL_Rect& r, SDL_Color colour) {
  Command c;
  c.kind = Command::Fill;
  c.dst = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
           static_cast<float>(r.h)};
  c.colour = colour;
  c.blend = SDL_BLENDMODE_NONE;
  frame_.commands.push_back(c);
}

void Renderer::issue() {
  // Only the game's own way of drawing copies with our blitters: the plain ways stay SDL's
  // frame, the one the kept frame must equal pixel for pixel.
  direct_ = keep_ == Keep::Everything && !in_texture_ ? blit::target_of(sdl_) : blit::Target{};
  if (!(keep_ == Keep::Everything && issue_damaged())) {
    redrawn_ = {static_cast<long>(frame_.out_w) * frame_.out_h, 1};
    for (const Command& c : frame_.commands) issue(c);
  }
  direct_ = {};
}

namespace {

bool same_rect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool meets(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool holds(const SDL_Rect& outer, const SDL_Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

long area_of(const SDL_Rect& r) {
  return static_cast<long>(r.w) * r.h;
}

// Two damaged rectangles are drawn as one when that adds little: each costs a pass over the
// frame's commands and a clip per command drawn in it, about as much as drawing a few hundred
// pixels more of a blended frame (the four-colour match's bench is quickest at this slack).
constexpr long kJoinSlack = 16 * 16;

bool whole_pixels(const SDL_FRect& r) {
  return r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) &&
         r.h == std::floor(r.h);
}

// `pieces` without `hole`, still as rectangles that do not overlap.
void cut_out(std::vector<SDL_Rect>& pieces, const SDL_Rect& hole, std::vector<SDL_Rect>& scratch);

}  // namespace

bool Renderer::extent(const Frame& f, const Command& c, SDL_FRect& r) {
  if (c.kind == Command::Clip) return false;
  if (c.kind != Command::Geometry) {
    r = c.dst;
    if (c.angle != 0) {
      // The turned copy's box round the same centre.
      const double rad = c.angle * 3.14159265358979 / 180;
      const auto ca = static_cast<float>(std::fabs(std::cos(rad)));
      const auto sa = static_cast<float>(std::fabs(std::sin(rad)));
      const float w = c.dst.w * ca + c.dst.h * sa, h = c.dst.w * sa + c.dst.h * ca;
      r = {c.dst.x + c.dst.w / 2 - w / 2, c.dst.y + c.dst.h / 2 - h / 2, w, h};
    }
    return true;
  }
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < c.vertex_count; ++i) {
    const SDL_FPoint& p = f.vertices[static_cast<std::size_t>(c.first_vertex + i)].position;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  r = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void Renderer::place(Frame& f) {
  f.placed.clear();
  f.stretched.clear();
  const SDL_Rect out{0, 0, std::max(f.out_w, 0), std::max(f.out_h, 0)};
  SDL_Rect clip = out;
  for (std::size_t i = 0; i < f.commands.size(); ++i) {
    const Command& c = f.commands[i];
    SDL_FRect e;
    if (!extent(f, c, e)) {
      if (!c.has_clip || !SDL_IntersectRect(&c.rect, &out, &clip))
        clip = c.has_clip ? SDL_Rect{} : out;
      continue;
    }
    if (e.w <= 0 || e.h <= 0 || clip.w <= 0 || clip.h <= 0) continue;
    // A pixel of slack each way: copies land on whole pixels and blending spills into the edge
    // ones.
    const int x0 = static_cast<int>(std::floor(e.x)) - 1,
              y0 = static_cast<int>(std::floor(e.y)) - 1;
    const SDL_Rect r{x0, y0, static_cast<int>(std::ceil(e.x + e.w)) + 1 - x0,
                     static_cast<int>(std::ceil(e.y + e.h)) + 1 - y0};
    Placed p;
    p.command = i;
    p.clip = clip;
    if (!SDL_IntersectRect(&r, &clip, &p.area)) continue;
    f.placed.push_back(p);
    if (c.stretched) f.stretched.push_back(p.area);
  }
}

bool Renderer::same_placed(const Frame& a, const Placed& pa, const Frame& b, const Placed& pb) {
  const Command& c = a.commands[pa.command];
  const Command& d = b.commands[pb.command];
  if (!same_rect(pa.clip, pb.clip) || !c.same_look(d)) return false;
  if (c.kind != Command::Geometry) return true;
  const auto v = a.vertices.begin() + c.first_vertex, w = b.vertices.begin() + d.first_vertex;
  const auto x = a.indices.begin() + c.first_index, y = b.indices.begin() + d.first_index;
  return std::equal(v, v + c.vertex_count, w, same_vertex) && std::equal(x, x + c.index_count, y);
}

void Renderer::solid_parts(const Frame& f, const Placed& p, std::vector<SDL_Rect>& out) const {
  const Command& c = f.commands[p.command];
  if ((c.kind != Command::Fill && c.kind != Command::Copy) || c.angle != 0 || c.stretched ||
      !whole_pixels(c.dst))
    return;
  const SDL_Rect dst{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y),
                     static_cast<int>(c.dst.w), static_cast<int>(c.dst.h)};
  auto add = [&](const SDL_Rect& r) {
    SDL_Rect in;
    if (SDL_IntersectRect(&r, &p.clip, &in)) out.push_back(in);
  };
  // Drawn without blending, a fill or a copy of its texture's own size replaces every pixel.
  if (c.blend == SDL_BLENDMODE_NONE) {
    add(dst);
    return;
  }
  // Blended, a copy at full alpha replaces the pixels under its picture's opaque patches.
  if (c.kind != Command::Copy || c.blend != SDL_BLENDMODE_BLEND || c.colour.a != 255 || c.flip)
    return;
  for (const Patch& patch : textures_.patches(c.texture))
    if (patch.solid) add({dst.x + patch.rect.x, dst.y + patch.rect.y, patch.rect.w, patch.rect.h});
}

namespace {

// The pixels a triangle may touch: its box, a pixel of slack each way.
SDL_Rect triangle_box(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const float left = std::min({a.position.x, b.position.x, c.position.x});
  const float right = std::max({a.position.x, b.position.x, c.position.x});
  const float top = std::min({a.position.y, b.position.y, c.position.y});
  const float bottom = std::max({a.position.y, b.position.y, c.position.y});
  const int x0 = static_cast<int>(std::floor(left)) - 1, y0 = static_cast<int>(std::floor(top)) - 1;
  return {x0, y0, static_cast<int>(std::ceil(right)) + 1 - x0,
          static_cast<int>(std::ceil(bottom)) + 1 - y0};
}

// The triangles of a command, by threes of indices into its vertices.
struct Triangles {
  const SDL_Vertex* vertices;
  const int* indices;
  int count;
  const SDL_Vertex& corner(int t, int k) const { return vertices[indices[3 * t + k]]; }
  bool same(int t, const Triangles& o, int u) const {
    for (int k = 0; k < 3; ++k)
      if (!same_vertex(corner(t, k), o.corner(u, k))) return false;
    return true;
  }
  // Whether triangles t and t + 1 together make an upright rectangle, which the software
  // renderer draws as one rectangle rather than as two triangles: what one of them draws then
  // depends on the other.
  bool may_pair(int t) const {
    if (t < 0 || t + 1 >= count) return false;
    std::array<float, 6> xs{}, ys{};
    for (int i = 0; i < 6; ++i) {
      const SDL_FPoint& p = corner(t + i / 3, i % 3).position;
      xs[static_cast<std::size_t>(i)] = p.x;
      ys[static_cast<std::size_t>(i)] = p.y;
    }
    auto distinct = [](std::array<float, 6> v) {
      std::sort(v.begin(), v.end());
      return std::unique(v.begin(), v.end()) - v.begin();
    };
    return distinct(xs) == 2 && distinct(ys) == 2;
  }
};

}  // namespace

void Renderer::triangle_damage(const Command& c, const Command& d, const SDL_Rect& clip,
                               std::size_t after) {
  const Triangles was{last_.vertices.data() + c.first_vertex, last_.indices.data() + c.first_index,
                      c.index_count / 3};
  const Triangles now{frame_.vertices.data() + d.first_vertex,
                      frame_.indices.data() + d.first_index, d.index_count / 3};
  // The software renderer draws each triangle on its own, so only the ones that changed damage,
  // with their neighbours where two of them may have been drawn as one rectangle.
  const int least = std::min(was.count, now.count);
  int head = 0, tail = 0;
  while (head < least && was.same(head, now, head)) ++head;
  while (tail < least - head && was.same(was.count - 1 - tail, now, now.count - 1 - tail)) ++tail;
  while (head > 0 && (was.may_pair(head - 1) || now.may_pair(head - 1))) --head;
  while (tail > 0 && (was.may_pair(was.count - tail - 1) || now.may_pair(now.count - tail - 1) ||
                      was.may_pair(was.count - tail)))
    --tail;
  auto add = [&](const Triangles& t, int from, int to) {
    for (int i = from; i < to; ++i) {
      const SDL_Rect box = triangle_box(t.corner(i, 0), t.corner(i, 1), t.corner(i, 2));
      SDL_Rect in;
      if (SDL_IntersectRect(&box, &clip, &in)) raw_.push_back({in, after});
    }
  };
  add(was, head, was.count - tail);
  add(now, head, now.count - tail);
}

void Renderer::find_damage() {
  damage_.clear();
  raw_.clear();
  solid_from_.clear();
  // An upright blended copy of its texture's own size on whole pixels: where its picture is
  // wholly clear it leaves the output as it is, whatever its tint.
  auto recolourable = [](const Command& c) {
    return c.kind == Command::Copy && c.blend == SDL_BLENDMODE_BLEND && c.flip == 0 &&
           c.angle == 0 && !c.stretched && whole_pixels(c.dst);
  };
  const std::vector<Placed>& was = last_.placed;
  const std::vector<Placed>& now = frame_.placed;
  auto same = [&](std::size_t i, std::size_t j) {
    return same_placed(last_, was[i], frame_, now[j]);
  };
  // What is alike at both ends is matched in place; between, commands of lists as long are
  // matched one for one, and of lists of other lengths all damage where they draw.
  const std::size_t least = std::min(was.size(), now.size());
  std::size_t head = 0, tail = 0;
  while (head < least && same(head, head)) ++head;
  while (tail < least - head && same(was.size() - 1 - tail, now.size() - 1 - tail)) ++tail;
  const std::size_t was_end = was.size() - tail, now_end = now.size() - tail;
  unchanged_.assign(now.size(), 1);
  if (was_end - head == now_end - head) {
    for (std::size_t i = head; i < was_end; ++i) {
      if (same(i, i)) continue;
      unchanged_[i] = 0;
      const Command& c = last_.commands[was[i].command];
      const Command& d = frame_.commands[now[i].command];
      if (c.kind == Command::Geometry && d.kind == Command::Geometry && c.texture == d.texture &&
          same_rect(was[i].clip, now[i].clip)) {
        triangle_damage(c, d, now[i].clip, i + 1);
        continue;
      }
      if (!same_rect(was[i].clip, now[i].clip) || !recolourable(c) || !recolourable(d) ||
          c.dst.x != d.dst.x || c.dst.y != d.dst.y || c.dst.w != d.dst.w || c.dst.h != d.dst.h) {
        raw_.push_back({was[i].area, i + 1});
        raw_.push_back({now[i].area, i + 1});
        continue;
      }
      // Only its tint or its picture changed: not where both pictures are wholly clear, which a
      // blended copy leaves as it was under any tint.
      cut_pieces_.assign(1, now[i].area);
      const int x = static_cast<int>(d.dst.x), y = static_cast<int>(d.dst.y);
      for (const Patch& p : textures_.patches(c.texture)) {
        if (p.solid) continue;
        for (const Patch& q : textures_.patches(d.texture)) {
          SDL_Rect both;
          if (q.solid || !SDL_IntersectRect(&p.rect, &q.rect, &both)) continue;
          both.x += x;
          both.y += y;
          cut_out(cut_pieces_, both, cut_scratch_);
        }
      }
      for (const SDL_Rect& r : cut_pieces_) raw_.push_back({r, i + 1});
    }
  } else {
    std::fill(unchanged_.begin() + static_cast<std::ptrdiff_t>(head),
              unchanged_.begin() + static_cast<std::ptrdiff_t>(now_end), 0);
    for (std::size_t i = head; i < was_end; ++i) raw_.push_back({was[i].area, now_end});
    for (std::size_t i = head; i < now_end; ++i) raw_.push_back({now[i].area, now_end});
  }
  if (raw_.empty()) return;
  // A pixel an unchanged command drawn later covers with opaque pixels in both frames is that
  // command's and what is drawn over it, whatever changed under it.
  SDL_Rect bounds = raw_.front().rect;
  for (const Raw& r : raw_) bounds = joined(bounds, r.rect);
  solid_.clear();
  solid_owner_.clear();
  solid_from_.assign(1, 0);
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (meets(now[i].area, bounds)) solid_parts(frame_, now[i], solid_);
    solid_owner_.resize(solid_.size(), i);
    solid_from_.push_back(solid_.size());
  }
  for (const Raw& r : raw_) {
    cut_pieces_.assign(1, r.rect);
    for (std::size_t j = r.after; j < now.size() && !cut_pieces_.empty(); ++j) {
      if (!unchanged_[j]) continue;
      for (std::size_t k = solid_from_[j]; k < solid_from_[j + 1]; ++k)
        if (meets(solid_[k], r.rect)) cut_out(cut_pieces_, solid_[k], cut_scratch_);
    }
    damage_.insert(damage_.end(), cut_pieces_.begin(), cut_pieces_.end());
  }
}

void Renderer::settle_damage() {
  // Parted where they overlap, so that each pixel is drawn once...
  cut_scratch_.clear();
  settled_.clear();
  for (const SDL_Rect& r : damage_) {
    cut_pieces_.assign(1, r);
    for (const SDL_Rect& s : settled_)
      if (meets(s, r)) cut_out(cut_pieces_, s, cut_scratch_);
    settled_.insert(settled_.end(), cut_pieces_.begin(), cut_pieces_.end());
  }
  damage_.swap(settled_);
  // ... then joined where that draws few pixels more and cuts into no other.
  for (std::size_t i = 0; i < damage_.size(); ++i)
    for (std::size_t j = i + 1; j < damage_.size();) {
      const SDL_Rect u = joined(damage_[i], damage_[j]);
      long drawn = area_of(damage_[i]) + area_of(damage_[j]);
      bool join = area_of(u) <= drawn + kJoinSlack;
      for (std::size_t k = 0; join && k < damage_.size(); ++k) {
        if (k == i || k == j || !meets(u, damage_[k])) continue;
        if (holds(u, damage_[k])) {
          drawn += area_of(damage_[k]);
        } else {
          join = false;
        }
      }
      if (!join || area_of(u) > drawn + kJoinSlack) {
        ++j;
        continue;
      }
      damage_[i] = u;
      // What the joined rectangle holds goes, the one joined with it among them.
      std::size_t kept = 0, at = i;
      for (std::size_t k = 0; k < damage_.size(); ++k) {
        if (k != i && holds(u, damage_[k])) {
          if (k < i) --at;
          continue;
        }
        damage_[kept++] = damage_[k];
      }
      damage_.resize(kept);
      i = at;
      j = i + 1;
    }
  // A stretched copy is drawn whole wherever it is drawn at all, so once in one rectangle that
  // holds it: rectangles grown over one and meeting another are joined.
  for (bool grown = !frame_.stretched.empty(); grown;) {
    grown = false;
    for (SDL_Rect& d : damage_)
      for (const SDL_Rect& area : frame_.stretched)
        if (meets(area, d) && !holds(d, area)) {
          d = joined(d, area);
          grown = true;
        }
    for (std::size_t i = 0; grown && i < damage_.size(); ++i)
      for (std::size_t j = i + 1; j < damage_.size();) {
        if (!meets(damage_[i], damage_[j])) {
          ++j;
          continue;
        }
        damage_[i] = joined(damage_[i], damage_[j]);
        damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(j));
        j = i + 1;
      }
  }
  // Each rectangle is drawn again from the last command that covers it wholly: what lies under
  // that one is not seen.
  damage_from_.assign(damage_.size(), 0);
  if (solid_from_.size() != frame_.placed.size() + 1) return;
  for (std::size_t k = 0; k < damage_.size(); ++k)
    for (std::size_t s = solid_.size(); s-- > 0;)
      if (holds(solid_[s], damage_[k])) {
        damage_from_[k] = solid_owner_[s];
        break;
      }
}

bool Renderer::issue_damaged() {
  if (in_texture_) {
    if (!SDL_RenderTargetSupported(sdl_)) return false;
    if (!kept_ || kept_w_ != frame_.out_w || kept_h_ != frame_.out_h) {
      if (kept_) SDL_DestroyTexture(kept_);
      kept_holds_ = false;
      kept_w_ = kept_h_ = 0;
      kept_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                frame_.out_w, frame_.out_h);
      if (!kept_) return false;
      SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
      kept_w_ = frame_.out_w;
      kept_h_ = frame_.out_h;
    }
  }
  // A texture the last frame drew may have been freed and its address given to another.
  const bool whole = !kept_holds_ || last_.out_w != frame_.out_w || last_.out_h != frame_.out_h ||
                     textures_.dropped() != kept_drops_;
  kept_drops_ = textures_.dropped();
  damage_.clear();
  if (!whole) {
    find_damage();
    settle_damage();
  }
  redrawn_ = {};
  if (whole) {
    redrawn_ = {static_cast<long>(frame_.out_w) * frame_.out_h, 1};
  } else {
    for (const SDL_Rect& d : damage_) redrawn_.pixels += area_of(d);
    redrawn_.rectangles = static_cast<int>(damage_.size());
  }
  if (whole || !damage_.empty()) {
    kept_holds_ = false;
    if (in_texture_ && SDL_SetRenderTarget(sdl_, kept_) != 0) return false;
    if (whole) {
      for (const Command& c : frame_.commands) issue(c);
    } else {
      // Each damaged rectangle is drawn afresh from the last command that covers it wholly with
      // opaque pixels (the frame's first commands cover the whole output), so nothing of the
      // last frame shows through.
      for (std::size_t k = 0; k < damage_.size(); ++k)
        for (std::size_t i = damage_from_[k]; i < frame_.placed.size(); ++i) {
          const SDL_Rect& d = damage_[k];
          const Placed& p = frame_.placed[i];
          SDL_Rect cut;
          if (!SDL_IntersectRect(&p.area, &d, &cut)) continue;
          SDL_IntersectRect(&p.clip, &d, &cut);
          issue_cut(frame_.commands[p.command], cut);
        }
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (in_texture_) SDL_SetRenderTarget(sdl_, nullptr);
  }
  kept_holds_ = true;
  if (in_texture_) SDL_RenderCopy(sdl_, kept_, nullptr, nullptr);
  return true;
}

namespace {
void cut_out(std::vector<SDL_Rect>& pieces, const SDL_Rect& hole, std::vector<SDL_Rect>& scratch) {
  scratch.clear();
  for (const SDL_Rect& r : pieces) {
    SDL_Rect in;
    if (!SDL_IntersectRect(&r, &hole, &in)) {
      scratch.push_back(r);
      continue;
    }
    const SDL_Rect around[] = {{r.x, r.y, r.w, in.y - r.y},
                               {r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h},
                               {r.x, in.y, in.x - r.x, in.h},
                               {in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h}};
    for (const SDL_Rect& a : around)
      if (a.w > 0 && a.h > 0) scratch.push_back(a);
  }
  pieces.swap(scratch);
}
}  // namespace

void Renderer::issue_cut(const Command& c, const SDL_Rect& cut) {
  // A copy that blends lands pixel for pixel where its texture is wholly clear or wholly opaque:
  // there it leaves the output as it is, or replaces it, which costs far less than blending.
  std::span<const Patch> patches;
  if (c.kind == Command::Copy && c.blend == SDL_BLENDMODE_BLEND && !c.stretched && c.flip == 0 &&
      c.dst.x == std::floor(c.dst.x) && c.dst.y == std::floor(c.dst.y))
    patches = textures_.patches(c.texture);
  if (patches.empty()) {
    SDL_RenderSetClipRect(sdl_, &cut);
    issue(c);
    return;
  }
  pieces_.assign(1, cut);
  const int x0 = static_cast<int>(c.dst.x), y0 = static_cast<int>(c.dst.y);
  for (const Patch& p : patches) {
    const SDL_Rect at{x0 + p.rect.x, y0 + p.rect.y, p.rect.w, p.rect.h};
    SDL_Rect in;
    if (!SDL_IntersectRect(&at, &cut, &in) || (p.solid && c.colour.a != 255)) continue;
    if (p.solid) {
      Command opaque = c;
      opaque.blend = SDL_BLENDMODE_NONE;
      SDL_RenderSetClipRect(sdl_, &in);
      issue(opaque);
    }
    cut_out(pieces_, in, scratch_pieces_);
  }
  for (const SDL_Rect& r : pieces_) {
    SDL_RenderSetClipRect(sdl_, &r);
    issue(c);
  }
}

void Renderer::issue(const Command& c) {
  switch (c.kind) {
    case Command::Clip:
      SDL_RenderSetClipRect(sdl_, c.has_clip ? &c.rect : nullptr);
      break;
    case Command::Fill:
      SDL_SetRenderDrawBlendMode(sdl_, c.blend);
      SDL_SetRenderDrawColor(sdl_, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
      SDL_RenderFillRectF(sdl_, &c.dst);
      break;
    case Command::Copy:
      if (direct_ && copy_ourselves(c)) break;
      SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
      SDL_SetTextureAlphaMod(c.texture, c.colour.a);
      SDL_SetTextureBlendMode(c.texture, c.blend);
      if (c.flip == 0 && c.angle == 0) {
        SDL_RenderCopyF(sdl_, c.texture, nullptr, &c.dst);
      } else {
        SDL_RenderCopyExF(sdl_, c.texture, nullptr, &c.dst, c.angle, nullptr,
                          static_cast<SDL_RendererFlip>(c.flip));
      }
      break;
    case Command::Geometry:
      SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
      if (direct_ &&
          raster::geometry(sdl_, direct_, c.texture, frame_.vertices.data() + c.first_vertex,
                           c.vertex_count, frame_.indices.data() + c.first_index, c.index_count))
        break;
      SDL_RenderGeometry(sdl_, c.texture, frame_.vertices.data() + c.first_vertex, c.vertex_count,
                         frame_.indices.data() + c.first_index, c.index_count);
      break;
  }
}

bool Renderer::copy_ourselves(const Command& c) {
  if (c.angle != 0 || c.flip != 0 || c.stretched) return false;
  // SDL copies without scaling only at the texture's own size, and lands a copy on the whole
  // pixels its corner's coordinates round down to: on whole pixels both agree.
  int w = 0, h = 0;
  constexpr float kFar = 1 << 24;
  if (SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) != 0 ||
      c.dst.w != static_cast<float>(w) || c.dst.h != static_cast<float>(h) ||
      c.dst.x != std::floor(c.dst.x) || c.dst.y != std::floor(c.dst.y) ||
      std::fabs(c.dst.x) > kFar || std::fabs(c.dst.y) > kFar)
    return false;
  return blit::copy_texture(sdl_, direct_, c.texture, static_cast<int>(c.dst.x),
                            static_cast<int>(c.dst.y), c.blend, c.colour);
}

bool Renderer::Command::same_look(const Command& o) const {
  auto same_colour = [](SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  return kind == o.kind && texture == o.texture && dst.x == o.dst.x && dst.y == o.dst.y &&
         dst.w == o.dst.w && dst.h == o.dst.h && same_colour(colour, o.colour) &&
         blend == o.blend && flip == o.flip && angle == o.angle && stretched == o.stretched &&
         has_clip == o.has_clip && rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w &&
         rect.h == o.rect.h && vertex_count == o.vertex_count && index_count == o.index_count;
}

bool Renderer::Command::operator==(const Command& o) const {
  return same_look(o) && first_vertex == o.first_vertex && first_index == o.first_index;
}

bool Renderer::Frame::operator==(const Frame& o) const {
  return out_w == o.out_w && out_h == o.out_h && commands == o.commands && indices == o.indices &&
         std::equal(vertices.begin(), vertices.end(), o.vertices.begin(), o.vertices.end(),
                    same_vertex);
}

void Renderer::Frame::clear() {
  commands.clear();
  vertices.clear();
  indices.clear();
  placed.clear();
  stretched.clear();
}

namespace {
// The first object the frame draws, in the order draw_tree visits them.
const GameObject* first_drawn(const GameObject& o) {
  if (!o.active_self() || o.pending_destroy()) return nullptr;
  if (o.get<Image>() || o.get<Text>() || o.get<AnimationSwitch>()) return &o;
  for (const auto& c : o.children())
    if (const GameObject* d = first_drawn(*c)) return d;
  return nullptr;
}
}  // namespace

const GameObject* Renderer::canvas_background(App& app, Tex& whole) {
  const GameObject* first = nullptr;
  for (GameObject* root : app.roots())
    if ((first = first_drawn(*root))) break;
  if (!first || first->get<AnimationSwitch>() || first->tag() == "blinker"sv) return nullptr;
  const Image* img = first->get<Image>();
  if (!img || img->sprite.path.empty() || img->color.a < 1 ||
      (img->fill != FillMethod::None && img->fill_amount < 1))
    return nullptr;
  const WorldPlacement w = first->world();
  if (w.sx < 0 || w.sy < 0 || std::fabs(std::remainder(w.rotation, 360.0f)) >= 0.01f)
    return nullptr;
  // Half a canvas pixel of slack: a background laid out at the canvas's size covers it.
  const float hw = std::fabs(first->transform().width * w.sx) / 2 + 0.5f;
  const float hh = std::fabs(first->transform().height * w.sy) / 2 + 0.5f;
  if (w.x - hw > -kCanvasWidth / 2 || w.x + hw < kCanvasWidth / 2 ||
      w.y - hh > -kCanvasHeight / 2 || w.y + hh < kCanvasHeight / 2)
    return nullptr;
  whole = textures_.painted(img->sprite.path, static_cast<float>(frame_.out_w),
                            static_cast<float>(frame_.out_h));
  return whole.texture && whole.opaque ? first : nullptr;
}

SDL_FRect Renderer::upright_destination(const Quad& q, const Tex& t) const {
  const float hw = q.w / 2, hh = q.h / 2;
  SDL_FRect dst{box_.px(q.cx - hw), box_.py(q.cy + hh), q.w * box_.scale, q.h * box_.scale};
  // Within a pixel of the texture's own size: drawn at that size on whole pixels, so the copy
  // needs no scaling.
  if (std::fabs(dst.w - t.w) < 1 && std::fabs(dst.h - t.h) < 1) {
    dst = {std::round(dst.x + (dst.w - t.w) / 2), std::round(dst.y + (dst.h - t.h) / 2),
           static_cast<float>(t.w), static_cast<float>(t.h)};
  }
  return dst;
}

void Renderer::pressed(Quad& q) const {
  const float k = press_.look.scale;
  if (k == 1) return;
  q.cx = press_.px + (q.cx - press_.px) * k;
  q.cy = press_.py + (q.cy - press_.py) * k;
  q.w *= k;
  q.h *= k;
}

SDL_Color Renderer::shaded(SDL_Color c) const {
  const float s = press_.look.shade;
  if (s == 1) return c;
  auto dim = [s](Uint8 v) { return static_cast<Uint8>(std::lround(v * s)); };
  return {dim(c.r), dim(c.g), dim(c.b), c.a};
}

void Renderer::draw_tree(GameObject& o, double t) {
  if (!o.active_self() || o.pending_destroy()) return;
  // A button under the finger sinks with everything on it, darker and a little smaller, and
  // pops back when let go.
  const Press outer = press_;
  const bool outer_smooth = smooth_turns_;
  if (o.tag() == "SmoothTurn"sv) smooth_turns_ = true;
  if (pointer_ && o.get<Button>()) {
    const Pointer::Look l = pointer_->look(o, t);
    if (!(l == Pointer::Look{})) {
      const WorldPlacement w = o.placement_in(pass_).world;
      press_ = {w.x, w.y, l};
    }
  }
  const Transform& tr = o.transform();
  // Looping animations the game switches on: the platform keeps only the switch, the look of
  // each loop is drawn here on the real clock (they run on while game time is paused).
  const AnimationSwitch* anim = o.get<AnimationSwitch>();
  const bool playing = anim && anim->playing;
  const std::string_view loop = playing ? std::string_view(anim->name) : std::string_view();
  const Image* img = o.get<Image>();
  const Text* txt = o.get<Text>();
  if (img || txt || loop == "spin"sv) {
    WorldPlacement w = o.placement_in(pass_).world;
    Quad q{w.x,      w.y,     std::fabs(tr.width * w.sx), std::fabs(tr.height * w.sy), w.rotation,
           w.sx < 0, w.sy < 0};
    float alpha = 1;
    if (loop == "blink"sv)
      alpha = static_cast<float>(0.35 + 0.65 * (0.5 + 0.5 * std::sin(t * 7.5)));
    // A pin's highlight breathes, so the pins that may move catch the eye.
    if (o.tag() == "blinker"sv) {
      float k = static_cast<float>(1 + 0.08 * std::sin(t * 8));
      q.w *= k;
      q.h *= k;
    }
    if (loop == "pulse"sv || loop == "search"sv) {
      float k = static_cast<float>(1 + 0.07 * std::sin(t * 9.4));
      q.w *= k;
      q.h *= k;
    }
    // The opponent search shakes the unknown picture a little while names roll past.
    if (loop == "search"sv) q.rotation += static_cast<float>(6 * std::sin(t * 13));
    if (loop == "rotate"sv) q.rotation += static_cast<float>(std::fmod(t, 1.0) * -900);
    pressed(q);
    if (img && &o != backdrop_)
      image(q, *img, alpha, playing && anim->keyed_color ? &*anim->keyed_color : nullptr);
    if (pointer_ && pointer_->selected() && pointer_->editing_object() == &o) draw_selection(o);
    if (!img && loop == "spin"sv) tumbling_die(q, t);
    if (txt) {
      // Text grows with the object's vertical scale, as a scaled UI element's text does.
      // Captions darken less than the face under them, so they stay easy to read.
      const Press face = press_;
      press_.look.shade = (1 + press_.look.shade) / 2;
      SDL_Color c = shaded(to_sdl(txt->color));
      press_ = face;
      c.a = static_cast<Uint8>(c.a * alpha);
      const float k = std::fabs(w.sy) * press_.look.scale;
      text(q, txt->text, txt->font_size * k, c, txt->align, txt->wrap, txt->bold,
           txt->shrink_to * k);
    }
  }
  if (o.get<ClipRect>()) {
    const SDL_Rect outer_clip = clip_now_;
    const WorldPlacement w = o.placement_in(pass_).world;
    const float hw = std::fabs(tr.width * w.sx) / 2, hh = std::fabs(tr.height * w.sy) / 2;
    const int x0 = static_cast<int>(std::floor(box_.px(w.x - hw)));
    const int y0 = static_cast<int>(std::floor(box_.py(w.y + hh)));
    const SDL_Rect own{x0, y0, static_cast<int>(std::ceil(box_.px(w.x + hw))) - x0,
                       static_cast<int>(std::ceil(box_.py(w.y - hh))) - y0};
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&outer_clip, &own, &cut)) cut = {outer_clip.x, outer_clip.y, 0, 0};
    clip_now_ = cut;
    clip(&clip_now_);
    for (const auto& c : o.children()) draw_tree(*c, t);
    clip_now_ = outer_clip;
    clip(&clip_now_);
  } else {
    // A tumbling die stands in for the face it last showed, which waits under it unseen.
    std::size_t from = 0;
    for (std::size_t i = 0; i < o.children().size(); ++i) {
      const GameObject& c = *o.children()[i];
      const AnimationSwitch* a = c.get<AnimationSwitch>();
      if (a && a->playing && a->name == "spin"sv && c.active_self()) from = i;
    }
    for (std::size_t i = from; i < o.children().size(); ++i) draw_tree(*o.children()[i], t);
  }
  press_ = outer;
  smooth_turns_ = outer_smooth;
}

void Renderer::tumbling_die(Quad q, double t) {
  // Faces flick by a dozen times a second, each tipped its own way, while the die bounces on its
  // shadow: a die in the air rather than a spinning blank.
  const auto flick = static_cast<long long>(std::floor(t * 12));
  const int face = static_cast<int>((flick * 5 + flick / 3) % 6) + 1;
  const double hop = std::fabs(std::sin(t * 3.14159265 * 4));
  const float base = q.cy;
  rect({q.cx, base - q.h * 0.52f, q.w * (0.78f - 0.18f * static_cast<float>(hop)), q.h * 0.14f},
       {20, 8, 40, static_cast<Uint8>(90 - 40 * hop)}, q.h * 0.07f);
  q.cy = base + q.h * 0.16f * static_cast<float>(hop);
  q.rotation += static_cast<float>(24 * std::sin(t * 17.0) + ((flick % 2) ? 9 : -9));
  const float squash = 1 + 0.05f * static_cast<float>(std::sin(t * 25.0));
  q.w *= squash;
  q.h /= squash;
  static const std::string kFaces[] = {"Dice/1", "Dice/2", "Dice/3", "Dice/4", "Dice/5", "Dice/6"};
  picture(q, kFaces[face - 1]);
}

void Renderer::image(const Quad& q, const Image& img, float alpha, const Color* color) {
  const Color& c = color ? *color : img.color;
  if (q.w <= 0 || q.h <= 0 || c.a <= 0) return;
  SDL_Color tint = shaded(to_sdl(c));
  tint.a = static_cast<Uint8>(tint.a * std::clamp(alpha, 0.0f, 1.0f));
  Tex t;
  if (img.sprite.pixels) {
    t = textures_.decoded(img.sprite.pixels);
  } else if (!img.sprite.path.empty()) {
    t = textures_.painted(img.sprite.path, q.w * box_.scale, q.h * box_.scale);
    if (!t.texture) return;  // a picture nobody paints leaves the screen as laid out
  } else if (img.corner_radius > 0) {
    t = textures_.rounded(q.w * box_.scale, q.h * box_.scale, img.corner_radius * box_.scale);
  } else {
    t = textures_.white();
  }
  if (t.has_edge && img.fill == FillMethod::None) over_bars(q, t.edge, tint);
  textured(q, t, tint, img.fill, img.fill_amount);
}

void Renderer::over_bars(const Quad& q, SDL_Color edge, SDL_Color tint) {
  // Only a picture laid over the whole canvas, upright, outside any cut of a scroll list.
  const float hw = q.w / 2 + 0.5f, hh = q.h / 2 + 0.5f;
  if (q.cx - hw > -kCanvasWidth / 2 || q.cx + hw < kCanvasWidth / 2 ||
      q.cy - hh > -kCanvasHeight / 2 || q.cy + hh < kCanvasHeight / 2 ||
      std::fabs(std::remainder(q.rotation, 360.0f)) >= 0.01f)
    return;
  const SDL_Rect canvas = canvas_;
  if (!SDL_RectEquals(&clip_now_, &canvas)) return;
  auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
  const SDL_Color c{times(edge.r, tint.r), times(edge.g, tint.g), times(edge.b, tint.b),
                    times(edge.a, tint.a)};
  if (c.a == 0) return;
  const int out_w = frame_.out_w, out_h = frame_.out_h;
  const SDL_Rect bars[] = {{0, 0, out_w, canvas.y},
                           {0, canvas.y + canvas.h, out_w, out_h - canvas.y - canvas.h},
                           {0, canvas.y, canvas.x, canvas.h},
                           {canvas.x + canvas.w, canvas.y, out_w - canvas.x - canvas.w, canvas.h}};
  clip(nullptr);
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) {
      fill(bar, c);
      frame_.commands.back().blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }
  clip(&clip_now_);
}

void Renderer::picture(const Quad& q, const std::string& path, SDL_Color tint) {
  Tex t = textures_.painted(path, q.w * box_.scale, q.h * box_.scale);
  if (t.texture) textured(q, t, tint, FillMethod::None, 1);
}

void Renderer::rect(const Quad& q, SDL_Color colour, float corner_radius) {
  Tex t = corner_radius > 0
              ? textures_.rounded(q.w * box_.scale, q.h * box_.scale, corner_radius * box_.scale)
              : textures_.white();
  textured(q, t, colour, FillMethod::None, 1);
}

void Renderer::text(const Quad& q, const std::string& s, float font_size, SDL_Color colour,
                    TextAlign align, bool wrap, bool bold, float smallest) {
  if (s.empty() || colour.a == 0 || font_size <= 0) return;
  int px = static_cast<int>(std::lround(font_size * box_.scale));
  int wrap_px = wrap && q.w > 0 ? static_cast<int>(q.w * box_.scale) : 0;
  if (!wrap && smallest > 0 && q.w > 0) {
    // A name a little too long keeps every letter at a slightly smaller size; only a much
    // longer one is cut.
    const int box_px = static_cast<int>(q.w * box_.scale);
    const int wide = textures_.text_width(s, px, bold);
    const int floor_px = static_cast<int>(std::lround(smallest * box_.scale));
    if (wide > box_px && floor_px < px) {
      // Widths do not scale exactly with the size (hinting, kerning): step down until it fits.
      int fit = std::max(floor_px, static_cast<int>(static_cast<long>(px) * box_px / wide));
      while (fit > floor_px && textures_.text_width(s, fit, bold) > box_px) --fit;
      px = fit;
    }
  }
  px = textures_.fitted_size(s, px, bold, wrap_px);
  const std::string& shown =
      wrap ? s : textures_.one_line(s, px, bold, static_cast<int>(q.w * box_.scale));
  if (text_probe_) text_probe_(shown, px);
  // However long the text, its block is never taller than the canvas.
  const int max_lines =
      static_cast<int>(kCanvasHeight * box_.scale) / textures_.line_height(px, bold);
  Tex t = textures_.text(shown, px, bold, wrap_px, align, colour, std::max(1, max_lines));
  if (!t.texture) return;
  // The text block keeps its rendered pixel size; only its place in the rectangle is chosen.
  float tw = t.w / box_.scale, th = t.h / box_.scale;
  float dx = 0;
  if (align == TextAlign::Left) dx = -q.w / 2 + tw / 2;
  if (align == TextAlign::Right) dx = q.w / 2 - tw / 2;
  float rad = q.rotation * kPi / 180;
  Quad tq{q.cx + dx * std::cos(rad), q.cy + dx * std::sin(rad), tw, th, q.rotation};
  textured(tq, t, {255, 255, 255, colour.a}, FillMethod::None, 1);
}

void Renderer::textured(const Quad& q, const Tex& plain, SDL_Color tint, FillMethod fill,
                        float amount) {
  if (!plain.texture || q.w <= 0 || q.h <= 0) return;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (fill != FillMethod::None && amount <= 0) return;
  Tex t = plain;
  if (keep_ != Keep::Nothing && !textures_.is_white(plain)) {
    if (Tex baked = textures_.tinted(plain, tint); baked.texture) {
      t = baked;
      tint = {255, 255, 255, 255};
    }
  }
  const float hw = q.w / 2, hh = q.h / 2;
  const bool whole = fill == FillMethod::None || amount >= 1;
  if (whole && std::fabs(std::remainder(q.rotation, 360.0f)) < 0.01f) {
    // Upright and whole: a plain copy, which the software renderer blits far faster than it
    // rasterises triangles.
    SDL_FRect dst = upright_destination(q, t);
    Command c;
    c.dst = dst;
    c.colour = tint;
    if (textures_.is_white(t)) {
      // A plain rectangle: a fill, not a stretched one-pixel copy.
      c.kind = Command::Fill;
      c.blend = tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    } else {
      c.kind = Command::Copy;
      c.texture = t.texture;
      c.blend = t.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      c.flip = (q.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (q.flip_y ? SDL_FLIP_VERTICAL : 0);
      c.stretched = dst.w != static_cast<float>(t.w) || dst.h != static_cast<float>(t.h);
      if (t.band > 0) {
        // A picture of one shade kept as a band of its rows: bands stacked down the picture,
        // the last one cut short (a band squeezed, and one shade squeezed is that shade), or
        // one band stretched over a picture drawn at another size.
        c.stretched = true;
        if (dst.w == static_cast<float>(t.w) && dst.h == static_cast<float>(t.h)) {
          for (int y = 0; y < t.h; y += t.band) {
            Command piece = c;
            piece.dst.y = dst.y + static_cast<float>(y);
            piece.dst.h = static_cast<float>(std::min(t.band, t.h - y));
            piece.stretched = piece.dst.h != static_cast<float>(t.band);
            frame_.commands.push_back(piece);
          }
          return;
        }
      }
    }
    frame_.commands.push_back(c);
    return;
  }
  if (whole && smooth_turns_) {
    // Turned whole from a smoothly sampled texture: the software renderer turns it filtered, where
    // its triangles would sample the nearest pixel and leave edges stepped.
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    Command c;
    c.kind = Command::Copy;
    c.texture = t.texture;
    c.colour = tint;
    c.dst = {box_.px(q.cx - hw), box_.py(q.cy + hh), q.w * box_.scale, q.h * box_.scale};
    c.angle = -q.rotation;
    c.blend = SDL_BLENDMODE_BLEND;
    c.flip = (q.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (q.flip_y ? SDL_FLIP_VERTICAL : 0);
    // Never cut into patches of the upright texture.
    c.stretched = true;
    frame_.commands.push_back(c);
    return;
  }
  const float rad = q.rotation * kPi / 180, c = std::cos(rad), s = std::sin(rad);
  // A local point of the quad (canvas pixels from its centre, y up) as an output vertex.
  auto vertex = [&](float lx, float ly) {
    float u = (lx + hw) / q.w, v = (hh - ly) / q.h;
    if (q.flip_x) u = 1 - u;
    if (q.flip_y) v = 1 - v;
    SDL_Vertex out;
    out.position = {box_.px(q.cx + lx * c - ly * s), box_.py(q.cy + lx * s + ly * c)};
    out.color = tint;
    out.tex_coord = {u, v};
    return out;
  };
  std::vector<SDL_Vertex>& verts = scratch_vertices_;
  std::vector<int>& indices = scratch_indices_;
  verts.clear();
  indices.clear();
  auto quad = [&](float x0, float y0, float x1, float y1) {
    int base = static_cast<int>(verts.size());
    verts.push_back(vertex(x0, y1));
    verts.push_back(vertex(x1, y1));
    verts.push_back(vertex(x1, y0));
    verts.push_back(vertex(x0, y0));
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  };
  if (fill == FillMethod::None || amount >= 1) {
    quad(-hw, -hh, hw, hh);
  } else if (fill == FillMethod::Horizontal) {
    quad(-hw, -hh, -hw + q.w * amount, hh);
  } else if (fill == FillMethod::Vertical) {
    quad(-hw, -hh, hw, -hh + q.h * amount);
  } else {
    // Radial: a fan from the centre, clockwise from twelve o'clock, through each corner it passes
    // so every edge of the fan lies on the rectangle's border.
    const float sweep = amount * 2 * kPi;
    const float corner = std::atan2(hw, hh);
    std::array<float, 6> turns{0};
    std::size_t n = 1;
    for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
      if (a < sweep) turns[n++] = a;
    turns[n++] = sweep;
    const std::span<const float> angles(turns.data(), n);
    auto border = [&](float a) {
      float dx = std::sin(a), dy = std::cos(a);
      float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                         std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
      return std::array<float, 2>{dx * k, dy * k};
    };
    verts.push_back(vertex(0, 0));
    for (float a : angles) {
      auto [x, y] = border(a);
      verts.push_back(vertex(x, y));
    }
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
      indices.push_back(0);
      indices.push_back(i);
      indices.push_back(i + 1);
    }
  }
  Command g;
  g.kind = Command::Geometry;
  g.texture = t.texture;
  g.first_vertex = static_cast<int>(frame_.vertices.size());
  g.first_index = static_cast<int>(frame_.indices.size());
  // As the software renderer can draw them: cut to the clip and split where large.
  safe_triangles_.append(verts, indices, clip_rect_, t.w, t.h, frame_.vertices, frame_.indices);
  g.vertex_count = static_cast<int>(frame_.vertices.size()) - g.first_vertex;
  g.index_count = static_cast<int>(frame_.indices.size()) - g.first_index;
  // The indices count from the command's first vertex.
  for (std::size_t i = static_cast<std::size_t>(g.first_index); i < frame_.indices.size(); ++i)
    frame_.indices[i] -= g.first_vertex;
  if (g.index_count > 0) frame_.commands.push_back(g);
}

namespace {
// Where a field's typed text starts and how large it is drawn: its label (child 0) sets both.
struct FieldText {
  float left = 0, size = 0;
  bool bold = false;
};
FieldText field_text(const GameObject& o, float field_left, float field_h) {
  FieldText ft{field_left + 20, field_h * 0.45f, false};
  const GameObject* shown = o.child(0);
  if (const Text* txt = shown ? shown->get<Text>() : nullptr) {
    const WorldPlacement tw = shown->world();
    ft.size = txt->font_size * std::fabs(tw.sy);
    ft.left = tw.x - std::fabs(shown->transform().width * tw.sx) / 2;
    ft.bold = txt->bold;
  }
  return ft;
}
}  // namespace

void Renderer::draw_selection(GameObject& o) {
  const InputField* f = o.get<InputField>();
  if (!f || f->text.empty()) return;
  const WorldPlacement w = o.world();
  const float field_w = std::fabs(o.transform().width * w.sx);
  const float field_h = std::fabs(o.transform().height * w.sy);
  const FieldText ft = field_text(o, w.x - field_w / 2, field_h);
  const int px = static_cast<int>(std::lround(ft.size * box_.scale));
  const float width =
      std::min(textures_.text_width(f->text, px, ft.bold) / box_.scale, field_w - 30);
  // The selection colour of a phone's text fields, behind the text that the next key replaces.
  rect({ft.left - 6 + (width + 12) / 2, w.y, width + 12, ft.size * 1.35f}, {164, 200, 255, 255}, 8);
}

void Renderer::draw_focus(double t) {
  GameObject* o = pointer_ ? pointer_->editing_object() : nullptr;
  if (!o) return;
  const WorldPlacement w = o->world();
  const Quad field{w.x, w.y, std::fabs(o->transform().width * w.sx),
                   std::fabs(o->transform().height * w.sy)};
  // A gold rim says where the keys go; the caret blinks at the end of the typed text, unless the
  // text is selected, which says the same.
  SDL_Color gold{255, 183, 3, 255};
  const float rim = 5;
  rect({field.cx, field.cy + field.h / 2 - rim / 2, field.w, rim}, gold);
  rect({field.cx, field.cy - field.h / 2 + rim / 2, field.w, rim}, gold);
  rect({field.cx - field.w / 2 + rim / 2, field.cy, rim, field.h}, gold);
  rect({field.cx + field.w / 2 - rim / 2, field.cy, rim, field.h}, gold);
  if (pointer_->selected() || std::fmod(t, 1.0) > 0.5) return;
  const InputField* f = o->get<InputField>();
  const FieldText ft = field_text(*o, field.cx - field.w / 2, field.h);
  float width = 0;
  if (f && !f->text.empty()) {
    int px = static_cast<int>(std::lround(ft.size * box_.scale));
    width = textures_.text_width(f->text, px, ft.bold) / box_.scale;
  }
  rect({ft.left + width + 4, field.cy, 4, ft.size * 1.2f}, {42, 30, 61, 255});
}

void Renderer::draw_focus_ring(const App& app) {
  if (!focus_ || (pointer_ && pointer_->editing_object())) return;
  GameObject* keys = focus_->current(app);
  GameObject* mouse = focus_->hovered(app);
  if (const GameObject* offered = keys ? focus_->on_board() : nullptr)
    draw_pin_ring(*keys, *offered);
  else if (keys)
    draw_ring(*keys);
  if (mouse && mouse != keys) draw_ring(*mouse);
}

void Renderer::draw_pin_ring(const GameObject& pin, const GameObject& offered) {
  const WorldPlacement w = pin.world();
  const float rim = 10, gap = 6;
  // Outside the highlight, which stands round the pin already.
  const WorldPlacement ow = offered.world();
  const float radius = std::max(std::fabs(pin.transform().width * w.sx),
                                std::fabs(offered.transform().width * ow.sx)) /
                           2 +
                       gap + rim / 2;
  struct Mark {
    float x, y, r;
  };
  std::vector<Mark> marks;
  for (const auto& c : offered.children()) {
    if (!c->active_in_hierarchy()) continue;
    const WorldPlacement cw = c->world();
    marks.push_back({cw.x, cw.y,
                     std::max(std::fabs(c->transform().width * cw.sx),
                              std::fabs(c->transform().height * cw.sy)) /
                             2 +
                         rim / 2 + 4});
  }
  // Round dots close enough to run together into one smooth line.
  const int dots = std::max(
      24, static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> * radius / (rim * 0.3f))));
  const SDL_Color gold{255, 183, 3, 255};
  for (int i = 0; i < dots; ++i) {
    const float a =
        2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(dots);
    const float x = w.x + radius * std::cos(a), y = w.y + radius * std::sin(a);
    bool under_mark = false;
    for (const Mark& m : marks)
      if (std::hypot(x - m.x, y - m.y) < m.r) under_mark = true;
    if (!under_mark) rect({x, y, rim, rim}, gold, rim / 2);
  }
}

void Renderer::draw_ring(const GameObject& o) {
  const WorldPlacement w = o.world();
  // The typed field's gold, a little outside the control so its own edge stays seen.
  const float rim = 10, gap = 8;
  const float hw = std::fabs(o.transform().width * w.sx) / 2 + gap + rim / 2;
  const float hh = std::fabs(o.transform().height * w.sy) / 2 + gap + rim / 2;
  SDL_Color gold{255, 183, 3, 255};
  rect({w.x, w.y + hh, 2 * hw + rim, rim}, gold, rim / 2);
  rect({w.x, w.y - hh, 2 * hw + rim, rim}, gold, rim / 2);
  rect({w.x - hw, w.y, rim, 2 * hh + rim}, gold, rim / 2);
  rect({w.x + hw, w.y, rim, 2 * hh + rim}, gold, rim / 2);
}

void Renderer::draw_tray(App& app) {
  if (!tray_) return;
  Tray::Layout l = tray_->layout(app.device());
  if (l.card) {
    const CanvasRect& r = *l.card;
    picture({r.cx, r.cy, r.w, r.h}, "Panels/Card");
    picture({r.cx - r.w / 2 + 90, r.cy, 120, 120}, "UI/Logo");
    float left = r.cx - r.w / 2 + 180, width = r.w - 220;
    text({left + width / 2, r.cy + 40, width, 60}, l.title, 40, {42, 30, 61, 255}, TextAlign::Left,
         false, true);
    text({left + width / 2, r.cy - 30, width, 90}, l.text, 32, {90, 80, 110, 255}, TextAlign::Left);
  } else if (l.bell) {
    const CanvasRect& r = *l.bell;
    picture({r.cx, r.cy, r.w, r.h}, "Seats/Red");
    picture({r.cx, r.cy, r.w * 0.5f, r.h * 0.5f}, "Icons/Bell");
    if (l.count > 1) {
      Quad badge{r.cx + r.w * 0.36f, r.cy + r.h * 0.36f, 48, 48};
      rect(badge, {255, 194, 26, 255}, 24);
      text(badge, std::to_string(l.count), 30, {42, 30, 61, 255}, TextAlign::Center, false, true);
    }
  }
}

void Renderer::draw_toast(App& app) {
  std::optional<ShownToast> toast = app.device().current_toast();
  if (!toast) return;
  double total = toast->length == ToastLength::Long ? kLongToastSeconds : kShortToastSeconds;
  double shown_for = total - toast->seconds_left;
  // A quick fade at both ends, as the phone's toasts do.
  float alpha = static_cast<float>(
      std::clamp(std::min(shown_for / 0.15, toast->seconds_left / 0.3), 0.0, 1.0));
  constexpr float kFont = 40, kMaxWidth = 900, kPadX = 48, kPadY = 28;
  int px = static_cast<int>(std::lround(kFont * box_.scale));
  // One line when it fits; wrapped text is as wide as its wrap, so short toasts stay short.
  int max_px = static_cast<int>((kMaxWidth - 2 * kPadX) * box_.scale);
  bool fits = textures_.text_width(toast->text, px, false) <= max_px;
  // A toast is a few words; a longer one ends with an ellipsis rather than cover the screen.
  constexpr int kToastLines = 4;
  Tex t = textures_.text(toast->text, px, false, fits ? 0 : max_px, TextAlign::Center,
                         {255, 255, 255, 255}, kToastLines);
  float tw = t.w / box_.scale, th = t.h / box_.scale;
  // Each screen says where a toast covers nothing that matters to it (an advertisement banner
  // may lie under it, so the pill is all but opaque); an open panel may say
  // so for itself, and the one drawn last is on top.
  float y = -kCanvasHeight / 2 + 260;
  for (const GameObject* place : app.find_all_with_tag("ToastPlace")) y = place->world().y;
  Quad pill{0, y, tw + 2 * kPadX, th + 2 * kPadY};
  rect(pill, {30, 24, 44, static_cast<Uint8>(250 * alpha)}, std::min(pill.h / 2, 60.0f));
  textured({pill.cx, pill.cy, tw, th}, t, {255, 255, 255, static_cast<Uint8>(255 * alpha)},
           FillMethod::None, 1);
}

namespace {
constexpr SDL_Color kInk{42, 30, 61, 255};
// The smallest text on the canvas that reads in the smallest window, 360 x 640.
constexpr float kLeastText = 33;
}  // namespace

// The mode's own pictures composed in a box `box` wide round (cx, cy), as a card's art places them.
void Renderer::house_art(float cx, float cy, float box, const HouseCard& card) {
  for (const HouseArt& a : card.art) {
    if (a.picture.empty()) continue;
    const float side = box * a.size;
    picture({cx + box * a.x, cy + box * a.y, side, side, a.turn}, a.picture,
            a.gold ? SDL_Color{255, 200, 60, 255} : SDL_Color{255, 255, 255, 255});
  }
}

namespace {
constexpr SDL_Color kAdGold{255, 196, 64, 255};
constexpr SDL_Color kAdTitle{255, 209, 77, 255};
constexpr SDL_Color kAdLine{222, 214, 255, 255};
}  // namespace

// A banner is a small piece of the full-screen sheet: the glossy violet with its gold rim, the
// mode's pictures on a pane of glass, the title in gold, the line in the sheet's pale ink and the
// gold Ad mark. A tall one (the rectangle) wears the sheet's ribbon over its pane.
void Renderer::house_card(const CanvasRect& r, const HouseCard& card, bool tall) {
  picture({r.cx, r.cy, r.w, r.h}, "Panels/Dialog");
  if (tall) {
    const float top = r.cy + r.h / 2;
    Quad ribbon{r.cx, top - r.h * 0.1f, r.w * 0.78f, r.h * 0.17f};
    picture(ribbon, "Panels/Header");
    text({ribbon.cx, ribbon.cy + 4, ribbon.w - 40, ribbon.h}, card.title, 50, {255, 255, 255, 255},
         TextAlign::Center, false, true, 36);
    Quad mark{r.cx - r.w / 2 + 66, top - r.h * 0.25f, 76, 44};
    rect(mark, kAdGold, 12);
    text(mark, "Ad", kLeastText, kInk, TextAlign::Center, false, true);
    const float art_w = r.w * 0.7f, art_h = r.h * 0.4f, art_y = r.cy + r.h * 0.02f;
    picture({r.cx, art_y, art_w, art_h}, "Panels/Glass");
    house_art(r.cx, art_y, art_box_for(card, art_w, art_h), card);
    text({r.cx, r.cy - r.h * 0.34f, r.w * 0.86f, r.h * 0.22f}, card.line, 36, kAdLine);
    return;
  }
  const float pad = r.h * 0.1f;
  Quad pane{0, r.cy, r.h * 1.45f, r.h - 2 * pad};
  pane.cx = r.cx - r.w / 2 + pad * 1.4f + pane.w / 2;
  picture(pane, "Panels/Glass");
  house_art(pane.cx, pane.cy, art_box_for(card, pane.w, pane.h), card);
  const float left = pane.cx + pane.w / 2 + pad * 1.6f, right = r.cx + r.w / 2 - pad * 1.4f;
  Quad mark{right - 38, r.cy + r.h * 0.24f, 76, 44};
  rect(mark, kAdGold, 12);
  text(mark, "Ad", kLeastText, kInk, TextAlign::Center, false, true);
  const float title_w = mark.cx - mark.w / 2 - 20 - left;
  text({left + title_w / 2, mark.cy, title_w, r.h * 0.34f}, card.title, r.h * 0.28f, kAdTitle,
       TextAlign::Left, false, true, kLeastText);
  const float width = right - left;
  text({left + width / 2, r.cy - r.h * 0.2f, width, r.h * 0.5f}, card.line,
       std::max(r.h * 0.2f, kLeastText), kAdLine, TextAlign::Left);
}

// A full-screen house ad is one of the game's own dialogs: the glossy sheet with its ribbon, the
// mode told in the game's pictures, and the palette's inks.
void Renderer::house_sheet(const CanvasRect& r, const HouseCard& card, bool brand) {
  picture({r.cx, r.cy, r.w, r.h}, "Panels/Dialog");
  const float top = r.cy + r.h / 2;
  Quad ribbon{r.cx, top - 20, r.w * 0.72f, 150};
  picture(ribbon, "Panels/Header");
  text({ribbon.cx, ribbon.cy + 6, ribbon.w - 60, ribbon.h}, card.title, 60, {255, 255, 255, 255},
       TextAlign::Center, false, true, 44);
  Quad mark{r.cx - r.w / 2 + 94, top - 122, 80, 46};
  rect(mark, {255, 196, 64, 255}, 12);
  text(mark, "Ad", kLeastText, kInk, TextAlign::Center, false, true);
  // The art's box: the sheet's upper half under the ribbon.
  const float box = r.w * 0.86f, art_y = r.cy + r.h * 0.12f;
  picture({r.cx, art_y, box, box * 0.78f}, "Panels/Glass");
  house_art(r.cx, art_y, box, card);
  text({r.cx, r.cy - r.h * 0.2f, r.w * 0.8f, 200}, card.line, 44, {222, 214, 255, 255});
  if (!brand) return;
  // The house's own name where a real ad shows its maker.
  const float foot = r.cy - r.h / 2 + 160;
  picture({r.cx - 170, foot, 120, 120}, "UI/Logo");
  text({r.cx + 80, foot, 360, 100}, "Pawnrise", 64, {255, 209, 77, 255}, TextAlign::Left, false,
       true);
}

void Renderer::draw_ads(App&) {
  AdsManager2022* ads = AdsManager2022::instance();
  if (!ads) return;
  AdLayout l = ad_layout(*ads);
  std::size_t slot = 0;
  for (const AdLayout::Banner& b : l.banners) {
    CanvasRect inner{b.rect.cx, b.rect.cy, b.rect.w - 16, b.rect.h - 10};
    rect({b.rect.cx, b.rect.cy, b.rect.w, b.rect.h}, {24, 12, 52, 255});
    house_card(inner, ::pawnrise::desktop::house_card(slot++ + 1),
               b.kind == AdLayout::Kind::Rectangle);
  }
  if (!l.full_screen) return;
  rect({0, 0, kCanvasWidth, kCanvasHeight}, {11, 6, 24, 238});
  std::size_t which = l.rewarded ? 4 : std::hash<std::string_view>{}(l.placement);
  house_sheet(l.card, ::pawnrise::desktop::house_card(which), !l.rewarded);
  if (l.rewarded) {
    // The run of the video as the game's own progress: a gold fill in a dark track.
    Quad track{l.card.cx, l.card.cy - l.card.h / 2 + 170, l.card.w - 200, 48};
    rect(track, {24, 12, 52, 220}, 24);
    Quad bar = track;
    bar.w = std::max(track.w * l.progress, 48.0f);
    bar.cx = track.cx - track.w / 2 + bar.w / 2;
    rect(bar, {255, 196, 64, 255}, 24);
    int left =
        static_cast<int>(std::ceil(AdsManager2022::kRewardedLasts * (1 - l.progress) - 1e-6));
    text({l.card.cx, track.cy + 74, track.w, 60},
         left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned!", 42,
         {255, 255, 255, 255}, TextAlign::Center, true, true);
  }
  if (l.close) {
    Quad c{l.close->cx, l.close->cy, l.close->w, l.close->h};
    picture(c, "Seats/Red");
    picture({c.cx, c.cy, c.w * 0.45f, c.h * 0.45f}, "Icons/Close");
  }
}

}  // namespace pawnrise::desktop
