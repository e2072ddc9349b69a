#pragma once

// Parts of a screen that the arrow keys or the mouse wheel move as a whole, where stepping the
// focus over them would not do: a carousel turns, pages switch, a grid of pictures is walked by
// rows and columns, a long list scrolls. The keys and the wheel ask a part first; what it leaves
// goes on to the focus as anywhere else.

#include <functional>

#include "platform/game_object.h"

namespace pawnrise {

class App;
class Focus;

class Steered : public Component {
 public:
  // The arrows: dx is -1 for Left and +1 for Right, dy -1 for Up and +1 for Down (the other 0).
  // True when the part took the key.
  std::function<bool(const App& app, Focus& focus, int dx, int dy)> arrows;
  // The wheel over the part's rectangle: notches towards the player are positive (down a list,
  // on to the next card). True when the part took them.
  std::function<bool(int notches)> wheel;
};

// An arrow key, for the part that takes it: the nearest part holding the focused control, or,
// with nothing focused, a shown part that no other panel covers. False when none took it.
bool steer_arrows(const App& app, Focus& focus, int dx, int dy);
// The wheel at a canvas point, for the topmost part under it that no other panel covers there.
bool steer_wheel(const App& app, float x, float y, int notches);

// The buttons under `cells`, in rows of `columns` in their order as children: Left and Right
// step to the cell before or after (round into the next row), Up and Down a row up or down. Past
// the first or last cell, above the top row or below the bottom one, the focus leaves the grid
// for the control before or after it in the focus's order.
void steer_as_grid(GameObject& cells, int columns);

// A list drawn inside the clipped `view`: its `content`, a child of the view at rest at y 0,
// moves up by `step` a notch towards the player until its lowest shown row has come into the
// view, and back down to 0.
void steer_as_list(GameObject& view, GameObject& content, float step);

}  // namespace pawnrise
