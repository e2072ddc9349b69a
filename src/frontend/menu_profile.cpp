// The player on the menu: the name and picture wherever the menu shows them, the avatar
// chooser, the name editor and the statistics panel.

#include "frontend/level_manager.h"

#include "game/keys.h"
#include "game/profile.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

// Constructed at program start, which enters the profile's fields and operations in the shared
// list before the description is made.
const LevelManager::Facet kMenuProfileFacet("profile", &LevelManager::describe_profile);

}  // namespace

void LevelManager::describe_profile(Describer<LevelManager>& d) {
  using L = LevelManager;
  d.field("UserNameText_ProfilePanel", &L::UserNameText_ProfilePanel)
      .field("userInputField", &L::userInputField)
      .field("UserNameText_MainMenu", &L::UserNameText_MainMenu)
      .field("UserNameText_UserProfile", &L::UserNameText_UserProfile)
      .field("UserName_Connecting_Panel", &L::UserName_Connecting_Panel)
      .field("ProfilePic_in_UserProfilePanel", &L::ProfilePic_in_UserProfilePanel)
      .field("ProfilePic_In_MainMenu", &L::ProfilePic_In_MainMenu)
      .field("ProfilePic_Connecting_Panel", &L::ProfilePic_Connecting_Panel)
      .field("FB_useerDp_inWellcomFBPanel", &L::FB_useerDp_inWellcomFBPanel)
      .field("FB_DataShow_Obj", &L::FB_DataShow_Obj)
      .field("totalGames", &L::totalGames)
      .field("WinGames", &L::WinGames)
      .field("LoseGames", &L::LoseGames)
      .field("All_Content", &L::All_Content)
      .field("TickMark_Image", &L::TickMark_Image)
      .field("AllAvatarPictures", &L::AllAvatarPictures);
  d.op("Open_ProfilePanel", &L::Open_ProfilePanel)
      .op("Close_ProfilePanel", &L::Close_ProfilePanel)
      .op("ChangeName", &L::ChangeName)
      .op("Set_Avatar_Images", &L::Set_Avatar_Images)
      .op("UserProfile_open", &L::UserProfile_open)
      .op("UserProfile_Close", &L::UserProfile_Close)
      .op("OnEdit_profile", &L::OnEdit_profile);
}

// Changes the displays only. A caller with a new name stores it as well, as ChangeName does, or
// the next start of the menu brings the old one back.
void LevelManager::show_names(const std::string& name) {
  for (const ObjRef* o : {&UserNameText_ProfilePanel, &userInputField, &UserNameText_MainMenu,
                          &UserNameText_UserProfile, &UserName_Connecting_Panel})
    ui::set_text(*o, name);
}

// An empty optional blanks the three images instead of leaving the former picture, so a caller
// that wants to keep the picture must not call this.
void LevelManager::set_player_pictures(const std::optional<Sprite>& picture) {
  for (const ObjRef* o :
       {&ProfilePic_in_UserProfilePanel, &ProfilePic_In_MainMenu, &ProfilePic_Connecting_Panel})
    if (*o)
      if (Image* img = (*o)->get<Image>()) img->sprite = picture.value_or(Sprite{});
}

// Has three outcomes: no picture found leaves the images alone, a numbered avatar goes through
// Set_Avatar_Images, and a custom picture is set here.
void LevelManager::show_player_picture() {
  App& a = app();
  const std::optional<game::PlayerPicture> pic = game::player_picture(a, AllAvatarPictures);
  if (!pic) return;
  if (!pic->custom) {
    // Also moves the choice mark onto the avatar.
    Set_Avatar_Images(a.prefs().get_int(keys::ProfilePic));
    return;
  }
  // A custom picture can come without a sprite; the images are then blanked, the one on the
  // welcome panel included.
  set_player_pictures(pic->sprite);
  if (FB_useerDp_inWellcomFBPanel)
    if (Image* img = FB_useerDp_inWellcomFBPanel->get<Image>())
      img->sprite = pic->sprite.value_or(Sprite{});
  ui::show(FB_DataShow_Obj, true);
}

