#pragma once

// What every panel that signs in with the social account does alike: it listens to the
// service's start-up and visibility reports, asks for a login with the game's two read
// permissions, shows the account once the service is ready, and forgets it once a logout has
// gone through. The service answers on later frames; by then the panel may be gone, and then
// nobody listens. A panel is `class FacebookLogin : public Controller<FacebookLogin,
// SocialListener>` and says what it does with the account:
//
//   void AuthCallBack(const SocialLoginResult&);   the login's answer
//   void DealWithFbMenus(bool isLoggedIn);         asks the account for what the panel shows
//   void forget_account();                         a logout went through

#include "platform/behaviour.h"
#include "platform/social_account.h"

namespace pawnrise::frontend {

class SocialListener : public Behaviour {
 public:
  // Starts listening to the service.
  void on_created() override;

  // The service is ready: the panel shows the account it is logged in with, if any.
  void SetInit();
  // The service's own screens cover the game: game time stands still meanwhile.
  void OnGameVisibility(bool isGameShown);
  void CallLogout();

  virtual void AuthCallBack(const SocialLoginResult& result) = 0;
  virtual void DealWithFbMenus(bool isLoggedIn) = 0;

 protected:
  // Asks for a login; the answer reaches AuthCallBack.
  void ask_social_login();

  // A reply to a request of the account that reaches `to` only while the panel lives.
  template <class Panel>
  SocialAccount::GraphCallback reply_to(void (Panel::*to)(const GraphResult&)) {
    return [this, alive = object().handle(), to](const GraphResult& r) {
      if (alive) (static_cast<Panel*>(this)->*to)(r);
    };
  }

  virtual void forget_account() = 0;

 private:
  Task logout_sequence();
};

}  // namespace pawnrise::frontend
