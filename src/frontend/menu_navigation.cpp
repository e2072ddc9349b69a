// The menu's small panels and the ways out of it: quit, settings, coin bundle, shop, prize
// wheel, more games, sharing and the privacy text.

#include "frontend/level_manager.h"

#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

// Nothing reads this constant; constructing it is what adds this file's operations to the menu's
// description.
const LevelManager::Facet kMenuNavigationFacet("navigation", &LevelManager::describe_navigation);

}  // namespace

void LevelManager::describe_navigation(Describer<LevelManager>& d) {
  using L = LevelManager;
  // An operation added to this file needs its line here too, or the menu's description will lack
  // it.
  d.op("Quit_Exit", &L::Quit_Exit)
      .op("ExitPanel_MainMenu_Cros", &L::ExitPanel_MainMenu_Cros)
      .op("ExitPanel_MainMenu_Continue", &L::ExitPanel_MainMenu_Continue)
      .op("GameExit", &L::GameExit)
      .op("SettingPanel_MainMenu_Btn", &L::SettingPanel_MainMenu_Btn)
      .op("SettingPanel_Cros_Btn", &L::SettingPanel_Cros_Btn)
      .op("CoinsBundle_Btn", &L::CoinsBundle_Btn)
      .op("CoinsBundlePanel_CrosBtn", &L::CoinsBundlePanel_CrosBtn)
      .op("Shop_Btn", &L::Shop_Btn)
      .op("ShopPanel_CrosBtn", &L::ShopPanel_CrosBtn)
      .op("Spin_Wheel_PanelActive", &L::Spin_Wheel_PanelActive)
      .op("SpinWheel_Panel_CrosBtn", &L::SpinWheel_Panel_CrosBtn)
      .op("MoreGames_OpenClose", &L::MoreGames_OpenClose)
      .op("ShareUs_OpenClose", &L::ShareUs_OpenClose)
      .op("PrivacyPolicy_Open", &L::PrivacyPolicy_Open)
      .op("PrivacyPolicy_Close", &L::PrivacyPolicy_Close)
      .op("LoadSelectGamesPanel", &L::LoadSelectGamesPanel)
      .op("DeActivePlayerSelectionPanel_ActiveMainMenuPanel",
          &L::DeActivePlayerSelectionPanel_ActiveMainMenuPanel)
      .op("CheckPanel_To_MainMenu", &L::CheckPanel_To_MainMenu)
      .op("Hide_Ads_bothAdaptive", &L::Hide_Ads_bothAdaptive)
      .op("Show_Ads_bothAdaptive", &L::Show_Ads_bothAdaptive);
}

// Only asks: the app ends in GameExit, which the panel leaves to a second press.
void LevelManager::Quit_Exit() {
  ads::destroy_banner(app());
  ads::interstitial_buttons(app());
  ui::show(ExitPanel_MainMenu, true);
  ads::adaptive(app(), ads::kBottom);
  app().analytics().log_event("A_Quit_Exit");
}

void LevelManager::ExitPanel_MainMenu_Cros() {
  // Clears the banner that Quit_Exit asked for together with the panel, so it does not stay over
  // the menu.
  ads::destroy_all_banners(app());
  ui::show(ExitPanel_MainMenu, false);
}

// Continue means staying in the menu, so it does just what the cross does.
void LevelManager::ExitPanel_MainMenu_Continue() {
  ExitPanel_MainMenu_Cros();
}

void LevelManager::GameExit() {
  app().device().quit();
}

// The interstitial is asked for before the panel opens and the bottom banner after it; the closing
// operation removes that banner again.
void LevelManager::SettingPanel_MainMenu_Btn() {
  ads::interstitial_buttons(app());
  ui::show(SettingPanel_MainMenu, true);
  ads::adaptive(app(), ads::kBottom);
  app().analytics().log_event("A_SettingPanel");
}

void LevelManager::SettingPanel_Cros_Btn() {
  ui::show(SettingPanel_MainMenu, false);
  ads::destroy_all_banners(app());
}

