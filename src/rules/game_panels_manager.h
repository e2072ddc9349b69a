#pragma once

// The panels around every match board: pause and quit, the ways back to the menu, the profile
// panel, the no-network panel, the advertisement cover and the hidden forced-die panel. One
// controller serves all four match screens.

#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/device.h"
#include "platform/resources.h"

namespace pawnrise::rules {

class GamePanelsManager : public Controller<GamePanelsManager> {
 public:
  static constexpr const char* kClassName = "GamePanelsManager";
  static void describe(Describer<GamePanelsManager>& d);

  ObjRef Quit_panel;
  ObjRef Arrow_DiceIndicator_Holder;
  ObjRef Dice;
  ObjRef Show_Intenstitial_Ads_Panel;
  ObjRef ProfilePic_in_Game, ProfilePic_BlueProfile, ProfilePic_ProfilePanel;
  std::vector<std::string> AllAvatarPictures;
  ObjRef UserName, UserName_Blue;
  ObjRef BlueBar, RedBar, GreenBar, YellowBar;
  ObjRef InternetConnectionPanel;
  ObjRef ProfilePanel;
  ObjRef ProfileName, CoinsTopBar, ProfileCoins, ProfileTotalGames, ProfileWinGames,
      ProfileLoseGames;
  ObjRef Panel_1to6;
  // The match is paused: the move timer stands still.
  static inline ClassWide<bool> pauseBool{false};

  void on_start() override;
  void on_shown() override;
  void fixed_update() override;

  void Setcoins();
  void AfterCheckConnection();
  void ShowToast_Msg(std::string str);

  void Exit_Button();
  void Cross_Resume_Btn();
  void GoToMainMenu();
  void Home_Quit_Btn();
  void Home_Quit_Btn_computer();
  void offline_restart_btn();
  void Computer_Restart_Button();
  void One_Vs_One_Restart_Button();
  void Tournament_Restart_Button();
  void OnTournamentVictoryPanel_btn();
  void OnTournamentVictoryPanel_lose();
  void QuitGame();
  void RateUs();
  void OpenProfilePanel();
  void CloseProfilePanel();
  void OpenClose_Panel_1to6();
  void SetTournamentPause(int s);
  void ShowInterstitial_WinLoss();

  // The cover proper and its loading caption.
  GameObject* cover() const;
  GameObject* loading_caption() const;

 private:
  Task interstitial_sequence();
  void show_player_picture(const std::optional<Sprite>& picture);
  // The app left the screen: a match in play pauses as its pause button pauses it, and stays
  // paused until the player resumes.
  void pause_for_background();
  ForegroundSubscription background_;
  void leave_to(const std::string& screen);

  int counter = 0;
};

// The app's own page in the phone's app store.
inline constexpr const char* kStoreDetailsPage =
    "https://play.google.com/store/apps/details?id=com.pawnrise.ludo";

// Writes the result caption of the cover "Show_Intenstitial_Ads_Panel", found by that name, so
// a match whose screen lacks the in-match panels still gives its result.
void set_result_caption(App& app, const std::string& caption);

}  // namespace pawnrise::rules
