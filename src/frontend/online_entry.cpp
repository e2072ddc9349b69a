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
#include "services/ads_manager.h"

namespace pawnrise::frontend {
namespace {

// Game time the advertisement cover stays up after the fee.
constexpr double kFeeCover = 1.0;

void show(const ObjRef& o, bool shown) {
  if (o) o->set_active(shown);
}

void set_text(const ObjRef& o, std::string_view text) {
  if (o)
    if (Text* t = o->get<Text>()) t->text = std::string(text);
}

template <class F>
void with_ads(F&& f) {
  if (AdsManager2022* ads = AdsManager2022::instance()) f(*ads);
}

bool can_pay(App& app) {
  return game::balance(app) >= game::kOneVsOne.fee;
}

}  // namespace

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

void LevelManager::Online_1V1_Players() {
  App& a = app();
  if (!a.device().network_reachable()) {
    a.device().toast("Check Internet Connection!");
    return;
  }
  show(Check_Coins_Panel, true);
  check_onlineCoins();
  a.analytics().log_event("A_Online_1V1_Players");
  // Coming back from a tournament notification must not jump past this panel.
  a.prefs().set_int(keys::IsTournamentPause, 1);
}

void LevelManager::check_onlineCoins() {
  const bool pays = can_pay(app());
  show(ShopBtn, !pays);
  show(playBtn, pays);
  show(HomeBtn, pays);
}

void LevelManager::Cross_CheckCoinsPanel() {
  with_ads([](AdsManager2022& ads) { ads.Destroy_All_Banners(); });
  show(Check_Coins_Panel, false);
}

void LevelManager::PurchaseCoins_1v1() {
  with_ads([](AdsManager2022& ads) {
    ads.Destroy_All_Banners();
    ads.Call_Banner_All("BOTTOM");
  });
  show(CoinsBundle_Panel, true);
}

void LevelManager::Play_1V1_GameScene() {
  App& a = app();
  with_ads([](AdsManager2022& ads) { ads.Destroy_All_Banners(); });
  if (!game::spend(a, game::kOneVsOne.fee)) {
    a.device().toast(game::too_few_coins_text(game::kOneVsOne.fee));
    return;
  }
  show(Check_Coins_Panel, false);
  show(RuleAcknowledgement_onlinepanel, true);
  with_ads([](AdsManager2022& ads) { ads.Call_Adaptive_All("BOTTOM"); });
  Setcoins();
  a.device().toast(game::fee_taken_text(game::kOneVsOne.fee));
  AdsManager2022::interstitial_button = true;
  start_sequence(showinterstitial());
}

Task LevelManager::showinterstitial() {
  show(Show_Intenstitial_Ads_Panel, true);
  with_ads([](AdsManager2022& ads) { ads.Call_Interstitial_Buttons_All(); });
  co_await wait_game(kFeeCover);
  show(Show_Intenstitial_Ads_Panel, false);
  with_ads([](AdsManager2022& ads) { ads.Call_Adaptive_All("BOTTOM"); });
}

void LevelManager::Online_RuleAcknowledgement() {
  with_ads([](AdsManager2022& ads) { ads.Destroy_Adaptive_All(); });
  show(RuleAcknowledgement_onlinepanel, false);
  ConnectingPanel_Acticate();
}

void LevelManager::ConnectingPanel_Acticate() {
  start_sequence(opponent_search());
}

// Closing only hides the panel: the search goes on and still loads the match.
void LevelManager::ConnectingPanel_Cross_Btn() {
  show(Connecting_Panel, false);
}

Task LevelManager::opponent_search() {
  App& a = app();
  with_ads([](AdsManager2022& ads) { ads.Call_Banner_All("TOP"); });
  show(Connecting_Panel, true);
  for (std::string_view name : modes::kSearchRoll) {
    set_text(Player2Name_Connecting_Panel, name);
    co_await wait_real(modes::kRollStep);
  }
  if (OpponentPic_Connecting_Panel)
    if (AnimationSwitch* spin = OpponentPic_Connecting_Panel->get<AnimationSwitch>())
      spin->playing = false;
  const modes::Opponent o = modes::draw_opponent(a.random());
  set_text(Player2Name_Connecting_Panel, o.name);
  a.prefs().set_text(keys::Opponent_Name, o.name);
  const std::string number = std::to_string(o.picture);
  if (OpponentPic_Connecting_Panel)
    if (Image* img = OpponentPic_Connecting_Panel->get<Image>())
      img->sprite = Image(modes::opponent_picture(number)).sprite;
  a.prefs().set_text(keys::Opponent_Pic, number);
  co_await wait_real(modes::kDrawnShown);
  with_ads([](AdsManager2022& ads) { ads.Destroy_All_Banners(); });
  a.device().cancel_displayed();
  a.prefs().set_text(keys::NotificationStatus, "Clear");
  a.load_screen("Online_GP");
}

}  // namespace pawnrise::frontend
