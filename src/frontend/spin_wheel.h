#pragma once

// The screen "SpinWheel": the player's card and balance, a prize wheel that may be spun once a
// day, and the pay-out of the piece it stops on.

#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace pawnrise {
class PrizeWheel;
}

namespace pawnrise::frontend {

// Game time the coin burst plays for when a spin pays out.
inline constexpr double kCoinBurstSeconds = 0.5;

class Demo : public Controller<Demo> {
 public:
  static constexpr const char* kClassName = "Demo";
  static void describe(Describer<Demo>& d);

  ObjRef textCoins;
  ObjRef CoinsParticleSystem;
  ObjRef CoinAudioSource;  // the object named "Coin_SoundManager", found when the screen starts
  std::string CoinClip = "coinsound";
  ObjRef ProfileImage;
  std::vector<std::string> AllAvatarPictures;
  ObjRef UserName;
  ObjRef uiSpinButton, uiSpinButtonText;
  ObjRef Wheel;
  ObjRef CrossBtn;

  void SpinWheel_CrosBtn();
  void GameQuit();

  void on_shown() override;
  void on_start() override;

 private:
  PrizeWheel* wheel() const;
  void on_spin_tapped();
  void on_wheel_stopped(int piece);
  Task pay_out(int amount);
  void show_balance();

  bool awaiting_stop_ = false;
};

// The once-a-day gate: the spin button is offered unless the wheel was last spun on a day of
// the same name as today, by the device's local clock.
class SpinwheelMycode : public Controller<SpinwheelMycode> {
 public:
  static constexpr const char* kClassName = "SpinwheelMycode";
  static void describe(Describer<SpinwheelMycode>& d);

  ObjRef spinwheelbutton;

  void on_start() override;
};

// Today's English day name by the device's clock: the value the gate keeps under "dayis".
std::string today_name(App& app);

}  // namespace pawnrise::frontend
