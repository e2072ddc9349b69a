// The social login of the main menu: the offer, the login with the social account, the welcome
// panel with the account's name and picture, and their import into the local profile ("UserName",
// the custom picture "profile.png" with "ProfilePic" 100). The account is reached only through
// the platform's social-account service, whose answers come on later frames.

#include <string>

#include "frontend/level_manager.h"
#include "game/keys.h"
#include "game/profile.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/png_io.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

using ui::show;

void set_login_caption(const ObjRef& o, const std::string& text) {
  if (o)
    if (Text* t = o->get<Text>()) t->text = text;
}

void set_picture(const ObjRef& o, const std::optional<Sprite>& picture) {
  if (o)
    if (Image* img = o->get<Image>()) img->sprite = picture.value_or(Sprite{});
}

const char* const kNameRequest = "/me?fields=name";
const char* const kPictureRequest = "/me/picture?type=square&height=128&width=128";

const LevelManager::Facet kSocialLoginFacet("social login", &LevelManager::describe_social_login);

}  // namespace

void LevelManager::describe_social_login(Describer<LevelManager>& d) {
  using L = LevelManager;
  d.op("FBLogin", &L::FBLogin)
      .op("CallLogout", &L::CallLogout)
      .op("SetInit", &L::SetInit)
      .op("FB_Panel_to_WellcomeFBPanel", &L::FB_Panel_to_WellcomeFBPanel)
      .op("WellcomeFBPanel_to_FBPanel", &L::WellcomeFBPanel_to_FBPanel)
      .op("WellcomeFBPanel_To_MainMenuPanel", &L::WellcomeFBPanel_To_MainMenuPanel);
}

void LevelManager::FBLogin() {
  App& a = app();
  ads::destroy_all_banners(app());
  ask_social_login();
  // Written before the answer: starting the login counts as having chosen a route.
  a.prefs().set_int(keys::isLogin, 1);
}

void LevelManager::AuthCallBack(const SocialLoginResult& result) {
  if (!result.error.empty()) return;
  SocialAccount& social = app().device().social();
  if (social.is_logged_in())
    FB_Panel_to_WellcomeFBPanel();
  else
    ShowToast_Msg("Facebook Login Failed");
  DealWithFbMenus(social.is_logged_in());
}

void LevelManager::DealWithFbMenus(bool isLoggedIn) {
  if (!isLoggedIn) return;
  SocialAccount& social = app().device().social();
  social.graph_get(kNameRequest, reply_to(&LevelManager::DisplayUsername));
  social.graph_get(kPictureRequest, reply_to(&LevelManager::DisplayProfilePic));
}

void LevelManager::DisplayUsername(const GraphResult& result) {
  if (!result.error.empty()) return;
  auto name = result.entries.find("name");
  if (name == result.entries.end()) {
    set_login_caption(FB_userName_inWellcomFBPanel, "");
    return;
  }
  set_login_caption(FB_userName_inWellcomFBPanel, name->second);
  app().prefs().set_text(keys::UserName, name->second);
}

void LevelManager::DisplayProfilePic(const GraphResult& result) {
  App& a = app();
  if (!result.error.empty() || !result.texture) {
    show_player_picture();
    return;
  }
  const std::filesystem::path path = game::custom_picture_path(a);
  if (path.empty()) return;
  game::store_custom_picture(path, *result.texture);
  // Only a picture that is really on disk becomes the player's: a failed write keeps the old
  // choice rather than pointing the profile at a file that is not there.
  const std::optional<Sprite> picture = game::LoadSprite(path.string());
  if (!picture) return;
  set_picture(FB_useerDp_inWellcomFBPanel, picture);
  set_player_pictures(picture);
  show(FB_DataShow_Obj, true);
  a.prefs().set_int(keys::ProfilePic, game::kCustomPicture);
}

// The name, the picture, its file and "isLogin" stay: only the welcome panel forgets the account.
void LevelManager::forget_account() {
  set_picture(FB_useerDp_inWellcomFBPanel, std::nullopt);
  set_login_caption(FB_userName_inWellcomFBPanel, "");
}

void LevelManager::FB_Panel_to_WellcomeFBPanel() {
  ads::destroy_adaptive(app());
  show(FB_Panel, false);
  show(WellcomeFBPanel, true);
  ads::adaptive(app(), ads::kBottom);
}

void LevelManager::WellcomeFBPanel_to_FBPanel() {
  show(FB_Panel, true);
  show(WellcomeFBPanel, false);
  if (FBLogin_Btn)
    if (Button* b = FBLogin_Btn->get<Button>())
      b->interactable = app().device().network_reachable();
}

void LevelManager::WellcomeFBPanel_To_MainMenuPanel() {
  ads::destroy_all_banners(app());
  show(WellcomeFBPanel, false);
  show(FB_Panel, false);
  show_names(game::ensure_user_name(app()));
}

}  // namespace pawnrise::frontend
