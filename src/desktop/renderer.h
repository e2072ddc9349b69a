#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/ad_overlay.h"
#include "desktop/blit.h"
#include "desktop/canvas.h"
#include "desktop/textures.h"
#include "desktop/tray.h"
#include "desktop/triangles.h"
#include "platform/focus.h"
#include "platform/game_object.h"
#include "platform/pointer.h"
#include "platform/ui.h"

namespace pawnrise {
class App;
class GameObject;
}  // namespace pawnrise

namespace pawnrise::desktop {

// Draws one frame of the game: the scene in hierarchy order (each object's image, then its text,
// then its children), then above everything the toasts and the ad layer's overlays.
class Renderer {
 public:
  // What a renderer keeps from frame to frame beyond the pictures themselves: the game keeps
  // everything that saves drawing (the last frame, redrawn only where it changed); `Pictures`
  // keeps the tinted copies of pictures but draws every command of every frame, the frame the
  // kept one must equal pixel for pixel; `Nothing` issues every copy as recorded, the plain frame.
  enum class Keep { Everything, Pictures, Nothing };
  explicit Renderer(SDL_Renderer* renderer, Keep keep = Keep::Everything);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the frame over the whole output; the caller presents it.
  void draw(App& app);
  // Draws the frame only if it differs from the last one recorded, and says whether it did: a
  // still screen then costs neither drawing nor presenting.
  bool draw_if_changed(App& app);
  // draw() in its two halves, for measuring them apart: the frame recorded as the list of what
  // it draws, then issued to SDL.
  void record_frame(App& app) { record(app); }
  void issue_frame() { issue(); }
  // The output lost what it showed (uncovered, resized): the next frame is drawn whatever it is.
  void invalidate() {
    lost_ = true;
    kept_holds_ = false;
  }
  // Where the last frame is kept to be drawn over: in the output itself, under SDL's software
  // renderer, whose output keeps its pixels from one present to the next; in a texture of the
  // output's size, copied whole to the output each frame, under any other.
  void keep_in_texture(bool yes) {
    if (yes != in_texture_) invalidate();
    in_texture_ = yes;
  }
  // The renderer lost what its own textures held (a graphics device reset): what was drawn
  // into them is drawn again when next needed.
  void forget_kept();
  const Letterbox& letterbox() const { return box_; }
  // The pointer whose held button is drawn pressed and whose field being typed into is drawn
  // with a caret or its selected text; none in pictures made without one.
  void set_pointer(const Pointer* pointer) { pointer_ = pointer; }
  // The keyboard's focus, whose control is ringed; none in pictures made without one.
  void set_focus(const Focus* focus) { focus_ = focus; }
  // The notification tray to draw above everything; none in pictures made headless.
  void set_tray(const Tray* tray) { tray_ = tray; }
  Textures& textures() { return textures_; }
  // What the last frame drawn cost in pixels: the damaged rectangles it drew again (the whole
  // output when it was drawn whole) and how many there were.
  struct Redrawn {
    long pixels = 0;
    int rectangles = 0;
  };
  const Redrawn& redrawn() const { return redrawn_; }
  // Told the words and the pixel size of every text a frame draws, for the checks of what a
  // player can read; none in the game.
  using TextProbe = std::function<void(const std::string& text, int px)>;
  void set_text_probe(TextProbe probe) { text_probe_ = std::move(probe); }

  // Drawing helpers in canvas coordinates (origin at the centre, y up), used by the overlays.
  struct Quad {
    float cx = 0, cy = 0;  // centre
    float w = 0, h = 0;    // size, canvas pixels
    float rotation = 0;    // degrees, counter-clockwise
    bool flip_x = false, flip_y = false;
  };
  // `color`, when given, stands for the image's own colour (a loop keying it).
  void image(const Quad& q, const Image& img, float alpha = 1, const Color* color = nullptr);
  void picture(const Quad& q, const std::string& path, SDL_Color tint = {255, 255, 255, 255});
  void rect(const Quad& q, SDL_Color colour, float corner_radius = 0);
  // Text centred vertically in the quad, aligned as asked, wrapped at the quad's width. One line
  // too wide for the quad shrinks down to `smallest` (when above 0) before it is cut.
  void text(const Quad& q, const std::string& text, float font_size, SDL_Color colour,
            TextAlign align = TextAlign::Center, bool wrap = true, bool bold = false,
            float smallest = 0);

