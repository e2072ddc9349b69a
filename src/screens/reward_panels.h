#pragma once

// The main menu's coin panels: the board shop with its six boards and the preview, the coin
// top-up panel and the daily reward panel, bound to `LevelManager` and `ShopBoards`
// (frontend/daily_reward.cpp, frontend/board_shop.cpp). The menu's builder calls each where its
// panel belongs in the drawing order.

namespace pawnrise {
class GameObject;
class Resources;
class App;
}  // namespace pawnrise
namespace pawnrise::frontend {
class LevelManager;
}

namespace pawnrise::screens {

void register_reward_pictures(Resources& r);
void build_shop_panel(GameObject& canvas, frontend::LevelManager& lm);
void build_coin_bundle_panel(GameObject& canvas, frontend::LevelManager& lm);
void build_daily_reward_panel(GameObject& canvas, frontend::LevelManager& lm);
// Coins flying into the balance the daily reward, coin and shop panels show, whenever they pay; a
// root of its own over the whole menu, so built after it.
void build_reward_coin_flight(App& app, frontend::LevelManager& lm);

}  // namespace pawnrise::screens
