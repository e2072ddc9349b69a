/*
 * Takes the player from launch to the main menu. Default preferences are written first; then the
 * music starts and loading_sequence runs on game time: a wait, the banner, another wait, then the
 * agreement or the welcome panel. The sequence stops game time there, so its last wait can't end
 * until UserAgree or NextProfile goes through leave_panel, which starts time again. The time scale
 * is thus the link between the buttons and the sequence, and a new way out of a panel must restore
 * it.
 */
#include "frontend/splash_one_time_code.h"

#include <cmath>

#include "frontend/sound_settings.h"
#include "game/keys.h"
#include "game/profile.h"
#include "game/volume.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

// No picture blanks the image rather than leaving the old one.
void set_picture(const ObjRef& o, const std::optional<Sprite>& picture) {
  if (o)
    if (Image* img = o->get<Image>()) img->sprite = picture.value_or(Sprite{});
}

}  // namespace

void SplashOneTimeCode::describe(Describer<SplashOneTimeCode>& d) {
  d.field("loading_slider", &SplashOneTimeCode::loading_slider)
      .field("loading_percentage", &SplashOneTimeCode::loading_percentage)
      .field("Dice_Holder", &SplashOneTimeCode::Dice_Holder)
      .field("UserAgreement_Panel", &SplashOneTimeCode::UserAgreement_Panel)
      .field("WellComePanel", &SplashOneTimeCode::WellComePanel)
      .field("UserNameText", &SplashOneTimeCode::UserNameText)
      .field("ProfilePic", &SplashOneTimeCode::ProfilePic)
      .field("AllAvatarPictures", &SplashOneTimeCode::AllAvatarPictures)
      .op("UserAgree", &SplashOneTimeCode::UserAgree)
      .op("NextProfile", &SplashOneTimeCode::NextProfile)
      .op("QuitGame", &SplashOneTimeCode::QuitGame)
      .op("onvaluechanged", &SplashOneTimeCode::onvaluechanged)
      .op("SceneLoad", &SplashOneTimeCode::SceneLoad)
      .op("WhenValueChangedStart", &SplashOneTimeCode::WhenValueChangedStart);
}

// The first-run defaults, in this order. Some are rewritten on every start: a new run always
// enters the menu plainly, with no city chosen and no tournament held back.
void SplashOneTimeCode::on_created() {
  PrefStore& p = app().prefs();
  p.set_text(keys::StartGame, "nothing");
  // One key stands for all three counters: if the total exists, wins and losses are left as they
  // are.
  if (!p.has(keys::TotalGames)) {
    p.set_int(keys::TotalGames, 0);
    p.set_int(keys::WinGames, 0);
    p.set_int(keys::LoseGames, 0);
  }
  // Written only when missing, so a login or an agreement from an earlier run is kept.
  if (!p.has(keys::isLogin)) p.set_int(keys::isLogin, 0);
  if (!p.has(keys::UserAgreement)) p.set_int(keys::UserAgreement, 0);
  p.set_text(keys::Tournament_WhichCity, "");
  // Each lock is checked by itself, so one that already has a value keeps it while a missing one
  // starts at 1.
  for (std::string_view lock :
       {keys::LondonModelock, keys::ParisModelock, keys::NewYorkModelock, keys::SingaporeModelock,
        keys::TokyoModelock, keys::TorontoModelock})
    if (!p.has(lock)) p.set_int(lock, 1);
  if (!p.has(keys::NotificationStatus)) p.set_text(keys::NotificationStatus, "Clear");
  p.set_int(keys::IsTournamentPause, 0);
}

void SplashOneTimeCode::on_shown() {
  // Only a custom picture is set here. A stock avatar is set by loading_sequence, which in turn
  // skips the custom one.
  if (std::optional<game::PlayerPicture> pic = game::player_picture(app(), AllAvatarPictures))
    if (pic->custom) set_picture(ProfilePic, pic->sprite);
}

void SplashOneTimeCode::on_start() {
  // Must come before the sequence starts: its waits use game time and would never end at a scale
  // of 0.
  app().set_time_scale(1);
  WhenValueChangedStart();
  start_sequence(loading_sequence());
  app().analytics().log_event("A_Splash");
}

void SplashOneTimeCode::WhenValueChangedStart() {
  App& a = app();
  const float volume = game::saved_volume(a, keys::MusicSavedValue);
  if (GameObject* camera = a.find_any(kMusicCamera))
    if (AudioSource* music = camera->get<AudioSource>()) {
      // Set before play(), so the music starts at the stored volume.
      music->volume = volume;
      if (music->is_playing())
        music->refresh();
      else
        music->play();
    }
}

Task SplashOneTimeCode::loading_sequence() {
  co_await wait_game(kBannerAfter);
  ads::adaptive(app(), ads::kBottom);
  // Counted after the banner's wait, so a panel appears after the sum of the two.
  co_await wait_game(kLoadingLasts);
  App& a = app();
  ui::show(Dice_Holder, false);
  // UserAgree stores 1, so later runs that still have the key go to the welcome panel.
  if (a.prefs().get_int(keys::UserAgreement) == 0) {
    ui::show(UserAgreement_Panel, true);
  } else {
    ui::show(WellComePanel, true);
    if (UserNameText)
      if (Text* t = UserNameText->get<Text>()) t->text = game::user_name(a);
    // The custom picture was put in place when the screen was shown.
    if (std::optional<game::PlayerPicture> pic = game::player_picture(a, AllAvatarPictures))
      if (!pic->custom) set_picture(ProfilePic, pic->sprite);
  }
  // Game time stands still until the player's button starts it again, so the wait below holds
  // the panel on screen for as long as the player takes.
  a.set_time_scale(0);
  // Runs from the button press, not from the panel's appearance, and leaves the dice on screen
  // meanwhile.
  co_await wait_game(kMenuAfter);
  SceneLoad();
  a.analytics().log_event("A_MainMenu");
}

// Shared way out of both panels. Restarting game time releases the last wait of loading_sequence,
// which then loads the menu, so neither button loads it. The banner is removed before the
// full-screen ad is asked for.
void SplashOneTimeCode::leave_panel(const ObjRef& panel) {
  app().set_time_scale(1);
  ui::show(panel, false);
  ui::show(Dice_Holder, true);
  ads::destroy_adaptive(app());
  ads::interstitial_splash(app());
}

// The agreement is stored only on this press; a player who quits at the panel is asked again on
// the next run.
void SplashOneTimeCode::UserAgree() {
  leave_panel(UserAgreement_Panel);
  app().prefs().set_int(keys::UserAgreement, 1);
}

void SplashOneTimeCode::NextProfile() {
  leave_panel(WellComePanel);
}

void SplashOneTimeCode::QuitGame() {
  app().device().quit();
}

void SplashOneTimeCode::onvaluechanged() {
  if (!loading_slider || !loading_percentage) return;
  const Slider* s = loading_slider->get<Slider>();
  Text* t = loading_percentage->get<Text>();
  // Cut, not rounded: 99.9 reads "99", so "100" appears only once the slider really reaches 100.
  if (s && t) t->text = std::to_string(static_cast<long long>(std::trunc(s->value)));
}

// Called at the end of loading_sequence and also registered as an operation in describe, so it can
// be reached without the sequence.
void SplashOneTimeCode::SceneLoad() {
  app().load_screen("MainMenu");
}

}  // namespace pawnrise::frontend
