// The screen "SpinWheel": the player's card and balance at the top, the prize wheel with its
// pointer in the middle, the spin button below it and the coin burst over the wheel when a spin
// pays out. The bottom strip stays clear for the adaptive banner the screen asks for.
//
// Pictures this screen names (registered in the resource catalogue, painted by the desktop):
//   Backgrounds/1                        the background
//   Wheel/Wheel  Wheel/Rim  Wheel/Pointer   the turning wheel, its still rim and its pointer
//   Coins/Coin                           the coin marks and the burst
//   Avatars/0 .. Avatars/23              the avatar set
//   Panels/Card  Panels/Bar  Panels/Header  Buttons/Green  Buttons/Red  Buttons/Violet
//   Icons/Close  Icons/Exit
// Sounds: coinsound.

#include <cmath>
#include <iterator>
#include <string>

#include "frontend/spin_wheel.h"
#include "game/coin_text.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/particles.h"
#include "platform/prize_wheel.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "screens/menu_kit.h"

namespace pawnrise::screens {
namespace {

using frontend::Demo;
using frontend::SpinwheelMycode;
using namespace kit;

// The pieces in their order around the wheel, clockwise from the top, with their chances in
// percent. The README states the same odds for players.
const PrizeWheel::Piece kPieces[] = {
    {"100", 100, 25}, {"1000", 1000, 8}, {"250", 250, 20}, {"0", 0, 10},
    {"500", 500, 18}, {"5000", 5000, 2}, {"750", 750, 12}, {"2500", 2500, 5},
};

// The wheel's picture paints eight slices.
static_assert(std::size(kPieces) == 8);

constexpr float kWheelSize = 860;

// The spin button looks shut while it is: grey, and the hint says when the next spin comes.
class SpinButtonLook : public Behaviour {
 public:
  ObjRef hint;
  void update() override {
    const Button* b = object().get<Button>();
    Image* face = object().get<Image>();
    if (!b || !face) return;
    const bool spinning =
        app().find_behaviour<PrizeWheel>() && app().find_behaviour<PrizeWheel>()->spinning();
    face->sprite = Image(b->interactable || spinning ? "Buttons/Green" : "Buttons/Grey").sprite;
    if (Text* t = hint ? hint->get<Text>() : nullptr)
      t->text =
          b->interactable || spinning ? "One free spin every day" : "Your next spin is tomorrow";
  }
};
constexpr float kWheelY = -60;

void register_spin_wheel_resources(Resources& r) {
  register_kit_pictures(r);
  r.add_picture("Backgrounds/1", 1080, 1920);
  r.add_picture("Wheel/Wheel", 1024, 1024);
  r.add_picture("Wheel/Rim", 1024, 1024);
  r.add_picture("Wheel/Pointer", 200, 200);
  r.add_picture("Coins/Coin", 96, 96);
  for (const std::string& p : game::avatar_set()) r.add_picture(p, 128, 128);
  for (const char* i : {"Icons/Exit"}) r.add_picture(i, 96, 96);
  r.add_sound("coinsound");
}

GameObject& round_button(GameObject& parent, const char* name, float x, float y, const char* face,
                         const char* icon, Demo& demo, const char* op) {
  return button(parent, name, x, y, 110, 110, face, "", {{&demo, op}}, icon);
}

void build_wheel_card(GameObject& canvas, Demo& demo) {
  GameObject& card = image(canvas, "PlayerCard", "Panels/Card", 0, 640, 940, 220);
  demo.ProfileImage = *framed_picture(card, "PictureRing", -335, 0, 180, game::avatar_picture(0),
                                      true, "ProfileImage")
                           .child(0);
  demo.UserName =
      one_line(label(card, "UserName", 30, 40, 480, 80, "", 54, colour::ink, true, TextAlign::Left))
          .object();
  image(card, "Coin", "Coins/Coin", -180, -42, 64, 64);
  demo.textCoins =
      label(card, "textCoins", 70, -42, 420, 70, "0", 48, colour::ink, true, TextAlign::Left)
          .object();
  demo.textCoins->add<game::CoinText>();
}

// The wheel and its slices' labels, which turn with it: each label sits on its slice's middle,
// upright when its slice is under the pointer.
void build_wheel(GameObject& canvas, Demo& demo) {
  GameObject& holder = node(canvas, "WheelHolder", 0, kWheelY, kWheelSize, kWheelSize);
  GameObject& wheel = image(holder, "Wheel", "Wheel/Wheel", 0, 0, kWheelSize, kWheelSize);
  // The slices and their prizes turn smooth-edged, as a painted wheel does.
  wheel.set_tag("SmoothTurn");
  PrizeWheel& w = wheel.add<PrizeWheel>();
  for (const PrizeWheel::Piece& p : kPieces) w.pieces.push_back(p);
  const float r = kWheelSize / 2;
  for (int i = 0; i < static_cast<int>(w.pieces.size()); ++i) {
    const float deg = w.slice_centre(i);
    GameObject& slot = node(wheel, "Piece_" + std::to_string(i), 0, 0);
    slot.transform().rotation = -deg;
    Text& t = label(slot, "Label", 0, r * 0.66f, 220, 90,
                    w.pieces[static_cast<std::size_t>(i)].label, 62, colour::white, true);
    t.wrap = false;
    image(slot, "Coin", "Coins/Coin", 0, r * 0.46f, 70, 70);
  }
  // The rim, its lights and the hub stand still over the turning slices, as a prize wheel's
  // frame does: drawn upright, their round edges stay smooth at every size and every turn.
  image(holder, "Rim", "Wheel/Rim", 0, 0, kWheelSize, kWheelSize);
  image(holder, "Pointer", "Wheel/Pointer", 0, r + 10, 150, 150);
  demo.Wheel = wheel;

  GameObject& burst = node(holder, "CoinsParticleSystem", 0, 0);
  burst.add<ParticleSystem>("Coins/Coin", 28);
  demo.CoinsParticleSystem = burst;
}

void build_spin_wheel(App& app) {
  register_spin_wheel_resources(app.resources());
  if (!app.find_any("Coin_SoundManager"))
    app.create_root("Coin_SoundManager").add<AudioSource>("coinsound", 1.0f, false);

  GameObject& canvas = app.create_root("Canvas");
  canvas.transform().width = kCanvasWidth;
  canvas.transform().height = kCanvasHeight;
  Demo& demo = canvas.add<Demo>();
  SpinwheelMycode& gate = canvas.add<SpinwheelMycode>();
  demo.AllAvatarPictures = game::avatar_set();

  image(canvas, "Background", "Backgrounds/1", 0, 0, kCanvasWidth, kCanvasHeight);
  round_button(canvas, "QuitBtn", -455, 860, "Buttons/Red", "Icons/Exit", demo, "GameQuit");
  GameObject& cross = round_button(canvas, "CrossBtn", 455, 860, "Buttons/Red", "Icons/Close", demo,
                                   "SpinWheel_CrosBtn");
  cross.set_tag("BackButton");
  demo.CrossBtn = cross;
  GameObject& ribbon = image(canvas, "Title", "Panels/Header", 0, 860, 600, 130);
  label(ribbon, "Text", 0, 6, 580, 120, "Daily Spin", 62, colour::white, true);

  build_wheel_card(canvas, demo);
  build_wheel(canvas, demo);

  // The wheel's own start comes first on the tap; the controller adds its handler when the
  // screen starts.
  GameObject& spin = button(canvas, "uiSpinButton", 0, -590, 560, 160, "Buttons/Green", "SPIN",
                            {{demo.Wheel->get<PrizeWheel>(), "Spin"}});
  demo.uiSpinButton = spin;
  GameObject& caption = *spin.find_child("Caption");
  caption.set_name("uiSpinButtonText");
  demo.uiSpinButtonText = caption;
  gate.spinwheelbutton = spin;
  spin.add<SpinButtonLook>().hint =
      label(canvas, "Hint", 0, -705, 900, 60, "One free spin every day", 36, colour::soft).object();
  // Toasts stand under the hint.
  node(canvas, "ToastPlace", 0, -830).set_tag("ToastPlace");
}

const ScreenRegistrar spin_wheel_registrar("SpinWheel", build_spin_wheel);

}  // namespace
}  // namespace pawnrise::screens
