#pragma once

// Building blocks of the menu-like screens ("Splash", "MainMenu"): nodes, pictures, labels,
// bound buttons, dimmed panels with a dialog, sliders and text fields that draw themselves from
// their values. Everything is laid out on the 1080 x 1920 canvas, origin at the centre, y up.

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
// `smallest` of its size, longer still it ends with an ellipsis.
Text& one_line(Text& t, float smallest = 0.75f);

// A button with face picture `face`, an optional icon and caption, running `ops` on click.
GameObject& button(GameObject& parent, std::string name, float x, float y, float w, float h,
                   const std::string& face, const std::string& caption,
                   std::initializer_list<Op> ops, const std::string& icon = "");

// A full-screen dimmed panel that keeps taps from the screen beneath, hidden at first, with a
// dialog sheet of w x h at y and a title ribbon. Returns the dialog; its parent is the panel.
GameObject& dialog_panel(GameObject& parent, std::string panel_name, const std::string& title,
                         float w, float h, float y = 0);
// The round close button at the dialog's top right, tagged "BackButton" so the Back key uses it.
GameObject& close_button(GameObject& dialog, std::initializer_list<Op> ops);

// A slider drawn as a track, a gold fill and a knob that follow its value.
GameObject& slider(GameObject& parent, std::string name, float x, float y, float w, float min,
                   float max, float value, bool with_knob = true);
// A one-line text field drawn as a light box with its text (or the placeholder when empty).
GameObject& text_field(GameObject& parent, std::string name, float x, float y, float w, float h,
                       const std::string& placeholder);

// The pictures every builder above names.
void register_kit_pictures(Resources& r);

// Draws a slider from its value every frame: the fill amount of child 0 and the knob (child 1).
class SliderLook : public Behaviour {
 public:
  void update() override;
};

// Mirrors a text field's text into its label (child 0), or the placeholder in a fainter ink.
class TextFieldLook : public Behaviour {
 public:
  void update() override;
};

}  // namespace pawnrise::screens::kit
