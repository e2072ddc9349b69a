/*
 * Shows the logged-in Facebook account's name and picture on a panel, lists friends, and switches
 * between the splash and home panels. A login result or a later showing of the panel leads to
 * DealWithFbMenus, which sends the profile requests; each reply comes back to its own Display
 * method. Those methods check the reply and their target objects first, so a failed request leaves
 * its part of the panel as it was. The friends list is asked for separately.
 */
#include "frontend/facebook_login.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/outside_links.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/json_depth.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace pawnrise::frontend {
namespace {

using ui::show;

void set_caption(const ObjRef& o, const std::string& text) {
  if (o)
    if (Text* t = o->get<Text>()) t->text = text;
}

// A missing field reads as an empty text, so a successful reply without the name blanks the
// caption.
std::string entry(const GraphResult& r, const char* name) {
  auto it = r.entries.find(name);
  return it == r.entries.end() ? std::string() : it->second;
}

}  // namespace

void FacebookLogin::describe(Describer<FacebookLogin>& d) {
  using F = FacebookLogin;
  d.field("FB_userName", &F::FB_userName)
      .field("FB_userName_LastName", &F::FB_userName_LastName)
      .field("FB_useerDp", &F::FB_useerDp)
      .field("friendstxtprefab", &F::friendstxtprefab)
      .field("GetFriendsPos", &F::GetFriendsPos)
      .field("SplashPanel", &F::SplashPanel)
      .field("HomePanel", &F::HomePanel);
  d.op("FBLogin", &F::FBLogin)
      .op("GuestLogin", &F::GuestLogin)
      .op("BacktoSplash", &F::BacktoSplash)
      .op("CallLogout", &F::CallLogout)
      .op("GetFriendsPlayingThisGame", &F::GetFriendsPlayingThisGame)
      .op("FacebookShare", &F::FacebookShare)
      .op("loadHomeScean", &F::loadHomeScean)
      .op("SetInit", &F::SetInit);
}

// The ready report fills the panel the first time it is shown. A login made meanwhile on the
// welcome panel reaches this panel through no report of its own, so every later showing asks
// the account again.
void FacebookLogin::on_shown() {
  if (shown_before_) DealWithFbMenus(app().device().social().is_logged_in());
  shown_before_ = true;
}

void FacebookLogin::FBLogin() {
  ask_social_login();
}

void FacebookLogin::AuthCallBack(const SocialLoginResult& result) {
  if (!result.error.empty()) return;
  // The account itself is asked, since a result without an error does not by itself prove a login;
  // when it says no, nothing is requested.
  DealWithFbMenus(app().device().social().is_logged_in());
}

void FacebookLogin::DealWithFbMenus(bool isLoggedIn) {
  if (!isLoggedIn) return;
  // Three separate requests, so one that fails does not hold back the others, and the replies may
  // arrive in any order.
  SocialAccount& social = app().device().social();
  social.graph_get("/me?fields=first_name", reply_to(&FacebookLogin::DisplayUsername));
  social.graph_get("/me?fields=last_name", reply_to(&FacebookLogin::DisplayUserLastname));
  social.graph_get("/me/picture?type=square&height=128&width=128",
                   reply_to(&FacebookLogin::DisplayProfilePic));
}

void FacebookLogin::DisplayUsername(const GraphResult& result) {
  if (result.error.empty()) set_caption(FB_userName, entry(result, "first_name"));
}

void FacebookLogin::DisplayUserLastname(const GraphResult& result) {
  if (result.error.empty()) set_caption(FB_userName_LastName, entry(result, "last_name"));
}

void FacebookLogin::DisplayProfilePic(const GraphResult& result) {
  if (!result.error.empty() || !result.texture || !FB_useerDp) return;
  Image* img = FB_useerDp->get<Image>();
  if (!img) return;
  // The 128 by 128 square from the picture's corner.
  const Picture& p = *result.texture;
  // A smaller picture shrinks the square instead of being read past its edge: 100 by 80 gives a
  // side of 80.
  const int side = std::min({p.width, p.height, SocialAccount::kPictureSide});
  Picture square;
  square.width = square.height = side;
  for (int y = 0; y < side; ++y) {
    // Rows are found with the source's full width, at 4 bytes a pixel, though fewer may be copied.
    // In a picture 200 wide, row 2 starts at byte 1600, and a side of 128 takes 512 bytes from
    // there. Stepping by the side instead would skew the image.
    const auto row = p.rgba.begin() + static_cast<long>(y) * p.width * 4;
    square.rgba.insert(square.rgba.end(), row, row + side * 4);
  }
  img->sprite = Resources::from_file_picture("FB_useerDp", std::move(square));
}

void FacebookLogin::GetFriendsPlayingThisGame() {
  app().device().social().graph_get("/me/friends", reply_to(&FacebookLogin::DisplayFriends));
}

// One copy of the text item per friend, under the list, in the order the reply gives them.
void FacebookLogin::DisplayFriends(const GraphResult& result) {
  if (!result.error.empty() || !friendstxtprefab || !GetFriendsPos) return;
  // The nesting is checked before the parser runs, so a reply nested too deeply is dropped
  // unparsed.
  if (!json_nesting_within(result.raw)) return;
  // With exceptions turned off, malformed text yields a discarded value, which the object test
  // below turns away.
  const nlohmann::json reply = nlohmann::json::parse(result.raw, nullptr, false);
  // The order matters: on a const value, operator[] may be used only for a key that exists, so
  // contains comes first.
  if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) return;
  const GameObject& prefab = *friendstxtprefab;
  const Text* look = prefab.get<Text>();
  for (const nlohmann::json& person : reply["data"]) {
    if (!person.is_object()) continue;
    const auto name = person.find("name");
    // A friend whose name is missing or not a string still gets a row, with empty text.
    const std::string text =
        name != person.end() && name->is_string() ? name->get<std::string>() : std::string();
    // Counted before the new item is added, so it equals the number of children already in the
    // list. With two there and a prefab at y 0 and height 50, the next item lands at y -100.
    const int index = GetFriendsPos->child_count();
    GameObject& item = GetFriendsPos->add_child(prefab.name());
    item.transform() = prefab.transform();
    item.transform().y -= static_cast<float>(index) * prefab.transform().height;
    // The prefab's text style is copied by hand onto the new Text; a prefab without a Text gives
    // size 40 and the component's own defaults.
    Text& t = item.add<Text>(text, look ? look->font_size : 40);
    if (look) {
      t.color = look->color;
      t.align = look->align;
      t.bold = look->bold;
      t.wrap = look->wrap;
    }
    item.set_active(true);
  }
}

void FacebookLogin::FacebookShare() {
  app().device().social().share_link(std::string(links::kSocialShareLink), "Check it out!",
                                     "Pawnrise...! try it and enjoy");
}

// Opens the home panel without asking for a login or sending any request.
void FacebookLogin::GuestLogin() {
  show(HomePanel, true);
}

void FacebookLogin::BacktoSplash() {
  show(SplashPanel, true);
  show(HomePanel, false);
}

void FacebookLogin::loadHomeScean() {
  app().load_screen("MainMenu");
}

void FacebookLogin::forget_account() {
  // The picture object and its Image may each be absent, so both are tested before the sprite is
  // replaced by an empty one.
  if (FB_useerDp)
    if (Image* img = FB_useerDp->get<Image>()) img->sprite = Sprite{};
  set_caption(FB_userName, "");
}

}  // namespace pawnrise::frontend
