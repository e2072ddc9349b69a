#pragma once

// What every panel that signs in with the social account does alike: it listens to the
// service's start-up and visibility reports and asks for a login with the game's two read
// permissions. The service answers on later frames; by then the panel may be gone, and then
// nobody listens. `Panel` is a controller with SetInit, OnGameVisibility and AuthCallBack.

#include "platform/app.h"
#include "platform/device.h"
#include "platform/social_account.h"

namespace pawnrise::frontend {

template <class Panel>
void listen_to_social_account(Panel& panel) {
  panel.app().device().social().init(
      [&panel, alive = panel.object().handle()] {
        if (alive) panel.SetInit();
      },
      [&panel, alive = panel.object().handle()](bool shown) {
        if (alive) panel.OnGameVisibility(shown);
      });
}

template <class Panel>
void ask_social_login(Panel& panel) {
  panel.app().device().social().log_in_with_read_permissions(
      {"public_profile", "user_friends"},
      [&panel, alive = panel.object().handle()](const SocialLoginResult& result) {
        if (alive) panel.AuthCallBack(result);
      });
}

}  // namespace pawnrise::frontend
