// The main menu's coin rewards: the daily reward panel and the crediting operations its buttons
// and the coin top-up panel's buttons call. The panel has no once-a-day limit.

#include "frontend/level_manager.h"
#include "game/keys.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"

namespace pawnrise::frontend {
namespace {

const LevelManager::Facet kDailyRewardFacet("rewards", &LevelManager::describe_rewards);

}  // namespace

void LevelManager::describe_rewards(Describer<LevelManager>& d) {
  using L = LevelManager;
  d.op("DailyReward_Btn", &L::DailyReward_Btn)
      .op("CloseDailyReward_Panel", &L::CloseDailyReward_Panel)
      .op("Add_5000_Coins", &L::Add_5000_Coins)
      .op("AddCoins", &L::AddCoins)
      .op("AddCoinsForRevardedVideo", &L::AddCoinsForRevardedVideo)
      .op("Toast_Msg_1000", &L::Toast_Msg_1000);
}

void LevelManager::DailyReward_Btn() {
  if (!app().device().network_reachable()) {
    ShowToast_Msg("Check your internet connection");
    return;
  }
  if (DailyRewardPanel) DailyRewardPanel->set_active(true);
}

void LevelManager::CloseDailyReward_Panel() {
  if (DailyRewardPanel) DailyRewardPanel->set_active(false);
  Setcoins();
}

void LevelManager::Add_5000_Coins() {
  game::credit(app(), game::kCoinChest);
  Setcoins();
}

void LevelManager::AddCoins() {
  game::credit(app(), game::kDailyCoins);
  Setcoins();
}

// The video's own coins come from the reward handler once it has been watched; this only shows
// the balance as it stands.
void LevelManager::AddCoinsForRevardedVideo() {
  app().prefs().set_float(keys::Coins, game::balance(app()));
  Setcoins();
}

void LevelManager::Toast_Msg_1000() {
  ShowToast_Msg("1k Coins are Added");
}

}  // namespace pawnrise::frontend
