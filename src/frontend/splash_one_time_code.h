#pragma once

// The first screen: the first-run defaults, the splash music, about nine seconds of loading with
// the dice spinning, then once the user agreement (first run) or the welcome panel with name and
// picture (every later run), held until the player acts, and then the main menu.

#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/resources.h"

namespace pawnrise::frontend {

class SplashOneTimeCode : public Controller<SplashOneTimeCode> {
 public:
  static constexpr const char* kClassName = "SplashOneTimeCode";
  static void describe(Describer<SplashOneTimeCode>& d);

  // The object whose audio source plays the splash music.
  static constexpr const char* kMusicCamera = "Main Camera";
  // Seconds of game time: the banner request, the end of loading, the hand-over to the menu.
  static constexpr double kBannerAfter = 2.0;
  static constexpr double kLoadingLasts = 6.99;
  static constexpr double kMenuAfter = 1.01;

  ObjRef loading_slider;
  ObjRef loading_percentage;
  ObjRef Dice_Holder;
  ObjRef UserAgreement_Panel;
  ObjRef WellComePanel;
  ObjRef UserNameText;
  ObjRef ProfilePic;
  std::vector<std::string> AllAvatarPictures;

  void on_created() override;
  void on_shown() override;
  void on_start() override;

  void UserAgree();
  void NextProfile();
  void QuitGame();
  void onvaluechanged();
  void SceneLoad();
  void WhenValueChangedStart();

 private:
  Task loading_sequence();
  void leave_panel(const ObjRef& panel);
};

}  // namespace pawnrise::frontend
