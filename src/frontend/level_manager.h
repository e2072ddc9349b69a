#pragma once

// The main menu's controller: every panel of "MainMenu", the coin texts, the profile displays,
// the toasts and the entries of the game modes. Panels are shown and hidden over the main
// panel, never destroyed; each operation says which.
//
// The menu is one controller under one name, written in one file per concern:
//   level_manager.cpp     life cycle, coin texts, toasts, the mode buttons, the description
//   menu_navigation.cpp   quit, settings, coin bundle, shop, prize wheel, the small panels
//   menu_profile.cpp      names, pictures and the statistics panel
//   entry_flow.cpp        the one way into a match that every mode entry takes
//   offline_entry.cpp, computer_entry.cpp, online_entry.cpp   the mode entries
// A concern describes its own fields and operations in its own file and joins the menu's one
// description with a namespace-scope facet named after its file (the core builds several files
// as one unit, so file-local names must differ from file to file):
//   const LevelManager::Facet kTournamentEntryFacet("tournament entry",
//                                                   &LevelManager::describe_tournament_entry);

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/entry_flow.h"
#include "frontend/social_listener.h"
#include "platform/behaviour.h"
#include "platform/resources.h"
#include "platform/social_account.h"

namespace pawnrise::frontend {

class LevelManager : public Controller<LevelManager, SocialListener> {
 public:
  static constexpr const char* kClassName = "LevelManager";
  static void describe(Describer<LevelManager>& d);

  // Seconds of game time the cover stays up before the next screen loads.
  static constexpr double kCoverBeforeScreen = 1.0;
  static constexpr double kCoverBeforeOfflineMatch = 0.91;

  // --- panels
  ObjRef FB_Panel, FBLogin_Btn, WellcomeFBPanel, FB_userName_inWellcomFBPanel;
  ObjRef loadingPanel, ExitPanel_MainMenu, SettingPanel_MainMenu, RateUs_panel;
  ObjRef CoinsBundle_Panel, UserProfile_Panel, ProfilePic_InputName_panel, Shop_Panel;
  ObjRef DailyRewardPanel, PrivacyPolicy_Panel, MoreGames_Panel, ShareUs_Panel;
  ObjRef Play_Btn, PlayButtons, Show_Intenstitial_Ads_Panel;
  ObjRef OfflinePlayerSelectionPanel, Connecting_Panel, PlayerSelection_Tournament;
  ObjRef Check_Coins_Panel;

  // --- the nine coin texts
  ObjRef textCoins, TextCoinsMenu, TextCoinsShop, coinbundleText, cityCoinText;
  ObjRef onlineCoinCheckText, offlineCoinCheckText, ComputerCoinCheckText, tournamentCoinCheckText;

  // --- rating, sharing and feedback (rating_and_sharing.cpp)
  std::string subject = "Pawnrise";
  std::string body;
  ObjRef RateSlider, RateStar1, RateStar2, RateStar3, RateStar4, RateStar5, Likebtn, Dislikebtn;

  // --- profile displays and the avatar chooser
  ObjRef UserNameText_ProfilePanel, userInputField, UserNameText_MainMenu, UserNameText_UserProfile,
      UserName_Connecting_Panel;
  ObjRef ProfilePic_in_UserProfilePanel, ProfilePic_In_MainMenu, ProfilePic_Connecting_Panel;
  ObjRef FB_useerDp_inWellcomFBPanel, FB_DataShow_Obj;
  ObjRef totalGames, WinGames, LoseGames;
  ObjRef All_Content, TickMark_Image;
  std::vector<std::string> AllAvatarPictures;

  // --- the offline entry
  ObjRef Check_Coins_Panel_Offline, ShopBtn_Offline, playBtn_Offline, HomeBtn_Offline;
  ObjRef RuleAcknowledgement_panel, ClasicRule, MasterRule, QuickRule;