 private:
  void draw_tree(GameObject& o, double real_time);
  void draw_toast(App& app);
  // The die in the air while its spin plays, at real time `t`.
  void tumbling_die(Quad q, double t);
  void draw_focus(double real_time);
  // A gold ring round the control the keyboard's focus is on, and round the one the mouse rests
  // on, unless a field takes the keys.
  void draw_focus_ring(const App& app);
  void draw_ring(const GameObject& o);
  // The same gold, round, about a pin on the board, with a gap where the marks on its offered
  // highlight (its number) stand, so they stay seen.
  void draw_pin_ring(const GameObject& pin, const GameObject& offered);
  // A selection behind the text of the field `o`, when the pointer has it all selected.
  void draw_selection(GameObject& o);
  // `q` and its colours as the pressed button being drawn shows them.
  void pressed(Quad& q) const;
  SDL_Color shaded(SDL_Color c) const;
  void draw_tray(App& app);
  void draw_ads(App& app);
  void house_card(const CanvasRect& r, const HouseCard& card, bool tall);
  void house_art(float cx, float cy, float box, const HouseCard& card);
  void house_sheet(const CanvasRect& r, const HouseCard& card, bool brand);
  void textured(const Quad& q, const Tex& t, SDL_Color tint, FillMethod fill, float amount);
  // A picture over the whole canvas shows its border's shade, `edge` tinted, on the bars too.
  void over_bars(const Quad& q, SDL_Color edge, SDL_Color tint);
  // Where an upright, whole copy of `t` for `q` lands on the output.
  SDL_FRect upright_destination(const Quad& q, const Tex& t) const;
  // The first thing drawn when it is an opaque picture covering the whole canvas: the screen's
  // background, which is then painted over the whole output, bars and all.
  // `whole` is its picture painted for the whole output.
  const GameObject* canvas_background(App& app, Tex& whole);

  // A frame is first recorded as the list of what it draws, then issued to SDL, so two frames
  // can be told apart before any pixel is touched.
  struct Command {
    enum Kind { Clip, Fill, Copy, Geometry } kind = Fill;
    SDL_Texture* texture = nullptr;
    SDL_FRect dst{};
    SDL_Color colour{};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int flip = 0;
    // A copy turned about its centre, in degrees clockwise on the output (a smooth turn).
    double angle = 0;
    // A copy stretched to a size not its texture's: SDL samples it differently when a clip cuts
    // it, so it is only ever redrawn whole.
    bool stretched = false;
    bool has_clip = false;
    SDL_Rect rect{};
    int first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;
    // The same drawing, wherever in its frame's lists its vertices lie.
    bool same_look(const Command& o) const;
    bool operator==(const Command& o) const;
  };
  // A command that draws, with the clip it draws under and the pixels it may touch (an empty
  // rectangle when none).
  struct Placed {
    std::size_t command = 0;
    SDL_Rect clip{}, area{};
  };
  struct Frame {
    int out_w = 0, out_h = 0;
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // The commands that touch a pixel, in order; worked out after recording.
    std::vector<Placed> placed;
    // Where its stretched copies draw.
    std::vector<SDL_Rect> stretched;
    bool operator==(const Frame& o) const;
    void clear();
  };
  void record(App& app);
  // Works out where each command of the frame draws.
  static void place(Frame& f);
  void issue();
  void issue(const Command& c);
  // Copies `c` onto the output with our own blitters when it is a copy they do (unscaled,
  // upright, of a picture whose pixels can be read, on an output of a format they write) and
  // says whether it did; the rest goes through SDL.
  bool copy_ourselves(const Command& c);
  // Issues `c` cut to `cut`, in pieces where its texture is wholly clear or opaque.
  void issue_cut(const Command& c, const SDL_Rect& cut);
  // Draws the frame into the kept texture, only where it differs from the one the texture holds,
  // and copies the texture to the output; false when the renderer cannot keep one.
  bool issue_damaged();
  // Fills damage_ with where this frame differs from the last: every command that appeared,
  // vanished, moved or changed, old place and new; a copy whose tint alone moved only where its
  // picture is not wholly clear. What an unchanged opaque command drawn later covers in both
  // frames is left out.
  void find_damage();
  // Joins damaged rectangles that overlap or lie close, and grows each over every stretched copy
  // it touches; then finds where the redraw of each starts (damage_from_).
  void settle_damage();
  // Damage of a list of triangles `c` of the last frame that became `d`, drawn under `clip`:
  // where the triangles that changed drew and draw.
  void triangle_damage(const Command& c, const Command& d, const SDL_Rect& clip, std::size_t after);
  // Where a placed command lays opaque pixels whatever lies under it: on whole pixels, within its
  // clip. Appended to `out`.
  void solid_parts(const Frame& f, const Placed& p, std::vector<SDL_Rect>& out) const;
  static bool same_placed(const Frame& a, const Placed& pa, const Frame& b, const Placed& pb);
  // Where the command draws on the output; false for a clip.
  static bool extent(const Frame& f, const Command& c, SDL_FRect& r);
  void clip(const SDL_Rect* r);
  void fill(const SDL_Rect& r, SDL_Color colour);

