/*
 * Runs what surrounds a match: stopping and resuming it, the profile panel, the stop on lost
 * network, the ad cover and the ways to another screen. Stopping means time scale 0: Exit_Button
 * and OpenProfilePanel also silence the audio, and Cross_Resume_Btn and CloseProfilePanel undo
 * their work in turn. The standard banner goes with running play and the adaptive one with a
 * stopped or covered match, so these methods swap them. Changes of screen end in leave_to, which
 * drops the saved match first, and the preference StartGame carries a word over to the next
 * screen.
 */
#include "rules/game_panels_manager.h"

#include "game/keys.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "rules/match_resume.h"
#include "rules/player_selection.h"
#include "rules/types.h"
#include "services/ad_layer.h"

namespace pawnrise::rules {
namespace {

constexpr int kHiddenPanelTaps = 9;  // the tenth tap toggles

}  // namespace

// The registered names are plain strings apart from the C++ identifiers, so renaming a member here
// leaves its old text name in force. pauseBool goes through shared because it is a static of the
// class and has no member pointer.
void GamePanelsManager::describe(Describer<GamePanelsManager>& d) {
  d.field("Quit_panel", &GamePanelsManager::Quit_panel)
      .field("Arrow_DiceIndicator_Holder", &GamePanelsManager::Arrow_DiceIndicator_Holder)
      .field("Dice", &GamePanelsManager::Dice)
      .field("Show_Intenstitial_Ads_Panel", &GamePanelsManager::Show_Intenstitial_Ads_Panel)
      .field("ProfilePic_in_Game", &GamePanelsManager::ProfilePic_in_Game)
      .field("ProfilePic_BlueProfile", &GamePanelsManager::ProfilePic_BlueProfile)
      .field("ProfilePic_ProfilePanel", &GamePanelsManager::ProfilePic_ProfilePanel)
      .field("AllAvatarPictures", &GamePanelsManager::AllAvatarPictures)
      .field("UserName", &GamePanelsManager::UserName)
      .field("UserName_Blue", &GamePanelsManager::UserName_Blue)
      .field("BlueBar", &GamePanelsManager::BlueBar)
      .field("RedBar", &GamePanelsManager::RedBar)
      .field("GreenBar", &GamePanelsManager::GreenBar)
      .field("YellowBar", &GamePanelsManager::YellowBar)
      .field("InternetConnectionPanel", &GamePanelsManager::InternetConnectionPanel)
      .field("ProfilePanel", &GamePanelsManager::ProfilePanel)
      .field("ProfileName", &GamePanelsManager::ProfileName)
      .field("CoinsTopBar", &GamePanelsManager::CoinsTopBar)
      .field("ProfileCoins", &GamePanelsManager::ProfileCoins)
      .field("ProfileTotalGames", &GamePanelsManager::ProfileTotalGames)
      .field("ProfileWinGames", &GamePanelsManager::ProfileWinGames)
      .field("ProfileLoseGames", &GamePanelsManager::ProfileLoseGames)
      .field("Panel_1to6", &GamePanelsManager::Panel_1to6)
      .shared("pauseBool", &pauseBool)
      .field("counter", &GamePanelsManager::counter);
  d.op("Setcoins", &GamePanelsManager::Setcoins)
      .op("AfterCheckConnection", &GamePanelsManager::AfterCheckConnection)
      .op("ShowToast_Msg", &GamePanelsManager::ShowToast_Msg)
      .op("Exit_Button", &GamePanelsManager::Exit_Button)
      .op("Cross_Resume_Btn", &GamePanelsManager::Cross_Resume_Btn)
      .op("GoToMainMenu", &GamePanelsManager::GoToMainMenu)
      .op("Home_Quit_Btn", &GamePanelsManager::Home_Quit_Btn)
      .op("Home_Quit_Btn_computer", &GamePanelsManager::Home_Quit_Btn_computer)
      .op("offline_restart_btn", &GamePanelsManager::offline_restart_btn)
      .op("Computer_Restart_Button", &GamePanelsManager::Computer_Restart_Button)
      .op("One_Vs_One_Restart_Button", &GamePanelsManager::One_Vs_One_Restart_Button)
      .op("Tournament_Restart_Button", &GamePanelsManager::Tournament_Restart_Button)
      .op("OnTournamentVictoryPanel_btn", &GamePanelsManager::OnTournamentVictoryPanel_btn)
      .op("OnTournamentVictoryPanel_lose", &GamePanelsManager::OnTournamentVictoryPanel_lose)
      .op("QuitGame", &GamePanelsManager::QuitGame)
      .op("RateUs", &GamePanelsManager::RateUs)
      .op("OpenProfilePanel", &GamePanelsManager::OpenProfilePanel)
      .op("CloseProfilePanel", &GamePanelsManager::CloseProfilePanel)
      .op("OpenClose_Panel_1to6", &GamePanelsManager::OpenClose_Panel_1to6)
      .op("SetTournamentPause", &GamePanelsManager::SetTournamentPause)
      .op("ShowInterstitial_WinLoss", &GamePanelsManager::ShowInterstitial_WinLoss);
}

// The panel object is only a holder; its first child is what gets switched on and off. The result
// is null when the holder is not set or has no such child, and callers test for that.
GameObject* GamePanelsManager::cover() const {
  return Show_Intenstitial_Ads_Panel ? Show_Intenstitial_Ads_Panel->child(0) : nullptr;
}
// Follows fixed child positions: holder, child 0, then child 2 for the result text, with child 3
// being the loading caption. Reordering the children in the screen would send the words to the
// wrong text. A missing link at any level leaves everything unchanged.
void set_result_caption(App& app, const std::string& caption) {
  if (GameObject* cover = app.find_any("Show_Intenstitial_Ads_Panel"))
    if (GameObject* proper = cover->child(0))
      if (GameObject* text = proper->child(2))
        if (Text* t = text->get<Text>()) t->text = caption;
}

GameObject* GamePanelsManager::loading_caption() const {
  GameObject* c = cover();
  return c ? c->child(3) : nullptr;
}

void GamePanelsManager::on_start() {
  App& a = app();
  // The callback captures this, so the subscription is kept in a member of the same controller
  // instead of a local.
  background_ = a.device().on_background([this] { pause_for_background(); });
  // A tournament pause flag left in the preferences by an earlier screen must not carry over into
  // this one.
  a.prefs().set_int(keys::IsTournamentPause, 0);
  ads::banner(a, "BOTTOM");
  a.audio().pause_all(false);
  // With Blue disabled no bar is touched, and they stay as the screen was built. Three players
  // leave out Yellow; two players are Blue against Green, who sit in opposite corners.
  if (PlayerSelection::BluePlayerEnable) {
    switch (PlayerSelection::seating()) {
      case Seating::Four:
        ui::show(YellowBar, true);
        ui::show(RedBar, true);
        ui::show(GreenBar, true);
        break;
      case Seating::Three:
        ui::show(YellowBar, false);
        ui::show(RedBar, true);
        ui::show(GreenBar, true);
        break;
      case Seating::Two:
        ui::show(BlueBar, true);
        ui::show(GreenBar, true);
        ui::show(RedBar, false);
        ui::show(YellowBar, false);
        break;
      case Seating::None:
        break;
    }
  }
  // The custom picture was put in place when the screen was shown.
  if (std::optional<game::PlayerPicture> pic = game::player_picture(a, AllAvatarPictures))
    if (!pic->custom) show_player_picture(pic->sprite);
  const std::string name = game::user_name(a);
  ui::set_text(UserName, name);
  ui::set_text(UserName_Blue, name);
  Setcoins();
}

// Sets custom and stock pictures alike, while on_start repeats this for stock ones only. With no
// picture found, the images keep what they had.
void GamePanelsManager::on_shown() {
  if (std::optional<game::PlayerPicture> pic = game::player_picture(app(), AllAvatarPictures))
    show_player_picture(pic->sprite);
}

// An absent sprite is written as an empty one, so an image never keeps a former picture.
// References that are unset or carry no Image are passed over.
void GamePanelsManager::show_player_picture(const std::optional<Sprite>& picture) {
  for (const ObjRef* o : {&ProfilePic_in_Game, &ProfilePic_BlueProfile, &ProfilePic_ProfilePanel})
    if (*o)
      if (Image* img = (*o)->get<Image>()) img->sprite = picture.value_or(Sprite{});
}

void GamePanelsManager::Setcoins() {
  ui::set_text(ProfileCoins, game::coins_text(game::balance(app())));
  // The top bar copies the text just written to the profile panel, so the two cannot differ;
  // without ProfileCoins the top bar is left as it was.
  if (ProfileCoins && CoinsTopBar)
    if (Text* from = ProfileCoins->get<Text>()) ui::set_text(CoinsTopBar, from->text);
}

// The connected-looking screens stop under the no-network panel; every other screen runs on.
void GamePanelsManager::fixed_update() {
  App& a = app();
  const std::string& screen = a.current_screen();
  const bool watched = screen == "Online_GP" || screen == "Tournament_8Players";
  if (watched && !a.device().network_reachable()) {
    ui::show(InternetConnectionPanel, true);
    a.set_time_scale(0);
  } else {
    ui::show(InternetConnectionPanel, false);
    // This writes 1 whenever it runs with nothing to stop for, so a pause made by scale 0 lasts
    // only while no fixed step runs.
    a.set_time_scale(1);
  }
}

// Lifts the network stop once the network is back. On a screen that is not watched it gives the
// toast even with a working network, and changes nothing else.
void GamePanelsManager::AfterCheckConnection() {
  App& a = app();
  const std::string& screen = a.current_screen();
  const bool watched = screen == "Online_GP" || screen == "Tournament_8Players";
  if (!a.device().network_reachable() || !watched) {
    a.device().toast("Check your internet connection");
    return;
  }
  ui::show(InternetConnectionPanel, false);
  a.set_time_scale(1);
}

void GamePanelsManager::ShowToast_Msg(std::string str) {
  app().device().toast(std::move(str));
}

// The sequence started here brings up the adaptive banner at its end, which is why the standard
// one is removed first. Scale 0 stops scaled time, while pauseBool tells the move timer to stand
// still.
void GamePanelsManager::Exit_Button() {
  App& a = app();
  ads::destroy_banner(a);
  a.set_time_scale(0);
  a.audio().pause_all(true);
  pauseBool = true;
  start_sequence(interstitial_sequence());
  ui::show(Quit_panel, true);
  a.analytics().log_event("A_Pause_Game");
}

void GamePanelsManager::pause_for_background() {
  // Already paused, or stopped by a result or a panel over the match: nothing runs to stop.
  if (pauseBool || app().time().scale == 0) return;
  // Taking the button's own path also brings the cover, the ad request and Quit_panel, so
  // Cross_Resume_Btn can undo this pause like any other.
  Exit_Button();
}

void GamePanelsManager::Cross_Resume_Btn() {
  App& a = app();
  // Clears the adaptive banner left by the pause as well as a standard one, so the request below
  // does not add a second banner.
  ads::destroy_all_banners(a);
  ads::banner(a, "BOTTOM");
  a.set_time_scale(1);
  a.audio().pause_all(false);
  pauseBool = false;
  // Hides the cover at once in case the player resumes before the sequence's 1.2 seconds are over.
  if (GameObject* c = cover()) c->set_active(false);
  ui::show(Quit_panel, false);
  ui::show(Arrow_DiceIndicator_Holder, true);
}

// Every way out of a match is on purpose: the match is not kept to be continued.
void GamePanelsManager::leave_to(const std::string& screen) {
  forget_match_snapshot(app());
  app().load_screen(screen);
}

void GamePanelsManager::GoToMainMenu() {
  App& a = app();
  a.audio().pause_all(false);
  ads::destroy_all_banners(a);
  a.prefs().set_text(keys::StartGame, "nothing");
  leave_to("MainMenu");
  a.prefs().set_int(keys::isLogin, 1);
}

// Beyond what the computer variant does, this clears the tournament traces: the notification
// status, the pause flag and the notifications on display.
void GamePanelsManager::Home_Quit_Btn() {
  App& a = app();
  a.prefs().set_text(keys::NotificationStatus, "Clear");
  a.prefs().set_int(keys::IsTournamentPause, 0);
  a.audio().pause_all(false);
  ads::destroy_all_banners(a);
  a.prefs().set_text(keys::StartGame, "nothing");
  a.prefs().set_int(keys::isLogin, 1);
  a.device().cancel_displayed();
  leave_to("MainMenu");
}

void GamePanelsManager::Home_Quit_Btn_computer() {
  App& a = app();
  a.audio().pause_all(false);
  ads::destroy_all_banners(a);
  a.prefs().set_text(keys::StartGame, "nothing");
  a.prefs().set_int(keys::isLogin, 1);
  leave_to("MainMenu");
}

// A restart does not reload the board from here. It leaves a word in StartGame and goes to the
// main menu; the other restart buttons differ mainly in that word. Time is set running first,
// since the button may be pressed on a stopped match.
void GamePanelsManager::offline_restart_btn() {
  App& a = app();
  a.audio().pause_all(false);
  a.set_time_scale(1);
  ads::destroy_all_banners(a);
  a.prefs().set_text(keys::StartGame, "OfflineGame");
  leave_to("MainMenu");
  a.prefs().set_int(keys::isLogin, 1);
}

void GamePanelsManager::Computer_Restart_Button() {
  App& a = app();
  a.audio().pause_all(false);
  a.set_time_scale(1);
  ads::destroy_all_banners(a);
  a.prefs().set_text(keys::StartGame, "computer");
  leave_to("MainMenu");
  a.prefs().set_int(keys::isLogin, 1);
}

void GamePanelsManager::One_Vs_One_Restart_Button() {
  App& a = app();
  a.audio().pause_all(false);
  a.set_time_scale(1);
  a.prefs().set_text(keys::StartGame, "OnlineGame_Restart");
  a.prefs().set_int(keys::isLogin, 1);
  ads::destroy_all_banners(a);
  leave_to("MainMenu");
}

void GamePanelsManager::Tournament_Restart_Button() {
  App& a = app();
  a.audio().pause_all(false);
  a.set_time_scale(1);
  a.prefs().set_text(keys::StartGame, "Tournament");
  // Only the tournament restart also removes the notifications on display.
  a.device().cancel_displayed();
  ads::destroy_all_banners(a);
  a.prefs().set_int(keys::isLogin, 1);
  leave_to("MainMenu");
}

// A win returns to the tournament's menu and a loss to the main menu; neither writes StartGame, so
// its former value stands.
void GamePanelsManager::OnTournamentVictoryPanel_btn() {
  ads::destroy_banner(app());
  ads::destroy_adaptive(app());
  leave_to("Tournament_Menu");
}

void GamePanelsManager::OnTournamentVictoryPanel_lose() {
  ads::destroy_banner(app());
  ads::destroy_adaptive(app());
  leave_to("MainMenu");
}

void GamePanelsManager::QuitGame() {
  App& a = app();
  // Quitting does not pass through leave_to, so the saved match has to be dropped here.
  forget_match_snapshot(a);
  // The toast appears only if the penalty was really taken; the app quits either way.
  if (game::spend(a, game::kQuitPenalty))
    a.device().toast(game::coins_deducted_text(game::kQuitPenalty) + "!");
  a.device().quit();
}

void GamePanelsManager::RateUs() {
  app().device().open_url(kStoreDetailsPage);
}

// Stops time without setting pauseBool. If the app then goes to the background,
// pause_for_background sees scale 0 and does not open Quit_panel on top. The figures are read
// afresh at each opening.
void GamePanelsManager::OpenProfilePanel() {
  App& a = app();
  ads::destroy_all_banners(a);
  ads::adaptive(a, "BOTTOM");
  a.set_time_scale(0);
  a.audio().pause_all(true);
  ui::show(ProfilePanel, true);
  ui::set_text(ProfileName, game::user_name(a));
  ui::set_text(ProfileCoins, game::coins_text(game::balance(a)));
  ui::set_text(CoinsTopBar, game::coins_text(game::balance(a)));
  ui::set_text(ProfileTotalGames, std::to_string(a.prefs().get_int(keys::TotalGames)));
  ui::set_text(ProfileWinGames, std::to_string(a.prefs().get_int(keys::WinGames)));
  ui::set_text(ProfileLoseGames, std::to_string(a.prefs().get_int(keys::LoseGames)));
}

void GamePanelsManager::CloseProfilePanel() {
  App& a = app();
  ads::destroy_all_banners(a);
  ads::banner(a, "BOTTOM");
  a.set_time_scale(1);
  a.audio().pause_all(false);
  ui::show(ProfilePanel, false);
}

void GamePanelsManager::OpenClose_Panel_1to6() {
  // Nine taps raise the counter from 0 to 9, and the tenth finds 9, toggles the panel and starts
  // again from 0. The count starts over even when the screen has no such panel.
  if (counter == kHiddenPanelTaps) {
    if (Panel_1to6) Panel_1to6->set_active(!Panel_1to6->active_self());
    counter = 0;
    return;
  }
  ++counter;
}

void GamePanelsManager::SetTournamentPause(int s) {
  app().prefs().set_int(keys::IsTournamentPause, s);
}

// Shows the cover and asks for the ad without pausing anything, so the caller decides whether the
// match stands still.
void GamePanelsManager::ShowInterstitial_WinLoss() {
  start_sequence(interstitial_sequence());
}

Task GamePanelsManager::interstitial_sequence() {
  App& a = app();
  if (GameObject* c = cover()) c->set_active(true);
  if (GameObject* caption = loading_caption())
    if (Text* t = caption->get<Text>())
      t->text = ads::interstitial_gameplay(a) ? "Ad Loading.." : "";
  co_await wait_real(1.0);
  ads::interstitial_dialogues(a);
  co_await wait_real(0.2);
  // The cover is looked up again instead of keeping a raw pointer across the waits.
  if (GameObject* c = cover()) c->set_active(false);
  ads::adaptive(a, "BOTTOM");
}

}  // namespace pawnrise::rules
