#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/behaviour.h"
#include "platform/device.h"
#include "platform/game_object.h"

namespace pawnrise {

// The ad layer's stand-in. One instance per App lives on the root "AdsManager2022", created at
// start-up and kept across screens; the game reaches it by its operation names. No advertising
// network stands behind it: every ad "loads" as soon as it is asked for, and what it would show
// is kept as state for the desktop to draw and for scripts to read.
//
// For the `ads` log it records one line per thing a player would see, with its key for `count`:
//   ad interstitial splash|buttons|dialogues    key "interstitial"
//   ad banner standard|rectangle|adaptive TOP|BOTTOM   key "banner" | "rectangle" | "adaptive"
//   ad remove standard|rectangle|adaptive       key "remove" (only a banner that was up)
//   ad rewarded                                 key "rewarded"
//   ad reward earned / ad reward closed         keys "earned" / "closed"
class AdsManager2022 : public Controller<AdsManager2022> {
 public:
  static constexpr const char* kClassName = "AdsManager2022";
  static void describe(Describer<AdsManager2022>& d);

  // The layer of the current App, or null when there is no App.
  static AdsManager2022* instance();

  // The one-bit alternations of the "buttons" and "dialogues" placements: a call with the flag
  // set shows an interstitial and clears it, a call with it clear only sets it. A caller that
  // must show one sets the flag just before calling. Cleared when an App starts.
  static inline ClassWide<bool> interstitial_button{false};
  static inline ClassWide<bool> interstitial_Gameplay{false};

  // Seconds of real time: the close button of an interstitial appears, the interstitial closes
  // by itself, a rewarded video ends with its reward.
  static constexpr double kCloseButtonAfter = 1.0;
  static constexpr double kInterstitialLasts = 3.0;
  static constexpr double kRewardedLasts = 5.0;
  // Ad units per interstitial placement, tried in this order (highest price floor first).
  static constexpr int kInterstitialUnits = 3;

  // --- operations the game calls
  void Call_Interstitial_Splash_All();  // shows a loaded splash interstitial at once
  void Call_Interstitial_Buttons_All();
  void Call_Interstitial_Dialogues_All();
  // position "TOP" or "BOTTOM" (anything else is taken as "BOTTOM"); each replaces its own kind.
  void Call_Banner_All(const std::string& position);
  void Call_Rectangle_All(const std::string& position);
  void Call_Adaptive_All(const std::string& position);
  void Destroy_All_Banners();  // every kind
  void Destroy_Banners_All();  // the standard banner only
  void Destroy_Rectangle_All();
  void Destroy_Adaptive_All();
  // Shows the loaded rewarded video; does nothing when none is loaded or an ad is showing.
  void ShowRewardedAd();
  // The rewarded video's close button: before its end the player gives up the reward.
  void CloseRewarded();
  // The interstitial's close button (the desktop draws it and sends the click here).
  void CloseInterstitial();

  // --- rewarded videos
  // Who hears how a rewarded video ended: the reward earned (only for a video watched to its
  // end), then the video closed. There is one listener, the last one set, so a reward is never
  // credited twice; it is forgotten once its owner object is destroyed. Both reports arrive on
  // the main thread, from a frame. The listener asks for the next video; with none, the layer
  // asks itself, so a video is always loading.
  struct RewardListener {
    std::function<void()> rewarded_successful_coin;
    std::function<void()> reward_Closed;
  };
  void set_reward_listener(GameObject& owner, RewardListener listener);
  // Asks for the next rewarded video. The layer does so itself at start; asking while one is
  // loaded only loads a fresh one.
  void request_rewarded();
  bool rewarded_loaded() const { return rewarded_loaded_; }

  // --- what the desktop draws. A banner's position is "TOP", "BOTTOM", or empty when it is down.
  const std::string& banner_position() const { return banner_; }
  const std::string& rectangle_position() const { return rectangle_; }
  const std::string& adaptive_position() const { return adaptive_; }
  bool interstitial_showing() const { return interstitial_showing_; }
  const std::string& interstitial_placement() const { return interstitial_placement_; }
  bool interstitial_close_shown() const { return close_shown_; }
  bool rewarded_close_shown() const {
    return rewarded_showing_ && overlay_seconds() >= kCloseButtonAfter;
  }
  bool rewarded_showing() const { return rewarded_showing_; }
  // Real seconds the overlay showing now has been up (for a progress bar or a countdown).
  double overlay_seconds() const;

  void on_created() override;

 private:
  enum class Placement { Splash, Buttons, Dialogues };
  static const char* placement_name(Placement p);

  void request_interstitial(Placement p, int unit);
  void show_interstitial(Placement p);
  void alternate(bool& flag, Placement p);
  void finish_interstitial();
  void put_banner(std::string& slot, const char* kind, const char* event, const char* key,
                  const std::string& position);
  void remove_banner(std::string& slot, const char* kind);
  Task interstitial_sequence();
  Task rewarded_sequence();
  void finish_rewarded(bool earned);

  // loaded_[placement][unit]: that ad unit has an interstitial waiting.
  bool loaded_[3][kInterstitialUnits] = {};
  Placement shown_placement_ = Placement::Splash;
  int shown_unit_ = 0;
  std::string banner_, rectangle_, adaptive_;
  bool interstitial_showing_ = false;
  std::string interstitial_placement_;
  bool close_shown_ = false;
  std::uint64_t interstitial_seq_ = 0;
  bool rewarded_loaded_ = false;
  bool rewarded_showing_ = false;
  std::uint64_t rewarded_seq_ = 0;
  double overlay_since_ = 0;  // real time the overlay went up
  Handle listener_owner_;
  RewardListener listener_;
};

}  // namespace pawnrise
