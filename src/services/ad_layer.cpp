/*
 * Forwards each advertising request to the AdsManager2022 behaviour, which is looked up afresh on
 * every call, so no pointer to it is held between calls. Commands go through with_layer, while the
 * two queries do their own lookup because they must return an answer, false when there is no
 * layer. The alternation flags are static members of AdsManager2022, shared by all callers.
 */
#include "services/ad_layer.h"

#include "platform/app.h"
#include "services/ads_manager.h"

namespace pawnrise::ads {
namespace {

// Runs `f` before returning, so the lambdas below may capture their caller's parameters by
// reference.
template <class F>
void with_layer(App& app, F&& f) {
  if (AdsManager2022* layer = app.find_behaviour<AdsManager2022>()) f(*layer);
}

}  // namespace

void interstitial_splash(App& app) {
  with_layer(app, [](AdsManager2022& l) { l.Call_Interstitial_Splash_All(); });
}
void interstitial_buttons(App& app, bool forced) {
  // The flag is the layer's alternation: set, the request shows an advertisement.
  if (forced) AdsManager2022::interstitial_button = true;
  // The flag has to be set before this call for the forced request to see it.
  with_layer(app, [](AdsManager2022& l) { l.Call_Interstitial_Buttons_All(); });
}
void interstitial_dialogues(App& app) {
  with_layer(app, [](AdsManager2022& l) { l.Call_Interstitial_Dialogues_All(); });
}
// The static flag can be read without a layer, so the lookup comes first to give false there.
bool interstitial_gameplay(App& app) {
  return app.find_behaviour<AdsManager2022>() && AdsManager2022::interstitial_Gameplay;
}

void banner(App& app, const std::string& position) {
  with_layer(app, [&](AdsManager2022& l) { l.Call_Banner_All(position); });
}
void adaptive(App& app, const std::string& position) {
  with_layer(app, [&](AdsManager2022& l) { l.Call_Adaptive_All(position); });
}
void destroy_all_banners(App& app) {
  with_layer(app, [](AdsManager2022& l) { l.Destroy_All_Banners(); });
}
void destroy_banner(App& app) {
  with_layer(app, [](AdsManager2022& l) { l.Destroy_Banners_All(); });
}
void destroy_adaptive(App& app) {
  with_layer(app, [](AdsManager2022& l) { l.Destroy_Adaptive_All(); });
}

void show_rewarded(App& app) {
  with_layer(app, [](AdsManager2022& l) { l.ShowRewardedAd(); });
}
void request_rewarded(App& app) {
  with_layer(app, [](AdsManager2022& l) { l.request_rewarded(); });
}
void on_rewarded(App& app, GameObject& owner, std::function<void()> earned,
                 std::function<void()> closed) {
  with_layer(app, [&](AdsManager2022& l) {
    // Both callbacks are moved into the listener, leaving the parameters spent.
    l.set_reward_listener(owner, {std::move(earned), std::move(closed)});
  });
}

void destroy_rectangle(App& app) {
  with_layer(app, [](AdsManager2022& l) { l.Destroy_Rectangle_All(); });
}

bool full_screen_showing(App& app) {
  const AdsManager2022* l = app.find_behaviour<AdsManager2022>();
  return l && (l->interstitial_showing() || l->rewarded_showing());
}
void back_key_on_ad(App& app) {
  with_layer(app, [](AdsManager2022& l) {
    // With only a rewarded video up, the first test fails and the key does nothing.
    if (l.interstitial_showing() && l.interstitial_close_shown()) l.CloseInterstitial();
  });
}

}  // namespace pawnrise::ads
