#pragma once

// A colour's shape on a colour disc of the menus (the friends' seats and lobby). The match
// screens read "Colour shapes" once as they are built; a menu's disc follows it as it changes,
// since the settings panel that turns it on or off lies on the same screen.

#include "platform/game_object.h"
#include "rules/types.h"

namespace pawnrise::screens {

// Puts the white shape of `c`, `size` across, in the middle of `disc`, shown exactly while
// Colour shapes is on.
void add_following_shape_mark(GameObject& disc, rules::Colour c, float size);

}  // namespace pawnrise::screens
