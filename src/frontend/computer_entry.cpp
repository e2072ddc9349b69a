// The versus-computer entry of the main menu: the coin check, the difficulty, the rule panel of
// that difficulty and the fee, taken as the match loads.

#include <string>

#include "frontend/level_manager.h"
#include "game/keys.h"
#include "game/wallet.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

// Game time the loading cover stays up before "Computer_GP" loads.
constexpr double kCoverBeforeComputerMatch = 0.91;

const LevelManager::Facet kComputerEntryFacet("computer entry",
                                              &LevelManager::describe_computer_entry);

}  // namespace

EntryFlow LevelManager::computer_entry() {
  return {*this, game::kVersusComputer.fee, {ShopBtn_Computer, playBtn_Computer, HomeBtn_Computer}};
}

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
      .field("AdvanceRuleAcknowledgement_computer", &L::AdvanceRuleAcknowledgement_computer)
      .field("ExpertRuleAcknowledgement_computer", &L::ExpertRuleAcknowledgement_computer);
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
  ads::adaptive(app(), ads::kBottom);
  ui::show(Check_Coins_Panel_Computer, true);
  Computer_CheckingCoins_areGreaterthen400();
}

void LevelManager::Computer_CheckingCoins_areGreaterthen400() {
  computer_entry().offer_play();
  app().analytics().log_event("A_Computer");
}

void LevelManager::ComputerCoinCheck_to_ComputerSelectionModePanel() {
  App& a = app();
  if (!computer_entry().check_coins()) return;
  ads::interstitial_buttons(a, /*forced=*/true);
  ads::destroy_all_banners(a);
  ui::show(Check_Coins_Panel_Computer, false);
  ui::show(ComputerSelectionModePanel, true);
  ads::adaptive(a, ads::kBottom);
}

void LevelManager::SelectionComputerMode(std::string str) {
  PrefStore& prefs = app().prefs();
  prefs.set_text(keys::Computer_mode, str);
  ui::show(ComputerSelectionModePanel, false);
  ui::show(RuleAcknowledgement_Computerpanel, true);
  ads::destroy_adaptive(app());
  const std::string mode = prefs.get_text(keys::Computer_mode);
  const ObjRef* panels[] = {
      &BasicRuleAcknowledgement_computer, &StandardRuleAcknowledgement_computer,
      &AdvanceRuleAcknowledgement_computer, &ExpertRuleAcknowledgement_computer};
  const char* names[] = {"Basic", "Standard", "Advance", "Expert"};
  constexpr int kLevels = 4;
  for (int i = 0; i < kLevels; ++i)
    if (mode == names[i])
      for (int j = 0; j < kLevels; ++j) ui::show(*panels[j], i == j);
  ads::adaptive(app(), ads::kBottom);
}

void LevelManager::LoadLevelComputer() {
  ads::destroy_all_banners(app());
  ui::show(ComputerSelectionModePanel, false);
  // The balance may have changed since the coin check; without the fee there is no match. The
  // fee's toast comes with the fee, as in the other entries: said on opening the difficulty
  // panel it would be untrue for a player who then closes the panel and keeps the coins.
  if (!computer_entry().take_fee()) return;
  ui::show(Check_Coins_Panel_Computer, false);
  ui::show(OfflinePlayerSelectionPanel, false);
  start_sequence(cover_then_load(*this, "Computer_GP", kCoverBeforeComputerMatch));
}

void LevelManager::ComputerSelectionPanel_Deactive() {
  ui::show(ComputerSelectionModePanel, false);
  ads::destroy_all_banners(app());
}

void LevelManager::DeActive_Coin_Check_Computer() {
  ads::destroy_all_banners(app());
  ui::show(Check_Coins_Panel_Computer, false);
}

}  // namespace pawnrise::frontend
