#pragma once

// The match screens' calls to the ad layer (`AdsManager2022`). The layer lives on an object that
// outlives screens and is reached by its operation names, so a run without it (tests, a build
// that leaves ads out) simply shows no advertising.

#include <string>

namespace pawnrise {
class App;
}

namespace pawnrise::rules::ads {

void destroy_all_banners(App& app);  // Destroy_All_Banners
void destroy_banner(App& app);       // Destroy_Banners_All: the standard banner only
void destroy_adaptive(App& app);     // Destroy_Adaptive_All
void banner(App& app, const std::string& position);    // Call_Banner_All
void adaptive(App& app, const std::string& position);  // Call_Adaptive_All
void interstitial_dialogues(App& app);                 // Call_Interstitial_Dialogues_All
// The layer's flag `interstitial_Gameplay`: the next "dialogues" request will show an ad.
bool interstitial_gameplay(App& app);

}  // namespace pawnrise::rules::ads
