#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/png_io.h"
#include "platform/text_layout.h"
#include "platform/ui.h"

namespace pawnrise::desktop {

// A texture and the size it was made at.
struct Tex {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  bool opaque = false;  // every pixel has full alpha: copied, not blended
  // The colour nearly all of the picture's border shares, when it has one (a dim's shade): what
  // a picture laid over the whole canvas shows on the letterbox bars beyond it.
  bool has_edge = false;
  SDL_Color edge{};
  // When > 0: a picture of one shade, whose texture holds only this many of its rows, the
  // same all the way down; copies of it stacked (or one stretched) draw the whole picture.
  int band = 0;
};

// A rectangle of a texture, in its pixels, where every pixel is fully transparent or, when
// `solid`, fully opaque: a copy blending it may leave the first out and copy the second.
struct Patch {
  SDL_Rect rect{};
  bool solid = false;
};

// Every texture the renderer draws with, made on first use and kept while it is used: pictures
// painted at the size they are shown, pictures decoded from files, and rendered texts. A picture
// is painted at the exact pixel size it is first shown at, and sizes close to that one (within a
// step) reuse it: a still picture is copied pixel for pixel, which the software renderer does
// fastest, and a pulsing button does not repaint every frame.
class Textures {
 public:
  explicit Textures(SDL_Renderer* renderer);
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  // A one-pixel white texture: plain rectangles are it, tinted.
  Tex white();
  // The picture of `path` painted for about w x h output pixels; none for a name no painter knows.
  Tex painted(const std::string& path, float w, float h);
  // A plain rounded rectangle in white, corner radius in output pixels.
  Tex rounded(float w, float h, float radius);
  // A picture from a file (the custom profile picture).
  Tex decoded(const std::shared_ptr<const Picture>& picture);
  // Text in `colour` (its alpha is left to the copy); wrapped at wrap_px when > 0, in at most
  // `max_lines` lines, the last one ended with an ellipsis when more would be needed.
  Tex text(const std::string& text, int px, bool bold, int wrap_px, TextAlign align,
           SDL_Color colour = {255, 255, 255, 255}, int max_lines = kManyLines);
  static constexpr int kManyLines = 1 << 20;
  struct Pixels;
  // The one-pixel white texture stands for plain rectangles: they are drawn as fills.
  bool is_white(const Tex& t) const { return t.texture && t.texture == white_.texture; }
  // `t` with `tint` (colour and alpha) baked into its pixels, so it is copied without SDL's
  // colour and alpha modulation, which only its slow generic blitter does. Made on first use
  // and kept while used; empty, for the caller to tint the copy, when the tint is plain white,
  // when the texture's tint keeps changing (a fade, a flash: baking each step would cost more
  // than it saves) or when the cache is full of textures the frame draws.
  Tex tinted(const Tex& t, SDL_Color tint);
  // Drops every tinted copy: they are made again as needed.
  void forget_tints();
  // The wholly clear and wholly opaque rectangles of a picture, painted or decoded, and of its
  // tinted copies; none for a small one or a text.
  std::span<const Patch> patches(SDL_Texture* t) const {
    auto it = patches_.find(t);
    return it == patches_.end() ? std::span<const Patch>() : std::span<const Patch>(it->second);
  }
  // How many textures were freed while the last frame or this one still drew them. A texture
  // made later may get a freed one's address, so a frame that names it is not the frame before.
  long dropped() const { return dropped_; }

  // The width in pixels of `text` on one line.
  int text_width(const std::string& text, int px, bool bold);
  // How far apart wrapped lines stand.
  int line_height(int px, bool bold);
  // `text` as one line of at most `width_px`: whole when it fits, else cut at a character and
  // ended with an ellipsis. Kept, like the fitted sizes, for the next frames.
  const std::string& one_line(const std::string& text, int px, bool bold, int width_px);
  // The largest size up to `px` at which no word of `text` is wider than `wrap_px`, so a wrapped
  // text breaks between words, never inside one (a long name shrinks instead).
  int fitted_size(const std::string& text, int px, bool bold, int wrap_px);

  // Forgets what was not used for a while; call once per frame.
  void end_frame();
  // Forgets every texture at once, between frames: another screen is about to be drawn, and
  // holding the last one's textures while the new one's are made would hold both. The next
  // frame names none of the last one's (dropped() moves on).
  void forget_all();
  // How many textures are kept now: pictures, texts and tinted copies.
  std::size_t kept() const {
    return painted_.size() + decoded_.size() + texts_.size() + tinted_.size();
  }

 private:
  struct Entry {
    Tex tex;
    long last_used = 0;
  };
  // How many tinted copies of one texture were made lately, and when its tint last moved.
  struct Churn {
    long since = 0;
    int made = 0;
    Uint32 tint = 0;
    long changed = 0;
  };
  bool settled(const Churn& churn) const;
  // An ARGB8888 texture of w x h, lending its pixels where that costs nothing.
  SDL_Texture* create(int w, int h);
  Tex upload(const Picture& picture);
  // The picture of `path` painted at w x h into a texture of its own.
  Tex paint(const std::string& path, int w, int h);
  // Whether a new texture's pixels are all opaque, its edge's shade and its patches.
  void looked_at(const Pixels& pixels, Tex& t);
  static void edge_of(const Pixels& pixels, Tex& t);
  Tex bake(const Tex& t, SDL_Color tint);
  TTF_Font* font(int px, bool bold);
  int measured_width(const std::string& text, int px, bool bold);
  text_layout::Measure measure(int px, bool bold);
  void touch(Entry& e) { e.last_used = frame_; }
  // Frees the longest unused large textures (never `keep`) while those not drawn lately hold
  // too much; called before a texture is made.
  void make_room(const SDL_Texture* keep = nullptr);
  // Frees textures unused for a while, with the tinted copies made of them.
  template <class Map>
  void sweep(Map& map, long keep_frames);
  void forget_tints_of(SDL_Texture* source);
  void destroy(SDL_Texture* t);

  SDL_Renderer* renderer_;
  bool lend_pixels_ = false;
  long frame_ = 0;
  long dropped_ = 0;
  Tex white_;
  // Keyed by texts the maps own, looked up by views of the caller's, so a frame that finds
  // everything it draws already made copies no string.
  std::map<std::tuple<std::string, int, int>, Entry, std::less<>> painted_;
  std::map<const Picture*, std::pair<std::shared_ptr<const Picture>, Entry>> decoded_;
  std::map<std::tuple<std::string, int, bool, int, int, Uint32, int>, Entry, std::less<>> texts_;
  std::map<std::pair<SDL_Texture*, Uint32>, Entry> tinted_;
  std::map<SDL_Texture*, Churn> churn_;
  std::map<std::tuple<std::string, int, bool, int>, int, std::less<>> fitted_;
  std::map<std::tuple<std::string, int, bool, int>, std::string, std::less<>> one_lines_;
  std::map<std::tuple<std::string, int, bool>, int, std::less<>> widths_;
  struct Face {
    TTF_Font* font = nullptr;
    int px = 0;  // the size it is set to
    bool opened = false;
  };
  Face faces_[2];  // regular, bold
  std::map<std::pair<int, bool>, int> line_heights_;
  std::unordered_map<SDL_Texture*, std::vector<Patch>> patches_;
};

// The font files, DejaVu by preference; empty when none is installed.
std::string font_path(bool bold);

}  // namespace pawnrise::desktop
