#pragma once

// The main menu's panels that reach outside the game: the rating panel, the share and more-games
// panels, the share chooser and the store's review card, and the social login's offer, welcome
// panel and friends panel. The menu's builder calls this once its own panels stand; it fills the
// placeholders the menu made ("FB_Panel", "WellcomeFBPanel", "ShareUs_Panel", "MoreGames_Panel")
// and adds the rest above every other panel.

namespace pawnrise {
class GameObject;
class Resources;
}  // namespace pawnrise
namespace pawnrise::frontend {
class LevelManager;
}

namespace pawnrise::screens {

void register_outside_pictures(Resources& r);
void build_outside_panels(GameObject& canvas, frontend::LevelManager& lm);

}  // namespace pawnrise::screens
