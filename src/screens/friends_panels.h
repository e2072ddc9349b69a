#pragma once

#include "platform/game_object.h"

namespace pawnrise::frontend {
class LevelManager;
}

namespace pawnrise::screens {

// The main menu's "Friends" entry among the play modes and its panels: Host a room or Join a
// room, the host's setup, the lobby and the join panel.
void build_friends_panels(GameObject& canvas, frontend::LevelManager& lm);

}  // namespace pawnrise::screens
