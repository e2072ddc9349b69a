#pragma once

// The social login on a panel of its own: login with the social account, its first and last
// name and picture, the friends list from the account's reply and sharing a link through the
// account. Unlike the menu's login it writes nothing to the store.

#include <string>

#include "frontend/social_listener.h"
#include "platform/behaviour.h"
#include "platform/social_account.h"

namespace pawnrise::frontend {

class FacebookLogin : public Controller<FacebookLogin, SocialListener> {
 public:
  static constexpr const char* kClassName = "FacebookLogin";
  static void describe(Describer<FacebookLogin>& d);

  ObjRef FB_userName, FB_userName_LastName, FB_useerDp;
  ObjRef friendstxtprefab, GetFriendsPos;
  ObjRef SplashPanel, HomePanel;

  void on_shown() override;

  void FBLogin();
  void GuestLogin();
  void BacktoSplash();
  void GetFriendsPlayingThisGame();
  void FacebookShare();
  void loadHomeScean();

  void AuthCallBack(const SocialLoginResult& result) override;
  void DealWithFbMenus(bool isLoggedIn) override;
  void DisplayUsername(const GraphResult& result);
  void DisplayUserLastname(const GraphResult& result);
  void DisplayProfilePic(const GraphResult& result);
  void DisplayFriends(const GraphResult& result);

 private:
  void forget_account() override;

  bool shown_before_ = false;
};

}  // namespace pawnrise::frontend
