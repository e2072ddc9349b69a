#pragma once

// The menus' own building blocks ("Splash", "MainMenu" and the panels over them): dimmed panels
// with a dialog, sliders and text fields that draw themselves from their values, on the blocks
// every screen uses (scene_kit.h).

#include <initializer_list>
#include <string>

#include "screens/scene_kit.h"

namespace pawnrise::screens::kit {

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

// The pictures a menu screen's builders name, these and those of scene_kit.h.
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