void LevelManager::CoinsBundle_Btn() {
  ads::destroy_all_banners(app());
  ui::show(CoinsBundle_Panel, true);
  app().analytics().log_event("A_coinsBundle");
}

// A player who topped up from a coin-check panel finds it offering play at once.
void LevelManager::CoinsBundlePanel_CrosBtn() {
  ads::destroy_all_banners(app());
  ui::show(CoinsBundle_Panel, false);
  // Brings the texts up to date at once instead of waiting for the next update.
  Setcoins();
  // Nothing here records which coin-check panel led to the bundle, so the checks of all the modes
  // are run again.
  Offline_CheckingCoins_areGreaterthen200();
  Computer_CheckingCoins_areGreaterthen400();
  check_onlineCoins();
  // The tournament's coin check has its shop button too; it leaves no event of its own.
  set_tournament_coin_buttons();
}

void LevelManager::Shop_Btn() {
  ads::destroy_all_banners(app());
  ui::show(Shop_Panel, true);
  app().analytics().log_event("A_Shop");
}

void LevelManager::ShopPanel_CrosBtn() {
  ads::destroy_all_banners(app());
  ui::show(Shop_Panel, false);
  Setcoins();
  // The city locks are refreshed along with the coins, because what they depend on may have
  // changed while the shop was open.
  refresh_city_locks();
}

void LevelManager::Spin_Wheel_PanelActive() {
  ads::destroy_all_banners(app());
  ads::interstitial_buttons(app());
  // The cover stays up for 1.0 second of game time, not real time, before "SpinWheel" loads;
  // on_start has set the time scale to 1. The call only starts the sequence, so the event below is
  // logged without waiting for the load.
  start_sequence(cover_then_load(*this, "SpinWheel", kCoverBeforeScreen));
  app().analytics().log_event("A_Spin_Wheel");
}

// The wheel is a screen of its own, loaded by name, so there is no panel to hide here.
void LevelManager::SpinWheel_Panel_CrosBtn() {
  ads::destroy_all_banners(app());
}

// One operation serves for opening and closing: it reads the present state and sets the opposite,
// so two calls leave the panel as it was.
void LevelManager::MoreGames_OpenClose() {
  ui::show(MoreGames_Panel, !ui::shown(MoreGames_Panel));
}

void LevelManager::ShareUs_OpenClose() {
  ui::show(ShareUs_Panel, !ui::shown(ShareUs_Panel));
}

void LevelManager::PrivacyPolicy_Open() {
  ads::interstitial_buttons(app());
  ui::show(PrivacyPolicy_Panel, true);
  ads::adaptive(app(), ads::kBottom);
}

void LevelManager::PrivacyPolicy_Close() {
  ui::show(PrivacyPolicy_Panel, false);
  ads::destroy_all_banners(app());
}

// Loads nothing, whatever the name suggests: it takes the loading panel away and asks for the
// bottom banner.
void LevelManager::LoadSelectGamesPanel() {
  ui::show(loadingPanel, false);
  ads::adaptive(app(), ads::kBottom);
}

// The main panel stays in place beneath the others, so hiding the selection is enough to return to
// it.
void LevelManager::DeActivePlayerSelectionPanel_ActiveMainMenuPanel() {
  ads::destroy_all_banners(app());
  ui::show(OfflinePlayerSelectionPanel, false);
}

// Hides the general coin-check panel only; the offline, computer and tournament entries each have
// their own.
void LevelManager::CheckPanel_To_MainMenu() {
  ads::destroy_all_banners(app());
  ui::show(Check_Coins_Panel, false);
}

// Destroys the banners instead of hiding them, which is why Show_Ads_bothAdaptive has to ask for a
// new one.
void LevelManager::Hide_Ads_bothAdaptive() {
  ads::destroy_all_banners(app());
}

void LevelManager::Show_Ads_bothAdaptive() {
  ads::adaptive(app(), ads::kBottom);
}

}  // namespace pawnrise::frontend
