#pragma once

// The building blocks every screen lays out with, the menus and the matches alike: nodes,
// pictures, labels and buttons with a face, an icon and a caption. Everything is laid out on the
// 1080 x 1920 canvas, origin at the centre, y up. The menus add their dialogs, sliders and
// fields in menu_kit.h; the match screens their pieces in match_screen_kit.h.

#include <initializer_list>
#include <string>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/value.h"

namespace pawnrise {
class Resources;
}

namespace pawnrise::screens::kit {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

namespace colour {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color ink{0.16f, 0.1f, 0.3f, 1};
inline constexpr Color gold{1.0f, 0.82f, 0.3f, 1};
inline constexpr Color soft{0.86f, 0.82f, 1.0f, 1};
}  // namespace colour

// The faces of a panel's ways on, alike on every panel: its forward action (play, go on, the
// next match) is green, the way home blue, so the way on is found by its colour alone.
inline constexpr const char* kForwardFace = "Buttons/Green";
inline constexpr const char* kHomeFace = "Buttons/Blue";
// The face of any other action on a match's panels.
inline constexpr const char* kPlainFace = "Buttons/Gold";

// The smallest text on the canvas that still reads in the smallest window the game supports,
// 360 x 640 (a third of the canvas), where it stands 11 pixels tall. A text too long for its
// box wraps, takes a second line or ends with an ellipsis rather than shrink below it.
inline constexpr float kLeastText = 33;

// One operation a button runs on click, in the order given.
struct Op {
  Behaviour* target;
  std::string name;
  Value arg = {};
};

GameObject& node(GameObject& parent, std::string name, float x, float y, float w = 0, float h = 0);
Image& picture(GameObject& o, const std::string& path);
// A child showing `path` at x, y, w x h.
GameObject& image(GameObject& parent, std::string name, const std::string& path, float x, float y,
                  float w, float h);
Text& label(GameObject& parent, std::string name, float x, float y, float w, float h,
            std::string text, float size = 40, Color colour = colour::white, bool bold = false,
            TextAlign align = TextAlign::Center);
// Makes `t` a name's line: it never wraps; a little too long for its box it shrinks down to
// `smallest` of its size (never below kLeastText), longer still it ends with an ellipsis.
Text& one_line(Text& t, float smallest = 0.75f);

// A button with face picture `face`, an optional icon and caption, running `ops` on click.
GameObject& button(GameObject& parent, std::string name, float x, float y, float w, float h,
                   const std::string& face, const std::string& caption,
                   std::initializer_list<Op> ops, const std::string& icon = "");

// Where a panel is drawn among its open siblings when it shows: where it was built, or on top of
// those already open.
enum class Shown { InPlace, OnTop };

// A full-screen dimmed panel that keeps taps from the screen beneath, hidden at first, with a
// dialog sheet `sheet_name` of w x h at y under a title ribbon. Returns the sheet; its parent is
// the panel.
GameObject& dimmed_sheet(GameObject& parent, std::string panel_name, std::string sheet_name,
                         const std::string& title, float w, float h, float y, Shown shown);
// The round close mark at the top right corner of a box of w x h centred on `parent`, tagged
// "BackButton" so the Back key uses it.
GameObject& close_mark(GameObject& parent, std::string name, float w, float h,
                       std::initializer_list<Op> ops);

// A player's picture in the one round frame every picture has: the ring (returned), gold for the
// player, and the picture on it (child 0, `picture_name`) at kFramedShare of its size.
inline constexpr float kFramedShare = 0.84f;
GameObject& framed_picture(GameObject& parent, std::string name, float x, float y, float size,
                           const std::string& picture_path, bool player,
                           std::string picture_name = "Picture");

// The faces of the buttons above, and the pictures of the dialogs both kits build: the dimmed
// ground, the sheet, its title ribbon and the close mark.
void register_scene_pictures(Resources& r);

}  // namespace pawnrise::screens::kit
