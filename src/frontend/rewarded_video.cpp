#include "frontend/rewarded_video.h"

#include "game/profile.h"
#include "game/wallet.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

const StartupRegistrar host([](App& app) {
  app.create_root("RewardedCoins").add<RewardedCoins>();
});

}  // namespace

void Rewarded_Link::describe(Describer<Rewarded_Link>&) {}

void Rewarded_Link::on_start() {
  // A screen that starts twice (shown again) must not ask for two videos per click.
  if (linked_) return;
  if (Button* b = object().get<Button>()) {
    b->on_click.push_back([&a = app()] { ads::show_rewarded(a); });
    linked_ = true;
  }
}

void RewardedCoins::describe(Describer<RewardedCoins>& d) {
  d.op("rewarded_successful_coin", &RewardedCoins::rewarded_successful_coin)
      .op("reward_Closed", &RewardedCoins::reward_Closed);
}

// Every root's behaviours start before the first frame, once the ad layer exists whatever order
// the start-up builders ran in.
void RewardedCoins::on_start() {
  ads::on_rewarded(
      app(), object(), [this] { rewarded_successful_coin(); }, [this] { reward_Closed(); });
}

void RewardedCoins::rewarded_successful_coin() {
  App& a = app();
  game::credit(a, game::kRewardedVideo);
  a.analytics().log_event("A_rewarded_successful_coin_" + game::coins_text(game::kRewardedVideo));
  a.device().toast(game::reward_added_text(game::kRewardedVideo));
  ads::request_rewarded(app());
}

void RewardedCoins::reward_Closed() {
  ads::request_rewarded(app());
}

}  // namespace pawnrise::frontend