  SDL_Renderer* sdl_;
  Keep keep_;
  // The output's pixels while a frame is issued, when our own blitters may copy onto it: the
  // frame kept in the output of SDL's software renderer.
  blit::Target direct_;
  Frame frame_, last_;
  // What the output shows, kept from frame to frame (in the output itself or in kept_): it holds
  // the frame last_ when kept_holds_.
  bool in_texture_ = true;
  SDL_Texture* kept_ = nullptr;
  int kept_w_ = 0, kept_h_ = 0;
  bool kept_holds_ = false;
  // The output lost what it showed since the last frame was recorded: the next one is compared
  // with nothing.
  bool lost_ = false;
  long kept_drops_ = 0;  // textures_.dropped() when it was last drawn
  std::vector<SDL_Rect> damage_, pieces_, scratch_pieces_;
  // For each damaged rectangle, the placed command its redraw starts from: the last one that
  // covers it wholly with opaque pixels (the frame's first, which covers the output, when no
  // other does).
  std::vector<std::size_t> damage_from_;
  // Damage before what covers it is cut out: a rectangle and the first placed command of this
  // frame that may cover it (only unchanged ones do).
  struct Raw {
    SDL_Rect rect;
    std::size_t after;
  };
  std::vector<Raw> raw_;
  // Per placed command of this frame: whether it is as it was, and its solid parts,
  // solid_[solid_from_[i]] up to solid_[solid_from_[i + 1]], each of placed command
  // solid_owner_.
  std::vector<char> unchanged_;
  std::vector<SDL_Rect> solid_, cut_pieces_, cut_scratch_, settled_;
  std::vector<std::size_t> solid_from_, solid_owner_;
  std::vector<SDL_Vertex> scratch_vertices_;
  std::vector<int> scratch_indices_;
  SDL_Rect clip_rect_{};  // what the commands being recorded may draw on
  SafeTriangles safe_triangles_;
  Textures textures_;
  Letterbox box_;
  // This frame's background, drawn over the whole output before the tree (none: plain bars).
  const GameObject* backdrop_ = nullptr;
  // The clip the commands being recorded draw under: the canvas, cut further by every ClipRect
  // the walk is inside.
  SDL_Rect clip_now_{};
  SDL_Rect canvas_{};       // where the canvas lands on the output
  std::uint64_t pass_ = 0;  // the pass of the tree's walk, for GameObject::placement_in
  const Pointer* pointer_ = nullptr;
  const Focus* focus_ = nullptr;
  // The look of the pressed button whose subtree is being drawn: its scale about its centre
  // (px, py) and its shade.
  struct Press {
    float px = 0, py = 0;
    Pointer::Look look;
  } press_;
  // Within a tree tagged "SmoothTurn" a turned picture is copied turned from a smoothly sampled
  // texture, so its straight edges and print stay clean while it turns.
  bool smooth_turns_ = false;
  const Tray* tray_ = nullptr;
  TextProbe text_probe_;
  Redrawn redrawn_;
};

SDL_Color to_sdl(const Color& c);

}  // namespace pawnrise::desktop
