#pragma once

// The main menu's panels of the versus-computer and one-versus-one entries: the contents of the
// two coin checks, the difficulty panel, the rule panels and the opponent search's card, bound to
// the entry operations of `LevelManager` (frontend/computer_entry.cpp, online_entry.cpp). The
// menu's builder calls this once its own panels stand; it fills the placeholders the menu made
// ("Check_Coins_Panel", "Check_Coins_Panel_Computer", "Connecting_Panel").

namespace pawnrise {
class GameObject;
}
namespace pawnrise::frontend {
class LevelManager;
}

namespace pawnrise::screens {

void build_mode_entry_panels(GameObject& canvas, frontend::LevelManager& lm);

}  // namespace pawnrise::screens
