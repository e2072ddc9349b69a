/*
 * Passes the account service's reports and login answers on to the panel, and follows a logout
 * frame by frame until it has gone through.
 */
#include "frontend/social_listener.h"

#include "platform/app.h"
#include "platform/device.h"

namespace pawnrise::frontend {

void SocialListener::on_created() {
  app().device().social().init(
      [this, alive = object().handle()] {
        // The lambda also holds a raw this, so the handle has to be tested before any member is
        // touched.
        if (alive) SetInit();
      },
      [this, alive = object().handle()](bool shown) {
        if (alive) OnGameVisibility(shown);
      });
}

void SocialListener::SetInit() {
  DealWithFbMenus(app().device().social().is_logged_in());
}

// Coming back sets the scale to 1, not to what it was before.
void SocialListener::OnGameVisibility(bool isGameShown) {
  app().set_time_scale(isGameShown ? 1 : 0);
}

void SocialListener::ask_social_login() {
  app().device().social().log_in_with_read_permissions(
      {"public_profile", "user_friends"},
      [this, alive = object().handle()](const SocialLoginResult& result) {
        if (alive) AuthCallBack(result);
      });
}

void SocialListener::CallLogout() {
  app().device().social().log_out();
  start_sequence(logout_sequence());
}

Task SocialListener::logout_sequence() {
  while (app().device().social().is_logged_in()) co_await next_frame();
  // Reached without waiting a frame when the account is already logged out.
  forget_account();
}

}  // namespace pawnrise::frontend
