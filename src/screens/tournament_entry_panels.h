#pragma once

// The main menu's panels of the tournament entry: the mode choice, the number of players, the
// cities carousel and the tournament coin check, bound to the tournament operations of
// `LevelManager` (frontend/tournament_entry.cpp). The menu's builder calls this once its own
// panels stand, before the coin top-up panel, which opens above the coin check.

namespace pawnrise {
class GameObject;
}
namespace pawnrise::frontend {
class LevelManager;
}

namespace pawnrise::screens {

void build_tournament_entry_panels(GameObject& canvas, frontend::LevelManager& lm);

}  // namespace pawnrise::screens
