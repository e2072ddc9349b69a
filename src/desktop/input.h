#pragma once

#include "desktop/canvas.h"

namespace pawnrise {
class App;
}

namespace pawnrise::desktop {

// A finger at an output pixel: a tap at that canvas point, where the topmost shown target gets
// it. Points on the letterbox bars touch nothing.
void tap_pixel(App& app, const Letterbox& box, float px, float py);

// Space: the die of the match on screen, tapped where it lies (so a panel over it keeps the tap,
// as it would a finger), while the die is released. False when there is nothing to roll.
bool tap_die(App& app);

// Keys 1 to 4: pin n of the colour to move, while its highlight offers it.
bool tap_pin(App& app, int n);

}  // namespace pawnrise::desktop
