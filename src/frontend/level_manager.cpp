#include "frontend/level_manager.h"

#include <string_view>

#include "frontend/sound_settings.h"
#include "game/keys.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "rules/types.h"
#include "services/ads_manager.h"

namespace pawnrise::frontend {
namespace {

void show(const ObjRef& o, bool shown) {
  if (o) o->set_active(shown);
}

bool shown(const ObjRef& o) {
  return o && o->active_self();
}

void set_text(const ObjRef& o, const std::string& text) {
  if (!o) return;
  if (Text* t = o->get<Text>()) t->text = text;
  if (InputField* f = o->get<InputField>()) f->text = text;
}

// The ad layer lives on every screen of a running game; a bare test scene may lack it.
template <class F>
void with_ads(F&& f) {
  if (AdsManager2022* ads = AdsManager2022::instance()) f(*ads);
}
void destroy_all_banners() {
  with_ads([](AdsManager2022& a) { a.Destroy_All_Banners(); });
}
void adaptive_bottom() {
  with_ads([](AdsManager2022& a) { a.Call_Adaptive_All("BOTTOM"); });
}
void buttons_interstitial() {
  with_ads([](AdsManager2022& a) { a.Call_Interstitial_Buttons_All(); });
}

}  // namespace

void LevelManager::describe(Describer<LevelManager>& d) {
  using L = LevelManager;
  d.field("FB_Panel", &L::FB_Panel)
      .field("FBLogin_Btn", &L::FBLogin_Btn)
      .field("WellcomeFBPanel", &L::WellcomeFBPanel)
      .field("FB_userName_inWellcomFBPanel", &L::FB_userName_inWellcomFBPanel)
      .field("loadingPanel", &L::loadingPanel)
      .field("ExitPanel_MainMenu", &L::ExitPanel_MainMenu)
      .field("SettingPanel_MainMenu", &L::SettingPanel_MainMenu)
      .field("RateUs_panel", &L::RateUs_panel)
      .field("CoinsBundle_Panel", &L::CoinsBundle_Panel)
      .field("UserProfile_Panel", &L::UserProfile_Panel)
      .field("ProfilePic_InputName_panel", &L::ProfilePic_InputName_panel)
      .field("Shop_Panel", &L::Shop_Panel)
      .field("DailyRewardPanel", &L::DailyRewardPanel)
      .field("PrivacyPolicy_Panel", &L::PrivacyPolicy_Panel)
      .field("MoreGames_Panel", &L::MoreGames_Panel)
      .field("ShareUs_Panel", &L::ShareUs_Panel)
      .field("Play_Btn", &L::Play_Btn)
      .field("PlayButtons", &L::PlayButtons)
      .field("Show_Intenstitial_Ads_Panel", &L::Show_Intenstitial_Ads_Panel)
      .field("OfflinePlayerSelectionPanel", &L::OfflinePlayerSelectionPanel)
      .field("Connecting_Panel", &L::Connecting_Panel)
      .field("PlayerSelection_Tournament", &L::PlayerSelection_Tournament)
      .field("Check_Coins_Panel", &L::Check_Coins_Panel)
      .field("textCoins", &L::textCoins)
      .field("TextCoinsMenu", &L::TextCoinsMenu)
      .field("TextCoinsShop", &L::TextCoinsShop)
      .field("coinbundleText", &L::coinbundleText)
      .field("cityCoinText", &L::cityCoinText)
      .field("onlineCoinCheckText", &L::onlineCoinCheckText)
      .field("offlineCoinCheckText", &L::offlineCoinCheckText)
      .field("ComputerCoinCheckText", &L::ComputerCoinCheckText)
      .field("tournamentCoinCheckText", &L::tournamentCoinCheckText)
      .field("subject", &L::subject)
      .field("body", &L::body)
      .field("UserNameText_ProfilePanel", &L::UserNameText_ProfilePanel)
      .field("userInputField", &L::userInputField)
      .field("UserNameText_MainMenu", &L::UserNameText_MainMenu)
      .field("UserNameText_UserProfile", &L::UserNameText_UserProfile)
      .field("UserName_Connecting_Panel", &L::UserName_Connecting_Panel)
      .field("ProfilePic_in_UserProfilePanel", &L::ProfilePic_in_UserProfilePanel)
      .field("ProfilePic_In_MainMenu", &L::ProfilePic_In_MainMenu)
      .field("ProfilePic_Connecting_Panel", &L::ProfilePic_Connecting_Panel)
      .field("FB_useerDp_inWellcomFBPanel", &L::FB_useerDp_inWellcomFBPanel)
      .field("FB_DataShow_Obj", &L::FB_DataShow_Obj)
      .field("totalGames", &L::totalGames)
      .field("WinGames", &L::WinGames)
      .field("LoseGames", &L::LoseGames)
      .field("All_Content", &L::All_Content)
      .field("TickMark_Image", &L::TickMark_Image)
      .field("AllAvatarPictures", &L::AllAvatarPictures)
      .field("Check_Coins_Panel_Offline", &L::Check_Coins_Panel_Offline)
      .field("ShopBtn_Offline", &L::ShopBtn_Offline)
      .field("playBtn_Offline", &L::playBtn_Offline)
      .field("HomeBtn_Offline", &L::HomeBtn_Offline)
      .field("RuleAcknowledgement_panel", &L::RuleAcknowledgement_panel)
      .field("ClasicRule", &L::ClasicRule)
      .field("MasterRule", &L::MasterRule)
      .field("QuickRule", &L::QuickRule)
      .field("clicksound", &L::clicksound);

  d.op("Setcoins", &L::Setcoins)
      .op("ShowToast_Msg", &L::ShowToast_Msg)
      .op("ShowToastMassage", &L::ShowToastMassage)
      .op("OnPlay_ButtonClick", &L::OnPlay_ButtonClick)
      .op("clickSoundPlay", &L::clickSoundPlay)
      .op("Quit_Exit", &L::Quit_Exit)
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
      .op("Show_Ads_bothAdaptive", &L::Show_Ads_bothAdaptive)
      .op("Open_ProfilePanel", &L::Open_ProfilePanel)
      .op("Close_ProfilePanel", &L::Close_ProfilePanel)
      .op("ChangeName", &L::ChangeName)
      .op("Set_Avatar_Images", &L::Set_Avatar_Images)
      .op("UserProfile_open", &L::UserProfile_open)
      .op("UserProfile_Close", &L::UserProfile_Close)
      .op("OnEdit_profile", &L::OnEdit_profile)
      .op("OFFlinePlayerSelectionPanel_Ftn", &L::OFFlinePlayerSelectionPanel_Ftn)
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

// --- life cycle

// The picture restore: every time the menu is shown, before its start-up.
void LevelManager::on_shown() {
  if (app().prefs().get_int(keys::ProfilePic) == game::kCustomPicture) show_player_picture();
}

void LevelManager::on_start() {
  App& a = app();
  PrefStore& p = a.prefs();
  call_if_present("RateUsPanelActive");
  p.set_text(keys::Rule, "Classic");
  // A match may have left the game paused and silent.
  a.set_time_scale(1);
  a.audio().pause_all(false);
  game::ensure_balance(a);
  Setcoins();
  show_names(game::ensure_user_name(a));
  if (All_Content && TickMark_Image)
    if (GameObject* first = All_Content->child(0)) {
      TickMark_Image->transform().x = All_Content->transform().x + first->transform().x;
      TickMark_Image->transform().y = All_Content->transform().y + first->transform().y;
    }
  if (!p.has(keys::ProfilePic)) p.set_int(keys::ProfilePic, 0);
  show_player_picture();
  route(p.get_text(keys::StartGame));
}

void LevelManager::route(const std::string& start_game) {
  App& a = app();
  auto leave_routed = [this] {
    destroy_all_banners();
    show(FB_Panel, false);
    show(loadingPanel, false);
  };
  if (start_game == "nothing") {
    if (a.prefs().get_int(keys::isLogin) == 1) {
      destroy_all_banners();
    } else {
      show(FB_Panel, true);
      adaptive_bottom();
      if (FBLogin_Btn)
        if (Button* b = FBLogin_Btn->get<Button>())
          b->interactable = a.device().network_reachable();
    }
  } else if (start_game == "OfflineGame") {
    leave_routed();
    show(OfflinePlayerSelectionPanel, true);
    adaptive_bottom();
  } else if (start_game == "computer") {
    leave_routed();
    call_if_present("Active_Coin_Check_Computer");
  } else if (start_game == "OnlineGame_Restart") {
    leave_routed();
    call_if_present("Online_1V1_Players");
    adaptive_bottom();
  } else if (start_game == "Tournament") {
    leave_routed();
    show(PlayerSelection_Tournament, true);
  }
}

// Every game::balance change made anywhere on the screen shows on the next frame.
void LevelManager::update() {
  Setcoins();
}

void LevelManager::call_if_present(const char* op) {
  if (const OpInfo* o = class_info().op(op)) o->call(*this, {});
}

// --- coin texts, toasts, mode buttons

void LevelManager::Setcoins() {
  const std::string text = game::coins_text(game::balance(app()));
  for (const ObjRef* o : {&textCoins, &TextCoinsMenu, &TextCoinsShop, &coinbundleText,
                          &cityCoinText, &onlineCoinCheckText, &offlineCoinCheckText,
                          &ComputerCoinCheckText, &tournamentCoinCheckText})
    set_text(*o, text);
}

void LevelManager::ShowToast_Msg(std::string text) {
  app().device().toast(std::move(text), ToastLength::Long);
}

void LevelManager::ShowToastMassage() {
  ShowToast_Msg("Coming soon");
}

void LevelManager::OnPlay_ButtonClick() {
  show(PlayButtons, true);
  show(Play_Btn, false);
  if (!PlayButtons) return;
  if (GameObject* second = PlayButtons->child(1))
    if (Button* b = second->get<Button>()) {
      const bool pending = app().prefs().get_text(keys::NotificationStatus) == "Send" &&
                           app().device().opened_from().has_value();
      b->interactable = !pending;
    }
}

void LevelManager::clickSoundPlay() {
  play_effect(app(), clicksound);
}

// --- navigation

void LevelManager::Quit_Exit() {
  with_ads([](AdsManager2022& a) { a.Destroy_Banners_All(); });
  buttons_interstitial();
  show(ExitPanel_MainMenu, true);
  adaptive_bottom();
  app().analytics().log_event("A_Quit_Exit");
}

void LevelManager::ExitPanel_MainMenu_Cros() {
  destroy_all_banners();
  show(ExitPanel_MainMenu, false);
}

void LevelManager::ExitPanel_MainMenu_Continue() {
  ExitPanel_MainMenu_Cros();
}

void LevelManager::GameExit() {
  app().device().quit();
}

void LevelManager::SettingPanel_MainMenu_Btn() {
  buttons_interstitial();
  show(SettingPanel_MainMenu, true);
  adaptive_bottom();
  app().analytics().log_event("A_SettingPanel");
}

void LevelManager::SettingPanel_Cros_Btn() {
  show(SettingPanel_MainMenu, false);
  destroy_all_banners();
}

void LevelManager::CoinsBundle_Btn() {
  destroy_all_banners();
  show(CoinsBundle_Panel, true);
  app().analytics().log_event("A_coinsBundle");
}

// A player who topped up from a coin-check panel finds it offering play at once.
void LevelManager::CoinsBundlePanel_CrosBtn() {
  destroy_all_banners();
  show(CoinsBundle_Panel, false);
  Setcoins();
  Offline_CheckingCoins_areGreaterthen200();
  call_if_present("Computer_CheckingCoins_areGreaterthen400");
  call_if_present("check_onlineCoins");
  // The tournament's coin check has its shop button too; it leaves no event of its own.
  set_tournament_coin_buttons();
}

void LevelManager::Shop_Btn() {
  destroy_all_banners();
  show(Shop_Panel, true);
  app().analytics().log_event("A_Shop");
}

void LevelManager::ShopPanel_CrosBtn() {
  destroy_all_banners();
  show(Shop_Panel, false);
  Setcoins();
  refresh_city_locks();
}

void LevelManager::Spin_Wheel_PanelActive() {
  destroy_all_banners();
  start_sequence(showinterstitial_For_LoadingScene("SpinWheel"));
  app().analytics().log_event("A_Spin_Wheel");
}

Task LevelManager::showinterstitial_For_LoadingScene(std::string screen) {
  show(Show_Intenstitial_Ads_Panel, true);
  buttons_interstitial();
  co_await wait_game(kCoverBeforeScreen);
  // A screen this build lacks would leave the cover over the menu for good.
  if (!app().load_screen(screen)) show(Show_Intenstitial_Ads_Panel, false);
}

void LevelManager::SpinWheel_Panel_CrosBtn() {
  destroy_all_banners();
}

void LevelManager::MoreGames_OpenClose() {
  show(MoreGames_Panel, !shown(MoreGames_Panel));
}

void LevelManager::ShareUs_OpenClose() {
  show(ShareUs_Panel, !shown(ShareUs_Panel));
}

void LevelManager::PrivacyPolicy_Open() {
  buttons_interstitial();
  show(PrivacyPolicy_Panel, true);
  adaptive_bottom();
}

void LevelManager::PrivacyPolicy_Close() {
  show(PrivacyPolicy_Panel, false);
  destroy_all_banners();
}

void LevelManager::LoadSelectGamesPanel() {
  show(loadingPanel, false);
  adaptive_bottom();
}

void LevelManager::DeActivePlayerSelectionPanel_ActiveMainMenuPanel() {
  destroy_all_banners();
  show(OfflinePlayerSelectionPanel, false);
}

void LevelManager::CheckPanel_To_MainMenu() {
  destroy_all_banners();
  show(Check_Coins_Panel, false);
}

void LevelManager::Hide_Ads_bothAdaptive() {
  destroy_all_banners();
}

void LevelManager::Show_Ads_bothAdaptive() {
  adaptive_bottom();
}

// --- profile

void LevelManager::show_names(const std::string& name) {
  for (const ObjRef* o : {&UserNameText_ProfilePanel, &userInputField, &UserNameText_MainMenu,
                          &UserNameText_UserProfile, &UserName_Connecting_Panel})
    set_text(*o, name);
}

void LevelManager::set_player_pictures(const std::optional<Sprite>& picture) {
  for (const ObjRef* o :
       {&ProfilePic_in_UserProfilePanel, &ProfilePic_In_MainMenu, &ProfilePic_Connecting_Panel})
    if (*o)
      if (Image* img = (*o)->get<Image>()) img->sprite = picture.value_or(Sprite{});
}

void LevelManager::show_player_picture() {
  App& a = app();
  const std::optional<game::PlayerPicture> pic = game::player_picture(a, AllAvatarPictures);
  if (!pic) return;
  if (!pic->custom) {
    // Also moves the choice mark onto the avatar.
    Set_Avatar_Images(a.prefs().get_int(keys::ProfilePic));
    return;
  }
  set_player_pictures(pic->sprite);
  if (FB_useerDp_inWellcomFBPanel)
    if (Image* img = FB_useerDp_inWellcomFBPanel->get<Image>())
      img->sprite = pic->sprite.value_or(Sprite{});
  show(FB_DataShow_Obj, true);
}

void LevelManager::Set_Avatar_Images(int a) {
  // A number outside the set (a damaged store) changes no picture and moves no mark.
  if (std::optional<Sprite> avatar = game::avatar_sprite(app(), AllAvatarPictures, a)) {
    set_player_pictures(avatar);
    if (All_Content && TickMark_Image)
      if (GameObject* cell = All_Content->child(a)) {
        TickMark_Image->transform().x = All_Content->transform().x + cell->transform().x;
        TickMark_Image->transform().y = All_Content->transform().y + cell->transform().y;
      }
  }
  app().prefs().set_int(keys::ProfilePic, a);
}

void LevelManager::Open_ProfilePanel() {
  App& a = app();
  with_ads([](AdsManager2022& ads) {
    ads.Destroy_All_Banners();
    ads.Call_Banner_All("TOP");
  });
  show(ProfilePic_InputName_panel, true);
  show(UserProfile_Panel, false);
  show(FB_Panel, false);
  // Choosing the guest route counts as having chosen: the login offer is not shown again.
  a.prefs().set_int(keys::isLogin, 1);
  set_text(UserNameText_ProfilePanel, game::ensure_user_name(a));
}

void LevelManager::Close_ProfilePanel() {
  destroy_all_banners();
  const std::string name = app().prefs().get_text(keys::UserName);
  for (const ObjRef* o :
       {&UserNameText_MainMenu, &UserNameText_UserProfile, &UserName_Connecting_Panel})
    set_text(*o, name);
  show(ProfilePic_InputName_panel, false);
}

void LevelManager::ChangeName() {
  App& a = app();
  const InputField* field = userInputField ? userInputField->get<InputField>() : nullptr;
  const std::string typed = field ? field->text : std::string();
  if (typed.empty()) {
    const std::string guest = game::guest_name(a);
    a.prefs().set_text(keys::UserName, guest);
    show_names(guest);
    Set_Avatar_Images(0);
    return;
  }
  if (!game::name_fits(typed)) {
    ShowToast_Msg("Name is out of range");
    return;
  }
  set_text(UserNameText_ProfilePanel, typed);
  a.prefs().set_text(keys::UserName, typed);
  Close_ProfilePanel();
}

void LevelManager::UserProfile_open() {
  App& a = app();
  destroy_all_banners();
  adaptive_bottom();
  show(UserProfile_Panel, true);
  set_text(totalGames, std::to_string(a.prefs().get_int(keys::TotalGames)));
  set_text(WinGames, std::to_string(a.prefs().get_int(keys::WinGames)));
  set_text(LoseGames, std::to_string(a.prefs().get_int(keys::LoseGames)));
  a.analytics().log_event("A_UserProfile_open");
}

void LevelManager::UserProfile_Close() {
  with_ads([](AdsManager2022& ads) { ads.Destroy_Adaptive_All(); });
  show(UserProfile_Panel, false);
}

void LevelManager::OnEdit_profile() {
  destroy_all_banners();
  adaptive_bottom();
  show(UserProfile_Panel, false);
  show(FB_Panel, true);
  if (FBLogin_Btn)
    if (Button* b = FBLogin_Btn->get<Button>())
      b->interactable = app().device().network_reachable();
}

// --- the offline entry

void LevelManager::OFFlinePlayerSelectionPanel_Ftn() {
  show(OfflinePlayerSelectionPanel, true);
  adaptive_bottom();
}

void LevelManager::Active_Coin_Check_Offline() {
  destroy_all_banners();
  adaptive_bottom();
  show(OfflinePlayerSelectionPanel, false);
  show(Check_Coins_Panel_Offline, true);
  Offline_CheckingCoins_areGreaterthen200();
}

void LevelManager::Offline_CheckingCoins_areGreaterthen200() {
  const bool enough = game::can_afford(app(), game::kOffline.fee);
  show(ShopBtn_Offline, !enough);
  show(playBtn_Offline, enough);
  show(HomeBtn_Offline, enough);
  app().analytics().log_event("A_Offline");
}

void LevelManager::DeActive_Coin_Check_Offline() {
  destroy_all_banners();
  show(Check_Coins_Panel_Offline, false);
}

void LevelManager::LoadLevel() {
  App& a = app();
  show(Check_Coins_Panel_Offline, false);
  destroy_all_banners();
  // The entry always shows its advertisement, whatever the alternation says.
  AdsManager2022::interstitial_button = true;
  buttons_interstitial();
  if (!game::spend(a, game::kOffline.fee)) {
    ShowToast_Msg(game::too_few_coins_text(game::kOffline.fee));
    return;
  }
  show(OfflinePlayerSelectionPanel, false);
  show(RuleAcknowledgement_panel, true);
  adaptive_bottom();
  Setcoins();
  ShowToast_Msg(game::fee_taken_text(game::kOffline.fee));
}

void LevelManager::show_rule(const ObjRef& chosen, const char* rule) {
  for (const ObjRef* o : {&ClasicRule, &MasterRule, &QuickRule}) show(*o, o == &chosen);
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

void LevelManager::RuleAcknowledgement_PlayBtn() {
  with_ads([](AdsManager2022& ads) { ads.Destroy_Adaptive_All(); });
  start_sequence(LoadSceneAsync());
}

Task LevelManager::LoadSceneAsync() {
  destroy_all_banners();
  show(Show_Intenstitial_Ads_Panel, true);
  show(RuleAcknowledgement_panel, false);
  co_await wait_game(kCoverBeforeOfflineMatch);
  app().load_screen("OffLine_GP");
}

void LevelManager::BackToSelectionPanel() {
  show(OfflinePlayerSelectionPanel, false);
}

}  // namespace pawnrise::frontend
