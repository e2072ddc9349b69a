/*
 * Runs the daily prize wheel from the gate on its button to the credited coins. SpinwheelMycode
 * compares the day name stored under dayis with today's and enables or disables the button. In
 * Demo an accepted tap stores today's name and sets awaiting_stop_; the wheel's stop callback
 * clears that flag and starts the pay-out sequence. The close button is off from the tap until
 * that sequence ends.
 */
#include "frontend/spin_wheel.h"

#include <optional>

#include "frontend/sound_settings.h"
#include "game/keys.h"
#include "game/profile.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/particles.h"
#include "platform/prefs.h"
#include "platform/prize_wheel.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

// An unset reference, or an object without a Text, is passed over silently, so callers need no
// checks of their own.
void set_wheel_caption(const ObjRef& o, const std::string& text) {
  if (o)
    if (Text* t = o->get<Text>()) t->text = text;
}

void set_interactable(const ObjRef& o, bool on) {
  if (o)
    if (Button* b = o->get<Button>()) b->interactable = on;
}

}  // namespace

std::string today_name(App& app) {
  return weekday_name(app.device().now().weekday);
}

// --- Demo

void Demo::describe(Describer<Demo>& d) {
  d.field("textCoins", &Demo::textCoins)
      .field("CoinsParticleSystem", &Demo::CoinsParticleSystem)
      .field("CoinAudioSource", &Demo::CoinAudioSource)
      .field("CoinClip", &Demo::CoinClip)
      .field("ProfileImage", &Demo::ProfileImage)
      .field("AllAvatarPictures", &Demo::AllAvatarPictures)
      .field("UserName", &Demo::UserName)
      .field("uiSpinButton", &Demo::uiSpinButton)
      .field("uiSpinButtonText", &Demo::uiSpinButtonText)
      .field("Wheel", &Demo::Wheel)
      .field("CrossBtn", &Demo::CrossBtn);
  d.op("SpinWheel_CrosBtn", &Demo::SpinWheel_CrosBtn).op("GameQuit", &Demo::GameQuit);
}

PrizeWheel* Demo::wheel() const {
  return Wheel ? Wheel->get<PrizeWheel>() : nullptr;
}

// The player's picture by the one rule every screen uses.
void Demo::on_shown() {
  Image* img = ProfileImage ? ProfileImage->get<Image>() : nullptr;
  if (!img) return;
  // With no picture the image stays as it is; a picture without a sprite sets an empty Sprite.
  if (std::optional<game::PlayerPicture> pic = game::player_picture(app(), AllAvatarPictures))
    img->sprite = pic->sprite.value_or(Sprite{});
}

void Demo::on_start() {
  App& a = app();
  set_wheel_caption(UserName, game::user_name(a));
  if (CoinsParticleSystem)
    if (auto* burst = CoinsParticleSystem->get<ParticleSystem>()) burst->Stop();
  // Replaces the reference set through describe only when the object is found.
  if (GameObject* coin = a.find_any("Coin_SoundManager")) CoinAudioSource = *coin;
  game::ensure_balance(a);
  show_balance();
  if (uiSpinButton)
    if (Button* b = uiSpinButton->get<Button>())
      b->on_click.push_back([this] { on_spin_tapped(); });
  if (PrizeWheel* w = wheel())
    w->on_stopped.push_back([this](int piece) { on_wheel_stopped(piece); });
  ads::adaptive(a, ads::kBottom);
}

void Demo::show_balance() {
  set_wheel_caption(textCoins, game::coins_text(game::balance(app())));
}

// The wheel's own start is bound to the same tap, ahead of this.
void Demo::on_spin_tapped() {
  PrizeWheel* w = wheel();
  // The wheel's own handler has already run, so spinning() tells whether this tap really started
  // it; a tap that did not leaves the buttons and the day's spin untouched.
  if (awaiting_stop_ || !w || !w->spinning()) return;
  awaiting_stop_ = true;
  set_interactable(CrossBtn, false);
  // A second tap while the wheel turns would otherwise start a second pay-out.
  set_interactable(uiSpinButton, false);
  set_wheel_caption(uiSpinButtonText, "Spinning");
  // The day's spin is used up as the wheel starts, so leaving now forfeits it.
  app().prefs().set_text(keys::dayis, today_name(app()));
}

void Demo::on_wheel_stopped(int piece) {
  // A stop with no accepted tap pays nothing, and clearing the flag lets each tap pay at most
  // once.
  if (!awaiting_stop_) return;
  awaiting_stop_ = false;
  const PrizeWheel* w = wheel();
  // An index outside the wheel's pieces pays 0 instead of skipping pay_out, which is what enables
  // CrossBtn again: with 8 pieces, -1 and 8 both give 0.
  const int amount =
      w && piece >= 0 && piece < static_cast<int>(w->pieces.size()) ? w->pieces[piece].amount : 0;
  start_sequence(pay_out(amount));
}

Task Demo::pay_out(int amount) {
  App& a = app();
  if (AudioSource* s = CoinAudioSource ? CoinAudioSource->get<AudioSource>() : nullptr)
    s->play_one_shot(CoinClip, saved_volume(a, keys::SoundSavedValue));
  // Credited as the wheel stops, before the burst: the piece the player sees is theirs even if
  // they leave while the coins fly.
  game::credit(a, static_cast<float>(amount));
  show_balance();
  auto* burst = CoinsParticleSystem ? CoinsParticleSystem->get<ParticleSystem>() : nullptr;
  if (burst) burst->Play();
  // Suspends only this sequence, for 0.5 seconds of game time; the final caption and the close
  // button wait for it.
  co_await wait_game(kCoinBurstSeconds);
  if (burst) burst->Stop();
  set_interactable(uiSpinButton, false);
  set_wheel_caption(uiSpinButtonText, "Spin Completed");
  set_interactable(CrossBtn, true);
}

void Demo::SpinWheel_CrosBtn() {
  app().load_screen("MainMenu");
  ads::destroy_all_banners(app());
}

void Demo::GameQuit() {
  app().device().quit();
}

// --- SpinwheelMycode

void SpinwheelMycode::describe(Describer<SpinwheelMycode>& d) {
  d.field("spinwheelbutton", &SpinwheelMycode::spinwheelbutton);
}

// The gate is judged once, at start: with Monday's name stored, a start on Monday disables the
// button and one on Tuesday enables it.
void SpinwheelMycode::on_start() {
  App& a = app();
  PrefStore& p = a.prefs();
  if (!p.has(keys::dayis)) {
    set_interactable(spinwheelbutton, true);
    p.set_text(keys::dayis, "");
  } else if (p.get_text(keys::dayis) != today_name(a)) {
    set_interactable(spinwheelbutton, true);
  } else {
    set_interactable(spinwheelbutton, false);
    a.device().toast("You Can Spin one Time Daily!");
  }
}

}  // namespace pawnrise::frontend
