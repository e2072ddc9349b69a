// The versus-computer entry of the main menu: the coin check, the difficulty, the rule panel of
// that difficulty and the fee, taken as the match loads.

#include <string>

#include "frontend/level_manager.h"
#include "game/keys.h"
#include "game/wallet.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "services/ads_manager.h"

namespace pawnrise::frontend {
namespace {

// Game time the loading cover stays up before "Computer_GP" loads.
constexpr double kCoverBeforeComputerMatch = 0.91;

void show(const ObjRef& o, bool shown) {
  if (o) o->set_active(shown);
}

template <class F>
void with_ads(F&& f) {
  if (AdsManager2022* ads = AdsManager2022::instance()) f(*ads);
}

bool can_pay(App& app) {
  return game::balance(app) >= game::kVersusComputer.fee;
}

}  // namespace

void LevelManager::describe_computer_entry(Describer<LevelManager>& d) {
  using L = LevelManager;
  d.field("Check_Coins_Panel_Computer", &L::Check_Coins_Panel_Computer)
      .field("ShopBtn_Computer", &L::ShopBtn_Computer)
      .field("playBtn_Computer", &L::playBtn_Computer)
      .field("HomeBtn_Computer", &L::HomeBtn_Computer)
      .field("ComputerSelectionModePanel", &L::ComputerSelectionModePanel)
      .field("RuleAcknowledgement_Computerpanel", &L::RuleAcknowledgement_Computerpanel)
      .field("BasicRuleAcknowledgement_computer", &L::BasicRuleAcknowledgement_computer)
      .field("StandardRuleAcknowledgement_computer", &L::StandardRuleAcknowledgement_computer)
      .field("AdvanceRuleAcknowledgement_computer", &L::AdvanceRuleAcknowledgement_computer);
  d.op("Active_Coin_Check_Computer", &L::Active_Coin_Check_Computer)
      .op("Computer_CheckingCoins_areGreaterthen400", &L::Computer_CheckingCoins_areGreaterthen400)
      .op("ComputerCoinCheck_to_ComputerSelectionModePanel",
          &L::ComputerCoinCheck_to_ComputerSelectionModePanel)
      .op("SelectionComputerMode", &L::SelectionComputerMode)
      .op("LoadLevelComputer", &L::LoadLevelComputer)
      .op("ComputerSelectionPanel_Deactive", &L::ComputerSelectionPanel_Deactive)
      .op("DeActive_Coin_Check_Computer", &L::DeActive_Coin_Check_Computer);
}

void LevelManager::Active_Coin_Check_Computer() {
  with_ads([](AdsManager2022& a) { a.Call_Adaptive_All("BOTTOM"); });
  show(Check_Coins_Panel_Computer, true);
  Computer_CheckingCoins_areGreaterthen400();
}

void LevelManager::Computer_CheckingCoins_areGreaterthen400() {
  const bool pays = can_pay(app());
  show(ShopBtn_Computer, !pays);
  show(playBtn_Computer, pays);
  show(HomeBtn_Computer, pays);
  app().analytics().log_event("A_Computer");
}

void LevelManager::ComputerCoinCheck_to_ComputerSelectionModePanel() {
  App& a = app();
  if (!can_pay(a)) {
    a.device().toast(game::too_few_coins_text(game::kVersusComputer.fee));
    return;
  }
  with_ads([](AdsManager2022& ads) {
    AdsManager2022::interstitial_button = true;
    ads.Call_Interstitial_Buttons_All();
    ads.Destroy_All_Banners();
  });
  show(Check_Coins_Panel_Computer, false);
  show(ComputerSelectionModePanel, true);
  with_ads([](AdsManager2022& ads) { ads.Call_Adaptive_All("BOTTOM"); });
}

void LevelManager::SelectionComputerMode(std::string str) {
  PrefStore& prefs = app().prefs();
  prefs.set_text(keys::Computer_mode, str);
  show(ComputerSelectionModePanel, false);
  show(RuleAcknowledgement_Computerpanel, true);
  with_ads([](AdsManager2022& ads) { ads.Destroy_Adaptive_All(); });
  const std::string mode = prefs.get_text(keys::Computer_mode);
  const ObjRef* panels[] = {&BasicRuleAcknowledgement_computer,
                            &StandardRuleAcknowledgement_computer,
                            &AdvanceRuleAcknowledgement_computer};
  const char* names[] = {"Basic", "Standard", "Advance"};
  for (int i = 0; i < 3; ++i)
    if (mode == names[i])
      for (int j = 0; j < 3; ++j) show(*panels[j], i == j);
  with_ads([](AdsManager2022& ads) { ads.Call_Adaptive_All("BOTTOM"); });
}

void LevelManager::LoadLevelComputer() {
  App& a = app();
  with_ads([](AdsManager2022& ads) { ads.Destroy_All_Banners(); });
  show(ComputerSelectionModePanel, false);
  // The game::balance may have changed since the coin check; without the fee there is no match.
  if (!game::spend(a, game::kVersusComputer.fee)) {
    a.device().toast(game::too_few_coins_text(game::kVersusComputer.fee));
    return;
  }
  Setcoins();
  // Said when the coins go, as the other entries do: said on opening the difficulty panel it
  // would be untrue for a player who then closes the panel and keeps them.
  a.device().toast(game::fee_taken_text(game::kVersusComputer.fee));
  start_sequence(LoadSceneAsyncComputer());
}

Task LevelManager::LoadSceneAsyncComputer() {
  show(Check_Coins_Panel_Computer, false);
  show(Show_Intenstitial_Ads_Panel, true);
  show(OfflinePlayerSelectionPanel, false);
  co_await wait_game(kCoverBeforeComputerMatch);
  app().load_screen("Computer_GP");
}

void LevelManager::ComputerSelectionPanel_Deactive() {
  show(ComputerSelectionModePanel, false);
  with_ads([](AdsManager2022& ads) { ads.Destroy_All_Banners(); });
}

void LevelManager::DeActive_Coin_Check_Computer() {
  with_ads([](AdsManager2022& ads) { ads.Destroy_All_Banners(); });
  show(Check_Coins_Panel_Computer, false);
}

}  // namespace pawnrise::frontend
