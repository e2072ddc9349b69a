#pragma once

// The keyboard's focus: which control the keys reach when no finger is used. It goes over the
// shown, interactable buttons, sliders and input fields that a tap at their centre would reach,
// so a panel that keeps taps from the screen beneath keeps the focus from it too, and a control
// clipped out of its panel or off the canvas is skipped. The order is the canvas's reading order:
// top to bottom, then left to right along a row. The desktop window and the scripted session
// hold one each, and the renderer rings the focused control, and the one the mouse rests on.

#include <optional>
#include <utility>
#include <vector>

#include "platform/game_object.h"

namespace pawnrise {

class App;
class Pointer;

class Focus {
 public:
  // Centres closer than this in height are one row, read left to right.
  static constexpr float kRowTolerance = 24;

  // The controls the focus can reach now, in order.
  static std::vector<GameObject*> order(const App& app);
  // Whether `o` is among order(), without gathering the rest.
  static bool reachable(const App& app, const GameObject& o);

  // The focused control, while it is still among order(); otherwise none.
  GameObject* current(const App& app) const;
  // One step on (+1) or back (-1), round at the ends. From no focus the first step forward
  // lands on the first control and the first step back on the last.
  void move(const App& app, int step);
  void set(GameObject* o) {
    focused_ = o ? o->handle() : Handle();
    on_board_ = false;
  }
  void clear() { set(nullptr); }
  // A board object (a pin the die offers) holds the focus too, while `offered`, a mark of it
  // shown exactly while it may be tapped, stays shown and no panel lies over the object.
  void set_on_board(GameObject& o, GameObject& offered) {
    focused_ = o.handle();
    offered_ = offered.handle();
    on_board_ = true;
  }

  // The offered mark of the board object holding the focus; none while a control holds it.
  GameObject* on_board() const { return on_board_ ? offered_.get() : nullptr; }

  // The mouse resting at a canvas point lights the control there that the keys could reach, in
  // the focus's own ring, without taking the keys' focus: Enter and Space still go where the
  // keys left them (so Space rolls with the mouse resting on a button). What lies under the
  // resting mouse is asked afresh each time, so a card that slides under it is lit, and a panel
  // that opens over the button beneath it puts the light out. Off every control, or after
  // end_hover() when the mouse leaves the window, nothing is lit.
  void hover(float x, float y) { mouse_ = {x, y}; }
  void end_hover() { mouse_.reset(); }
  // The lit control, if any.
  GameObject* hovered(const App& app) const;

  // Enter on the focused control: a button is tapped (drawn pressed and popping back, as under a
  // finger), a field starts taking keys. False when nothing is focused or it is a slider.
  bool press(App& app, Pointer& pointer) const;
  // Left (-1) or Right (+1) on a focused slider: a tenth of its range, or one for whole numbers,
  // as a drag would set it. False when the focus is not on a slider.
  bool nudge(const App& app, int direction) const;

 private:
  Handle focused_, offered_;
  std::optional<std::pair<float, float>> mouse_;
  bool on_board_ = false;
};

}  // namespace pawnrise
