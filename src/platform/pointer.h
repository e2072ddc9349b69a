#pragma once

// A finger (or the mouse) on the canvas between its events, as a phone's touch layer keeps it:
// the button held down, which is drawn pressed and pops back when let go; the slider being
// dragged; the field being typed into, whose text is selected when it takes the focus so the
// first key replaces it. The desktop window and the scripted session drive one each, and the
// renderer draws the pressed button and the selected text from it.

#include <string>

#include "platform/game_object.h"

namespace pawnrise {

class App;
class InputField;

// The topmost shown object a finger at the canvas point reaches: a tap target as the app sees
// them (a button, a board object with a tap handler, an image that blocks taps), or an
// interactable slider or input field. Null if there is none.
GameObject* control_at(const App& app, float x, float y);

class Pointer {
 public:
  // How a button is drawn at an instant: scaled about its centre and its colours darkened to
  // `shade`. At rest both are 1.
  struct Look {
    float scale = 1;
    float shade = 1;
    bool operator==(const Look&) const = default;
  };
  static constexpr float kPressedScale = 0.93f;
  static constexpr float kPressedShade = 0.84f;
  // Short enough that a quick tap still sees the whole pop before the next screen's first frame.
  static constexpr double kPopSeconds = 0.12;

  // The finger goes down at a canvas point. True when a control took it (a slider to drag, a
  // field to type in): then no tap follows on release. A button under it is held.
  bool press(App& app, float x, float y);
  // The finger moves while down: a dragged slider follows it; a held button is let go (without
  // a pop) once the finger leaves it, as a finger sliding off a phone's button does.
  void move(float x, float y);
  // The finger comes up: a held button starts popping back at the app's real time. True when
  // it ended a drag (no tap follows).
  bool release(App& app);

  // How `o` is drawn at real time `now`.
  Look look(const GameObject& o, double now) const;
  // The button held down, if it is still shown.
  GameObject* held() const;

  // The field being typed into, if it is still shown.
  InputField* editing() const;
  GameObject* editing_object() const { return editing() ? focus_.get() : nullptr; }
  // The field's whole text is selected: the next keystroke replaces it, Backspace clears it.
  bool selected() const { return selected_ && editing() != nullptr; }
  // One keystroke's text: refused whole when it would pass the field's limit, as a phone's
  // keyboard stops at it.
  void type(const std::string& utf8);
  void erase();
  // A caret key (an arrow, Home, End): the selection goes, the text stays.
  void drop_selection() { selected_ = false; }
  // Enter, Escape or a tap elsewhere: the player is done with the field.
  void end_edit();

 private:
  static void changed(InputField& f, std::string text);
  void let_go() { held_ = Handle(); }

  Handle drag_, focus_, held_, popping_;
  double popped_at_ = 0;
  bool selected_ = false;
};

}  // namespace pawnrise