  // --- the versus-computer entry (computer_entry.cpp)
  ObjRef Check_Coins_Panel_Computer, ShopBtn_Computer, playBtn_Computer, HomeBtn_Computer;
  ObjRef ComputerSelectionModePanel, RuleAcknowledgement_Computerpanel;
  ObjRef BasicRuleAcknowledgement_computer, StandardRuleAcknowledgement_computer,
      AdvanceRuleAcknowledgement_computer, ExpertRuleAcknowledgement_computer;

  // --- the one-versus-one entry and the opponent search (online_entry.cpp)
  ObjRef ShopBtn, playBtn, HomeBtn, RuleAcknowledgement_onlinepanel;
  ObjRef Player2Name_Connecting_Panel, OpponentPic_Connecting_Panel;

  // --- the tournament entry (tournament_entry.cpp)
  ObjRef TournamentModePanel, CitiesPanel, Check_Coins_Panel_Tournament;
  ObjRef playBtn_Tournament, HomeBtn_Tournament, ShopBtn_Tournament;

  // --- the offer to continue a match the process lost (match_resume_offer.cpp)
  ObjRef ContinueMatch_Panel, ContinueMatch_Text;

  // The click clip played on "SoundManager".
  std::string clicksound = "clicksound";

  void on_shown() override;
  void on_start() override;
  void update() override;

  // --- coin texts, toasts, the mode buttons
  void Setcoins();
  void ShowToast_Msg(std::string text);
  void ShowToastMassage();
  void OnPlay_ButtonClick();
  void clickSoundPlay();

  // --- navigation
  void Quit_Exit();
  void ExitPanel_MainMenu_Cros();
  void ExitPanel_MainMenu_Continue();
  void GameExit();
  void SettingPanel_MainMenu_Btn();
  void SettingPanel_Cros_Btn();
  void CoinsBundle_Btn();
  void CoinsBundlePanel_CrosBtn();
  void Shop_Btn();
  void ShopPanel_CrosBtn();
  void Spin_Wheel_PanelActive();
  void SpinWheel_Panel_CrosBtn();
  void MoreGames_OpenClose();
  void ShareUs_OpenClose();
  void PrivacyPolicy_Open();
  void PrivacyPolicy_Close();
  void LoadSelectGamesPanel();
  void DeActivePlayerSelectionPanel_ActiveMainMenuPanel();
  void CheckPanel_To_MainMenu();
  void Hide_Ads_bothAdaptive();
  void Show_Ads_bothAdaptive();

  // --- profile
  void Open_ProfilePanel();
  void Close_ProfilePanel();
  void ChangeName();
  void Set_Avatar_Images(int a);
  void UserProfile_open();
  void UserProfile_Close();
  void OnEdit_profile();

  // --- the offline entry
  void OFFlinePlayerSelectionPanel_Ftn();
  void Active_Coin_Check_Offline();
  void Offline_CheckingCoins_areGreaterthen200();
  void DeActive_Coin_Check_Offline();
  void LoadLevel();
  void onclick_Classic();
  void onclick_Master();
  void onclick_Quick();
  void RuleAcknowledgement_PlayBtn();
  void BackToSelectionPanel();

  // --- the versus-computer entry
  void Active_Coin_Check_Computer();
  void Computer_CheckingCoins_areGreaterthen400();
  void ComputerCoinCheck_to_ComputerSelectionModePanel();
  void SelectionComputerMode(std::string str);
  void LoadLevelComputer();
  void ComputerSelectionPanel_Deactive();
  void DeActive_Coin_Check_Computer();

  // --- the one-versus-one entry
  void Online_1V1_Players();
  void check_onlineCoins();
  void Cross_CheckCoinsPanel();
  void PurchaseCoins_1v1();
  void Play_1V1_GameScene();
  void Online_RuleAcknowledgement();
  void ConnectingPanel_Acticate();
  void ConnectingPanel_Cross_Btn();

