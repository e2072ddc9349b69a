/*
 * Plays the part of an advertising network inside the game: a request marks an ad as loaded at
 * once, and showing one sets state and writes analytics events and journal records. Interstitials
 * and the rewarded video share one overlay clock and shut each other out, while three banner slots
 * are independent of them. A shown full-screen ad runs as a real-time sequence that ends in a
 * finish method, and closing it early stops that sequence and goes to the same finish method.
 * Finishing an interstitial reloads its unit; finishing a rewarded video reports to the one
 * registered listener.
 */
#include "services/ads_manager.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/analytics.h"
#include "platform/app.h"

namespace pawnrise {
namespace {

// The layer exists in every App, on every screen, before the first screen is built.
const StartupRegistrar host([](App& app) {
  app.create_root("AdsManager2022").add<AdsManager2022>();
});

std::string concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

}  // namespace

// The two `shared` rows take the address of a class-wide flag, the `field` rows a pointer to a
// member of the one layer object.
void AdsManager2022::describe(Describer<AdsManager2022>& d) {
  d.shared("interstitial_button", &interstitial_button);
  d.shared("interstitial_Gameplay", &interstitial_Gameplay);
  d.field("banner_position", &AdsManager2022::banner_);
  d.field("rectangle_position", &AdsManager2022::rectangle_);
  d.field("adaptive_position", &AdsManager2022::adaptive_);
  d.field("interstitial_showing", &AdsManager2022::interstitial_showing_);
  d.field("interstitial_placement", &AdsManager2022::interstitial_placement_);
  d.field("interstitial_close_shown", &AdsManager2022::close_shown_);
  d.field("rewarded_showing", &AdsManager2022::rewarded_showing_);
  d.field("rewarded_loaded", &AdsManager2022::rewarded_loaded_);
  d.op("Call_Interstitial_Splash_All", &AdsManager2022::Call_Interstitial_Splash_All);
  d.op("Call_Interstitial_Buttons_All", &AdsManager2022::Call_Interstitial_Buttons_All);
  d.op("Call_Interstitial_Dialogues_All", &AdsManager2022::Call_Interstitial_Dialogues_All);
  d.op("Call_Banner_All", &AdsManager2022::Call_Banner_All);
  d.op("Call_Rectangle_All", &AdsManager2022::Call_Rectangle_All);
  d.op("Call_Adaptive_All", &AdsManager2022::Call_Adaptive_All);
  d.op("Destroy_All_Banners", &AdsManager2022::Destroy_All_Banners);
  d.op("Destroy_Banners_All", &AdsManager2022::Destroy_Banners_All);
  d.op("Destroy_Rectangle_All", &AdsManager2022::Destroy_Rectangle_All);
  d.op("Destroy_Adaptive_All", &AdsManager2022::Destroy_Adaptive_All);
  d.op("ShowRewardedAd", &AdsManager2022::ShowRewardedAd);
  d.op("CloseInterstitial", &AdsManager2022::CloseInterstitial);
  d.op("CloseRewarded", &AdsManager2022::CloseRewarded);
}

// Null when no App is current, so callers must check the result.
AdsManager2022* AdsManager2022::instance() {
  App* app = App::current();
  return app ? app->find_behaviour<AdsManager2022>() : nullptr;
}

// Each name goes into event names as it is, and show_interstitial lowers its first letter by
// arithmetic, so a new name must start with a capital A to Z.
const char* AdsManager2022::placement_name(Placement p) {
  switch (p) {
    case Placement::Splash:
      return "Splash";
    case Placement::Buttons:
      return "Buttons";
    case Placement::Dialogues:
      return "Dialogues";
  }
  return "";
}

void AdsManager2022::on_created() {
  // The flags are class-wide, like the game's; a new App is a new run of the game.
  interstitial_button = false;
  interstitial_Gameplay = false;
  for (Placement p : {Placement::Splash, Placement::Buttons, Placement::Dialogues})
    for (int unit = 1; unit <= kInterstitialUnits; ++unit) request_interstitial(p, unit);
  request_rewarded();
}

// One start time serves both kinds of full-screen ad because they are never up together.
double AdsManager2022::overlay_seconds() const {
  return interstitial_showing_ || rewarded_showing_ ? app().time().real - overlay_since_ : 0;
}

// --- interstitials

void AdsManager2022::request_interstitial(Placement p, int unit) {
  app().analytics().log_event(
      concat({"A_Request_Interstitial_", placement_name(p), "_", std::to_string(unit)}));
  // Units count from 1 in events and in shown_unit_, but from 0 in the array: unit 1 is slot 0.
  loaded_[static_cast<int>(p)][unit - 1] = true;
}

void AdsManager2022::show_interstitial(Placement p) {
  // A phone shows one full-screen ad at a time; a request meanwhile is dropped.
  if (interstitial_showing_ || rewarded_showing_) return;
  bool* units = loaded_[static_cast<int>(p)];
  // The lowest loaded unit wins: with slot 0 spent and slot 1 loaded, `unit` stops at 1 and
  // shown_unit_ becomes 2. With none loaded the request ends before anything is logged.
  int unit = 0;
  while (unit < kInterstitialUnits && !units[unit]) ++unit;
  if (unit == kInterstitialUnits) return;
  units[unit] = false;
  shown_unit_ = unit + 1;

  app().analytics().log_event(concat({"A_Call_Interstitial_", placement_name(p)}));
  std::string lower = placement_name(p);
  // Shifts a capital to its small letter, so "Splash" becomes "splash".
  lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  app().journal().record("ads", "ad interstitial " + lower, "interstitial");
  interstitial_showing_ = true;
  interstitial_placement_ = lower;
  shown_placement_ = p;
  close_shown_ = false;
  overlay_since_ = app().time().real;
  interstitial_seq_ = start_sequence(interstitial_sequence());
}

Task AdsManager2022::interstitial_sequence() {
  // Real time: the ad covers the game whether or not game time runs.
  co_await wait_real(kCloseButtonAfter);
  close_shown_ = true;
  // The first wait is taken off, so both together last kInterstitialLasts from the start.
  co_await wait_real(kInterstitialLasts - kCloseButtonAfter);
  // The sequence is ending by itself; clearing its id first leaves no finished sequence for
  // CloseInterstitial to stop.
  interstitial_seq_ = 0;
  finish_interstitial();
}

void AdsManager2022::finish_interstitial() {
  if (!interstitial_showing_) return;
  interstitial_showing_ = false;
  close_shown_ = false;
  interstitial_placement_.clear();
  // The shown ad is used up; its unit loads the next one.
  request_interstitial(shown_placement_, shown_unit_);
}

void AdsManager2022::CloseInterstitial() {
  if (!interstitial_showing_) return;
  // A sequence left running would wake later and could end the next interstitial too early.
  if (interstitial_seq_) stop_sequence(std::exchange(interstitial_seq_, 0));
  finish_interstitial();
}

// From false, the first request only sets the flag and the second clears it and shows. The flag is
// cleared even if show_interstitial then drops the request, so that turn is spent.
void AdsManager2022::alternate(bool& flag, Placement p) {
  if (flag) {
    flag = false;
    show_interstitial(p);
  } else {
    flag = true;
  }
}

void AdsManager2022::Call_Interstitial_Splash_All() {
  show_interstitial(Placement::Splash);
}
void AdsManager2022::Call_Interstitial_Buttons_All() {
  alternate(interstitial_button, Placement::Buttons);
}
void AdsManager2022::Call_Interstitial_Dialogues_All() {
  alternate(interstitial_Gameplay, Placement::Dialogues);
}

// --- banners

void AdsManager2022::put_banner(std::string& slot, const char* kind, const char* event,
                                const char* key, const std::string& position) {
  // Only the exact text "TOP" gives the top; anything else, "top" included, lands at the bottom. A
  // banner already in the slot is replaced without a removal record.
  slot = position == "TOP" ? "TOP" : "BOTTOM";
  app().analytics().log_event(event);
  app().journal().record("ads", concat({"ad banner ", kind, " ", slot}), key);
}

void AdsManager2022::remove_banner(std::string& slot, const char* kind) {
  // An empty slot means no banner of this kind is up, so destroying twice records one removal.
  if (slot.empty()) return;
  slot.clear();
  app().journal().record("ads", concat({"ad remove ", kind}), "remove");
}

void AdsManager2022::Call_Banner_All(const std::string& position) {
  put_banner(banner_, "standard", "A_Call_Banner", "banner", position);
}
void AdsManager2022::Call_Rectangle_All(const std::string& position) {
  put_banner(rectangle_, "rectangle", "A_Call_Rectangle", "rectangle", position);
}
void AdsManager2022::Call_Adaptive_All(const std::string& position) {
  put_banner(adaptive_, "adaptive", "A_Call_Adaptive", "adaptive", position);
}

void AdsManager2022::Destroy_All_Banners() {
  Destroy_Banners_All();
  Destroy_Rectangle_All();
  Destroy_Adaptive_All();
}
void AdsManager2022::Destroy_Banners_All() {
  remove_banner(banner_, "standard");
}
void AdsManager2022::Destroy_Rectangle_All() {
  remove_banner(rectangle_, "rectangle");
}
void AdsManager2022::Destroy_Adaptive_All() {
  remove_banner(adaptive_, "adaptive");
}

// --- rewarded videos

void AdsManager2022::request_rewarded() {
  app().analytics().log_event("A_Request_And_LoadRewarded_Ad");
  rewarded_loaded_ = true;
}

void AdsManager2022::set_reward_listener(GameObject& owner, RewardListener listener) {
  // The handle, not the reference, is kept, so finish_rewarded can tell when the owner is gone. A
  // second registration replaces the first.
  listener_owner_ = owner.handle();
  listener_ = std::move(listener);
}

void AdsManager2022::ShowRewardedAd() {
  if (!rewarded_loaded_ || rewarded_showing_ || interstitial_showing_) return;
  // The video is spent as it starts; the next is requested only after it ends.
  rewarded_loaded_ = false;
  rewarded_showing_ = true;
  overlay_since_ = app().time().real;
  app().analytics().log_event("A_Show_Rewarded_Ad");
  app().journal().record("ads", "ad rewarded", "rewarded");
  rewarded_seq_ = start_sequence(rewarded_sequence());
}

Task AdsManager2022::rewarded_sequence() {
  co_await wait_real(kRewardedLasts);
  rewarded_seq_ = 0;
  // Playing to the end is the one path that earns the reward.
  finish_rewarded(true);
}

void AdsManager2022::CloseRewarded() {
  if (!rewarded_close_shown()) return;
  // Without this stop the sequence would run on and report a reward for a video closed early.
  if (rewarded_seq_) stop_sequence(std::exchange(rewarded_seq_, 0));
  finish_rewarded(false);
}

void AdsManager2022::finish_rewarded(bool earned) {
  // Cleared before any handler runs, since ShowRewardedAd refuses while it is set.
  rewarded_showing_ = false;
  // A handler may load a screen that destroys the listener's object: each report checks that
  // its owner is still there, and the handlers are copied out first.
  auto live = [this] { return listener_owner_ && !listener_owner_->pending_destroy(); };
  if (earned) {
    app().journal().record("ads", "ad reward earned", "earned");
    if (live() && listener_.rewarded_successful_coin) {
      auto report = listener_.rewarded_successful_coin;
      report();
    }
  }
  app().journal().record("ads", "ad reward closed", "closed");
  // Checked again because the earned handler may have destroyed the owner.
  if (live() && listener_.reward_Closed) {
    auto report = listener_.reward_Closed;
    report();
  } else {
    // A live closed handler is left to ask for the next video itself. With none, the request is
    // made here, or rewarded_loaded_ would stay false and ShowRewardedAd would keep returning
    // early.
    request_rewarded();
  }
}

}  // namespace pawnrise