// The number picks both the sprite and the cell, so AllAvatarPictures and the children of
// All_Content must keep the same order: 3 takes the fourth picture and puts the mark on the fourth
// child.
void LevelManager::Set_Avatar_Images(int a) {
  // A number outside the set (a damaged store) changes no picture and moves no mark.
  if (std::optional<Sprite> avatar = game::avatar_sprite(app(), AllAvatarPictures, a)) {
    set_player_pictures(avatar);
    if (All_Content && TickMark_Image)
      if (GameObject* cell = All_Content->child(a)) {
        TickMark_Image->transform().x = All_Content->transform().x + cell->transform().x;
        TickMark_Image->transform().y = All_Content->transform().y + cell->transform().y;
      }
  }
  // The same key holds kCustomPicture for a custom picture, so storing an avatar's number also
  // ends the use of that picture.
  app().prefs().set_int(keys::ProfilePic, a);
}

void LevelManager::Open_ProfilePanel() {
  App& a = app();
  ads::destroy_all_banners(a);
  ads::banner(a, ads::kTop);
  // The name editor replaces both panels it can be reached from, the statistics and the login
  // offer.
  ui::show(ProfilePic_InputName_panel, true);
  ui::show(UserProfile_Panel, false);
  ui::show(FB_Panel, false);
  // Choosing the guest route counts as having chosen: the login offer is not shown again.
  a.prefs().set_int(keys::isLogin, 1);
  // Makes sure that a name exists before the panel shows it.
  ui::set_text(UserNameText_ProfilePanel, game::ensure_user_name(a));
}

void LevelManager::Close_ProfilePanel() {
  ads::destroy_all_banners(app());
  // Reads the stored name, not the input field, so text typed but not confirmed never reaches the
  // displays.
  const std::string name = game::user_name(app());
  for (const ObjRef* o :
       {&UserNameText_MainMenu, &UserNameText_UserProfile, &UserName_Connecting_Panel})
    ui::set_text(*o, name);
  ui::show(ProfilePic_InputName_panel, false);
}

// An empty entry gives the guest name, a name that does not fit is refused, and any other is
// stored and closes the panel.
void LevelManager::ChangeName() {
  App& a = app();
  // A missing field object or component counts as an empty entry and so leads to the guest name.
  const InputField* field = userInputField ? userInputField->get<InputField>() : nullptr;
  const std::string typed = field ? field->text : std::string();
  if (typed.empty()) {
    const std::string guest = game::guest_name(a);
    a.prefs().set_text(keys::UserName, guest);
    show_names(guest);
    // Also stores 0, so clearing the name resets the picture, a custom one included. The panel
    // stays open.
    Set_Avatar_Images(0);
    return;
  }
  // Returns before anything is stored, which keeps the old name and leaves the panel open for
  // another try.
  if (!game::name_fits(typed)) {
    ShowToast_Msg("Name is out of range");
    return;
  }
  ui::set_text(UserNameText_ProfilePanel, typed);
  // Must come before Close_ProfilePanel, which fills the menu's displays from the store.
  a.prefs().set_text(keys::UserName, typed);
  Close_ProfilePanel();
}

void LevelManager::UserProfile_open() {
  App& a = app();
  ads::destroy_all_banners(app());
  ads::adaptive(app(), ads::kBottom);
  ui::show(UserProfile_Panel, true);
  // The counts are read once, on opening; a change made while the panel is up shows the next time
  // it opens.
  ui::set_text(totalGames, std::to_string(a.prefs().get_int(keys::TotalGames)));
  ui::set_text(WinGames, std::to_string(a.prefs().get_int(keys::WinGames)));
  ui::set_text(LoseGames, std::to_string(a.prefs().get_int(keys::LoseGames)));
  a.analytics().log_event("A_UserProfile_open");
}

void LevelManager::UserProfile_Close() {
  // Takes down the adaptive banner that UserProfile_open asked for.
  ads::destroy_adaptive(app());
  ui::show(UserProfile_Panel, false);
}

// Editing leads back through the login panel, even for a player whose isLogin is already 1; from
// there the guest route opens the name editor.
void LevelManager::OnEdit_profile() {
  ads::destroy_all_banners(app());
  ads::adaptive(app(), ads::kBottom);
  ui::show(UserProfile_Panel, false);
  ui::show(FB_Panel, true);
  // Checked again here because the network may have changed since route last set the button.
  if (FBLogin_Btn)
    if (Button* b = FBLogin_Btn->get<Button>())
      b->interactable = app().device().network_reachable();
}

}  // namespace pawnrise::frontend