  // --- coin rewards (daily_reward.cpp)
  void DailyReward_Btn();
  void CloseDailyReward_Panel();
  void Add_5000_Coins();
  void AddCoins();
  void AddCoinsForRevardedVideo();
  void Toast_Msg_1000();
  // --- the tournament entry
  void Tournament_1V1_Players();
  void Select_Tournament_Mode(std::string TournamentMode);
  void OnClick_LiveDailyWeekly();
  void OpenTournamentMode_Panel();
  void OpenCity_Panel(std::string NumberOfPlayers_InTournament);
  void CitiesPanel_To_MainMenu();
  void London_Btn();
  void Paris_Btn();
  void NewYork_Btn();
  void Singapore_Btn();
  void Tokyo_Btn();
  void Toronto_Btn();
  void GoTo_8PlayersTournament();
  void Cross_CheckCoinsPanel_Tournament();
  void CheckPanelTournament_To_MainMenu();
  void PurchaseCoins_Tournament();
  void ShowAdaptive();
  void Destroy_AdaptiveAll();

  // --- the offer to continue a match
  // Shows the offer when a snapshot is kept; one that cannot be read is dropped with a toast.
  void OfferKeptMatch();
  void ContinueMatch();
  void GiveUpMatch();

  // --- rating, sharing and feedback
  void RateUs_Btn();
  void RateUS_CrossBtn();
  void RateUsPanelActive();
  void OnRateSlidervalueChanged();
  void RateUs_Btn_RateUsPanel();
  void Dislike();
  static void SendEmail(const std::string& email, const std::string& subject,
                        const std::string& body);
  static std::string MyEscapeURL(const std::string& text);
  void ShareButton();
  void MoreGame();
  void PrivacyPolicy_Link();

  // --- social login (social_login.cpp); the service's reports come through SocialListener
  void FBLogin();
  void AuthCallBack(const SocialLoginResult& result) override;
  void DealWithFbMenus(bool isLoggedIn) override;
  void DisplayUsername(const GraphResult& result);
  void DisplayProfilePic(const GraphResult& result);
  void FB_Panel_to_WellcomeFBPanel();
  void WellcomeFBPanel_to_FBPanel();
  void WellcomeFBPanel_To_MainMenuPanel();

  // --- the description, one facet per concern
  using DescribeFacet = void (*)(Describer<LevelManager>&);
  struct Facet {
    // Facets are described in the order of their names, whatever order the files start in.
    Facet(const char* name, DescribeFacet describe);
  };
  const ClassInfo& class_info() const override;
  static void describe_navigation(Describer<LevelManager>& d);
  static void describe_profile(Describer<LevelManager>& d);
  static void describe_offline_entry(Describer<LevelManager>& d);
  static void describe_rewards(Describer<LevelManager>& d);
  static void describe_computer_entry(Describer<LevelManager>& d);
  static void describe_online_entry(Describer<LevelManager>& d);
  static void describe_tournament_entry(Describer<LevelManager>& d);
  static void describe_rating_and_sharing(Describer<LevelManager>& d);
  static void describe_social_login(Describer<LevelManager>& d);
  static void describe_match_resume(Describer<LevelManager>& d);

 private:
  void route(const std::string& start_game);
  void show_player_picture();
  void show_names(const std::string& name);
  void set_player_pictures(const std::optional<Sprite>& picture);
  void show_rule(const ObjRef& chosen, const char* rule);
  // The entries' coin checks and fees.
  EntryFlow offline_entry();
  EntryFlow computer_entry();
  EntryFlow online_entry();
  std::optional<EntryFlow> tournament_entry();
  Task showinterstitial();
  Task opponent_search();
  void city_button(std::string_view mode);
  void set_tournament_coin_buttons();
  void refresh_city_locks();
  Task star_animation();
  std::optional<std::uint64_t> star_animation_;
  Task share_sequence();
  void forget_account() override;
};

}  // namespace pawnrise::frontend
