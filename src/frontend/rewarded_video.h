#pragma once

// Rewarded videos from the player's side: any button can ask for one, and every video watched
// to its end pays the same coins, whichever button asked and whichever screen is up when it ends.

#include "platform/behaviour.h"

namespace pawnrise::frontend {

// Put on a button: once its screen starts, a click also asks the ad layer for a rewarded video.
class Rewarded_Link : public Controller<Rewarded_Link> {
 public:
  static constexpr const char* kClassName = "Rewarded_Link";
  static void describe(Describer<Rewarded_Link>& d);

  void on_start() override;

 private:
  bool linked_ = false;
};

// The reward handler the ad layer reports to. It lives on a root of its own that outlasts every
// screen, so a video that ends after the screen that asked for it has gone still pays.
class RewardedCoins : public Controller<RewardedCoins> {
 public:
  static constexpr const char* kClassName = "RewardedCoins";
  static void describe(Describer<RewardedCoins>& d);

  // The player watched to the end: the coins, the event, the toast, and the next video.
  void rewarded_successful_coin();
  // The video closed, watched or not: the next one loads.
  void reward_Closed();

  void on_start() override;
};

}  // namespace pawnrise::frontend
