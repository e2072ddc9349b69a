// The screen "Splash": the game's title over a night background, the spinning dice while the
// game loads, a loading bar with its percentage, and the two panels that end the loading: the
// user agreement on the first run, the welcome panel with name and picture afterwards.
//
// Pictures this screen names (registered in the resource catalogue, painted by the desktop):
//   Backgrounds/0                  the background
//   UI/Logo  UI/Loader             the game's mark and the ring behind the dice
//   Dice/1 .. Dice/6               the spinning dice
//   Avatars/0 .. Avatars/23        the avatar set (the welcome panel's picture)
//   Panels/Dim  Panels/Dialog  Panels/Header  Panels/Glass   the panels
//   Buttons/Green  Buttons/Red     the panels' buttons
//   UI/SliderTrack  UI/White       the loading bar
// Sounds: SplashMusic.

#include <cmath>
#include <string>

#include "frontend/firebase_initialization_process.h"
#include "frontend/splash_one_time_code.h"
#include "game/profile.h"
#include "platform/app.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "screens/decorations.h"
#include "screens/menu_kit.h"

namespace pawnrise::screens {
namespace {

using frontend::SplashOneTimeCode;
using namespace kit;

// The whole loading time, over which the bar runs from 0 to 100.
constexpr double kLoadingSeconds =
    SplashOneTimeCode::kBannerAfter + SplashOneTimeCode::kLoadingLasts;

// Runs the loading bar on game time, as the screen's own animation: a change of value reaches
// the controller through the slider's change handler.
class LoadingBar : public Behaviour {
 public:
  void update() override {
    Slider* s = object().get<Slider>();
    if (!s) return;
    elapsed_ += app().time().delta_game;
    s->set_value(static_cast<float>(std::min(1.0, elapsed_ / kLoadingSeconds)) * s->max_value);
  }

 private:
  double elapsed_ = 0;
};

void register_splash_resources(Resources& r) {
  register_kit_pictures(r);
  r.add_picture("Backgrounds/0", 1080, 1920);
  r.add_picture("UI/Logo", 400, 400);
  r.add_picture("UI/Loader", 200, 200);
  for (int v = 1; v <= 6; ++v) r.add_picture("Dice/" + std::to_string(v), 128, 128);
  for (const std::string& p : game::avatar_set()) r.add_picture(p, 128, 128);
  r.add_sound("SplashMusic");
}

void build_dice(GameObject& canvas, SplashOneTimeCode& splash) {
  // The four dice come first: the loader switches on the animations of its first four children.
  GameObject& holder = node(canvas, "Dice_Holder", 0, -250, 520, 520);
  constexpr float kReach = 150;
  const float spots[4][2] = {{-kReach, 0}, {0, kReach}, {kReach, 0}, {0, -kReach}};
  for (int i = 0; i < 4; ++i)
    image(holder, "Dice_" + std::to_string(i + 1), "Dice/" + std::to_string(i * 2 % 6 + 1),
          spots[i][0], spots[i][1], 120, 120);
  image(holder, "Ring", "UI/Loader", 0, 0, 420, 420);
  splash.Dice_Holder = holder;
}

void build_loading_bar(GameObject& canvas, SplashOneTimeCode& splash) {
  label(canvas, "LoadingCaption", 0, -560, 700, 60, "Loading the board...", 40, colour::soft);
  GameObject& bar = slider(canvas, "loading_slider", 0, -630, 720, 0, 100, 0, false);
  bar.add<LoadingBar>();
  bar.get<Slider>()->on_change.push_back([&splash](float) { splash.onvaluechanged(); });
  splash.loading_slider = bar;
  splash.loading_percentage = label(canvas, "loading_percentage", -40, -700, 120, 60, "0", 44,
                                    colour::gold, true, TextAlign::Right)
                                  .object();
  label(canvas, "PercentSign", 55, -700, 60, 60, "%", 44, colour::gold, true, TextAlign::Left);
}

void build_agreement(GameObject& canvas, SplashOneTimeCode& splash) {
  // High enough that its ribbon covers the logo's top: the terms hide the logo whole.
  GameObject& d = dialog_panel(canvas, "UserAgreement_Panel", "User Agreement", 940, 1180, 135);
  label(d, "Terms", 0, 80, 800, 760,
        "Welcome to Pawnrise!\n\nPawnrise is a board game for fun. Coins, prizes and rewards "
        "have no money value and cannot be exchanged.\n\nYour name, picture and progress stay on "
        "this device. The game shows advertisements to stay free.\n\nBy tapping Accept you agree "
        "to these terms and to our privacy policy.",
        38, colour::white);
  button(d, "AcceptBtn", 0, -300, 520, 140, "Buttons/Green", "Accept", {{&splash, "UserAgree"}});
  button(d, "QuitBtn", 0, -440, 320, 100, "Buttons/Red", "Quit", {{&splash, "QuitGame"}})
      .set_tag("QuitButton");
  splash.UserAgreement_Panel = *d.parent();
}

void build_welcome(GameObject& canvas, SplashOneTimeCode& splash) {
  // Its top hides the title and its ribbon stands just under the logo, which shows whole: no
  // piece of either peeks out round the ribbon.
  GameObject& d = dialog_panel(canvas, "WellComePanel", "Welcome Back", 900, 940, -180);
  image(d, "PictureFrame", "Panels/Glass", 0, 170, 320, 320);
  GameObject& pic = image(d, "ProfilePic", game::avatar_picture(0), 0, 170, 280, 280);
  splash.ProfilePic = pic;
  splash.UserNameText =
      one_line(label(d, "UserNameText", 0, -50, 760, 90, "", 64, colour::gold, true)).object();
  label(d, "Greeting", 0, -130, 760, 60, "Ready for another game?", 38, colour::soft);
  button(d, "ContinueBtn", 0, -240, 520, 140, "Buttons/Green", "Continue",
         {{&splash, "NextProfile"}});
  button(d, "QuitBtn", 0, -380, 320, 100, "Buttons/Red", "Quit", {{&splash, "QuitGame"}})
      .set_tag("QuitButton");
  splash.WellComePanel = *d.parent();
}

void build_splash(App& app) {
  register_splash_resources(app.resources());

  // The splash music plays on the camera's own source, as loud as the music volume says.
  GameObject& camera = app.create_root(SplashOneTimeCode::kMusicCamera);
  camera.add<AudioSource>("SplashMusic", 1.0f, true);

  GameObject& canvas = app.create_root("Canvas");
  canvas.transform().width = kCanvasWidth;
  canvas.transform().height = kCanvasHeight;
  SplashOneTimeCode& splash = canvas.add<SplashOneTimeCode>();
  splash.AllAvatarPictures = game::avatar_set();

  image(canvas, "Background", "Backgrounds/0", 0, 0, kCanvasWidth, kCanvasHeight);
  image(canvas, "Logo", "UI/Logo", 0, 565, 400, 400);
  label(canvas, "Title", 0, 220, 1000, 160, "Pawnrise", 140, colour::gold, true);
  label(canvas, "Tagline", 0, 110, 900, 70, "Roll. Race. Rise.", 48, colour::soft);
  build_dice(canvas, splash);
  build_loading_bar(canvas, splash);
  build_agreement(canvas, splash);
  build_welcome(canvas, splash);
  decorate_splash(canvas);
  // The analytics and messaging service starts from the first screen of every run.
  canvas.add<frontend::FireBaseInitializationProcess>();
}

const ScreenRegistrar splash_registrar("Splash", build_splash);

}  // namespace
}  // namespace pawnrise::screens
