// The one-versus-one entry of the main menu: the network test, the coin check and fee, the rule
// panel and the opponent search, which rolls names like matchmaking and then draws the opponent
// that "Online_GP" shows.

#include <string>

#include "frontend/level_manager.h"
#include "game/keys.h"
#include "game/wallet.h"
#include "modes/opponent_search.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

// Game time the advertisement cover stays up after the fee.
constexpr double kFeeCover = 1.0;

const LevelManager::Facet kOnlineEntryFacet("online entry", &LevelManager::describe_online_entry);

}  // namespace

EntryFlow LevelManager::online_entry() {
  return {*this, game::kOneVsOne.fee, {ShopBtn, playBtn, HomeBtn}};
}

void LevelManager::describe_online_entry(Describer<LevelManager>& d) {
  using L = LevelManager;
  d.field("ShopBtn", &L::ShopBtn)
      .field("playBtn", &L::playBtn)
      .field("HomeBtn", &L::HomeBtn)
      .field("RuleAcknowledgement_onlinepanel", &L::RuleAcknowledgement_onlinepanel)
      .field("Player2Name_Connecting_Panel", &L::Player2Name_Connecting_Panel)
      .field("OpponentPic_Connecting_Panel", &L::OpponentPic_Connecting_Panel);
  d.op("Online_1V1_Players", &L::Online_1V1_Players)
      .op("check_onlineCoins", &L::check_onlineCoins)
      .op("Cross_CheckCoinsPanel", &L::Cross_CheckCoinsPanel)
      .op("PurchaseCoins_1v1", &L::PurchaseCoins_1v1)
      .op("Play_1V1_GameScene", &L::Play_1V1_GameScene)
      .op("Online_RuleAcknowledgement", &L::Online_RuleAcknowledgement)
      .op("ConnectingPanel_Acticate", &L::ConnectingPanel_Acticate)
      .op("ConnectingPanel_Cross_Btn", &L::ConnectingPanel_Cross_Btn);
}

// Without a network only the toast appears: the coin panel is not opened, no event is logged and
// keys::IsTournamentPause keeps its value.
void LevelManager::Online_1V1_Players() {
  App& a = app();
  if (!a.device().network_reachable()) {
    a.device().toast("Check Internet Connection!");
    return;
  }
  ui::show(Check_Coins_Panel, true);
  check_onlineCoins();
  a.analytics().log_event("A_Online_1V1_Players");
  // Coming back from a tournament notification must not jump past this panel.
  a.prefs().set_int(keys::IsTournamentPause, 1);
}

// Runs the check for game::kOneVsOne.fee; the fee itself is taken in Play_1V1_GameScene.
void LevelManager::check_onlineCoins() {
  online_entry().offer_play();
}

void LevelManager::Cross_CheckCoinsPanel() {
  ads::destroy_all_banners(app());
  ui::show(Check_Coins_Panel, false);
}

// Buys nothing itself: it opens the coin bundles and does not close Check_Coins_Panel.
void LevelManager::PurchaseCoins_1v1() {
  ads::destroy_all_banners(app());
  ads::banner(app(), ads::kBottom);
  ui::show(CoinsBundle_Panel, true);
}

void LevelManager::Play_1V1_GameScene() {
  App& a = app();
  ads::destroy_all_banners(a);
  // The fee comes before the panel changes below, so a refusal returns with the banners gone but
  // Check_Coins_Panel not yet hidden.
  if (!online_entry().take_fee()) return;
  ui::show(Check_Coins_Panel, false);
  ui::show(RuleAcknowledgement_onlinepanel, true);
  ads::adaptive(a, ads::kBottom);
  start_sequence(showinterstitial());
}

Task LevelManager::showinterstitial() {
  ui::show(Show_Intenstitial_Ads_Panel, true);
  ads::interstitial_buttons(app(), /*forced=*/true);
  // The wait counts game time, so the cover stays up for as long as the time scale is 0.
  // Play_1V1_GameScene has already opened the rule panel, which is there when the cover goes.
  co_await wait_game(kFeeCover);
  ui::show(Show_Intenstitial_Ads_Panel, false);
  ads::adaptive(app(), ads::kBottom);
}

void LevelManager::Online_RuleAcknowledgement() {
  ads::destroy_adaptive(app());
  ui::show(RuleAcknowledgement_onlinepanel, false);
  ConnectingPanel_Acticate();
}

void LevelManager::ConnectingPanel_Acticate() {
  start_sequence(opponent_search());
}

// Closing only hides the panel: the search goes on and still loads the match.
void LevelManager::ConnectingPanel_Cross_Btn() {
  ui::show(Connecting_Panel, false);
}

// The rolled names are only for show and have no influence on the opponent, who is drawn after the
// roll. As a coroutine the method gives control back at each wait, so other menu operations can
// run in between.
Task LevelManager::opponent_search() {
  App& a = app();
  ads::banner(a, ads::kTop);
  ui::show(Connecting_Panel, true);
  for (std::string_view name : modes::kSearchRoll) {
    ui::set_text(Player2Name_Connecting_Panel, name);
    // The wait follows each name, so the last rolled one also stays for a full step before the
    // drawn name replaces it; three names would take three steps.
    co_await wait_real(modes::kRollStep);
  }
  // The spin is stopped before the sprite is set below, so the drawn picture does not go onto an
  // image that is still being animated.
  if (OpponentPic_Connecting_Panel)
    if (AnimationSwitch* spin = OpponentPic_Connecting_Panel->get<AnimationSwitch>())
      spin->playing = false;
  // One draw supplies both name and picture, so the pair stored in the prefs matches the pair on
  // the panel.
  const modes::Opponent o = modes::draw_opponent(a.random());
  ui::set_text(Player2Name_Connecting_Panel, o.name);
  a.prefs().set_text(keys::Opponent_Name, o.name);
  // The text form serves twice: picture 7 becomes "7", which selects the sprite and is stored
  // under keys::Opponent_Pic even when the panel has no image.
  const std::string number = std::to_string(o.picture);
  if (OpponentPic_Connecting_Panel)
    if (Image* img = OpponentPic_Connecting_Panel->get<Image>())
      img->sprite = Image(modes::opponent_picture(number)).sprite;
  a.prefs().set_text(keys::Opponent_Pic, number);
  co_await wait_real(modes::kDrawnShown);
  ads::destroy_all_banners(app());
  a.device().cancel_displayed();
  a.prefs().set_text(keys::NotificationStatus, "Clear");
  a.load_screen("Online_GP");
}

}  // namespace pawnrise::frontend
