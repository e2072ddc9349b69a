// The offline entry of the main menu: the player count, the coin check, the fee with the
// rule panel, and the cover before "OffLine_GP" loads.

#include "frontend/level_manager.h"

#include "frontend/entry_flow.h"
#include "game/keys.h"
#include "game/wallet.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

const LevelManager::Facet kOfflineEntryFacet("offline entry",
                                             &LevelManager::describe_offline_entry);

}  // namespace

void LevelManager::describe_offline_entry(Describer<LevelManager>& d) {
  using L = LevelManager;
  d.field("Check_Coins_Panel_Offline", &L::Check_Coins_Panel_Offline)
      .field("ShopBtn_Offline", &L::ShopBtn_Offline)
      .field("playBtn_Offline", &L::playBtn_Offline)
      .field("HomeBtn_Offline", &L::HomeBtn_Offline)
      .field("RuleAcknowledgement_panel", &L::RuleAcknowledgement_panel)
      .field("ClasicRule", &L::ClasicRule)
      .field("MasterRule", &L::MasterRule)
      .field("QuickRule", &L::QuickRule);
  d.op("OFFlinePlayerSelectionPanel_Ftn", &L::OFFlinePlayerSelectionPanel_Ftn)
      .op("Active_Coin_Check_Offline", &L::Active_Coin_Check_Offline)
      .op("Offline_CheckingCoins_areGreaterthen200", &L::Offline_CheckingCoins_areGreaterthen200)
      .op("DeActive_Coin_Check_Offline", &L::DeActive_Coin_Check_Offline)
      .op("LoadLevel", &L::LoadLevel)
      .op("onclick_Classic", &L::onclick_Classic)
      .op("onclick_Master", &L::onclick_Master)
      .op("onclick_Quick", &L::onclick_Quick)
      .op("RuleAcknowledgement_PlayBtn", &L::RuleAcknowledgement_PlayBtn)
      .op("BackToSelectionPanel", &L::BackToSelectionPanel);
}

// The coin check and the fee both go through this flow, so the amount offered and the amount taken
// are the same game::kOffline.fee. The buttons go in by position: shop, play, home.
EntryFlow LevelManager::offline_entry() {
  return {*this, game::kOffline.fee, {ShopBtn_Offline, playBtn_Offline, HomeBtn_Offline}};
}

void LevelManager::OFFlinePlayerSelectionPanel_Ftn() {
  ui::show(OfflinePlayerSelectionPanel, true);
  ads::adaptive(app(), ads::kBottom);
}

void LevelManager::Active_Coin_Check_Offline() {
  ads::destroy_all_banners(app());
  ads::adaptive(app(), ads::kBottom);
  ui::show(OfflinePlayerSelectionPanel, false);
  ui::show(Check_Coins_Panel_Offline, true);
  Offline_CheckingCoins_areGreaterthen200();
}

// The amount checked is game::kOffline.fee, whatever the number in the name says. The fee is taken
// later, in LoadLevel, and the event is logged whatever offer_play decides.
void LevelManager::Offline_CheckingCoins_areGreaterthen200() {
  offline_entry().offer_play();
  app().analytics().log_event("A_Offline");
}

void LevelManager::DeActive_Coin_Check_Offline() {
  ads::destroy_all_banners(app());
  ui::show(Check_Coins_Panel_Offline, false);
}

// Despite its name this loads no screen: it takes the fee and opens the rule panel, and the match
// loads from RuleAcknowledgement_PlayBtn.
void LevelManager::LoadLevel() {
  App& a = app();
  ui::show(Check_Coins_Panel_Offline, false);
  ads::destroy_all_banners(a);
  // The entry always shows its advertisement, whatever the alternation says.
  ads::interstitial_buttons(a, /*forced=*/true);
  // By now the coin check is hidden and the advertisement has been asked for, so a refused fee
  // undoes neither; it returns before the rule panel opens.
  if (!offline_entry().take_fee()) return;
  ui::show(OfflinePlayerSelectionPanel, false);
  ui::show(RuleAcknowledgement_panel, true);
  ads::adaptive(a, ads::kBottom);
}

void LevelManager::show_rule(const ObjRef& chosen, const char* rule) {
  // The three are told apart by the address of the member, not by the object it refers to, so
  // chosen has to be one of these members itself; a copy would hide all three. With MasterRule
  // passed, ClasicRule and QuickRule are hidden, MasterRule is shown and "Master" is stored.
  for (const ObjRef* o : {&ClasicRule, &MasterRule, &QuickRule}) ui::show(*o, o == &chosen);
  app().prefs().set_text(keys::Rule, rule);
}

void LevelManager::onclick_Classic() {
  show_rule(ClasicRule, "Classic");
}
void LevelManager::onclick_Master() {
  show_rule(MasterRule, "Master");
}
void LevelManager::onclick_Quick() {
  show_rule(QuickRule, "Quick");
}

// The fee was taken before this panel opened, so none is taken here. No rule is written either:
// the last one show_rule stored stays in the prefs.
void LevelManager::RuleAcknowledgement_PlayBtn() {
  ads::destroy_adaptive(app());
  ads::destroy_all_banners(app());
  ui::show(RuleAcknowledgement_panel, false);
  start_sequence(cover_then_load(*this, "OffLine_GP", kCoverBeforeOfflineMatch));
}

void LevelManager::BackToSelectionPanel() {
  ui::show(OfflinePlayerSelectionPanel, false);
}

}  // namespace pawnrise::frontend
