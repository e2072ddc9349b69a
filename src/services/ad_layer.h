#pragma once

// The game's one way to the ad layer, for the match rules and the menus alike. The layer lives
// on an object that outlives screens; without it (a bare test scene) every call does nothing
// and no advertising shows.

#include <functional>
#include <string>

namespace pawnrise {
class App;
class GameObject;
}  // namespace pawnrise

namespace pawnrise::ads {

inline constexpr const char* kTop = "TOP";
inline constexpr const char* kBottom = "BOTTOM";

void interstitial_splash(App& app);
// The "buttons" and "dialogues" placements show on every second request; a forced request
// shows one now.
void interstitial_buttons(App& app, bool forced = false);
void interstitial_dialogues(App& app);
// The next "dialogues" request will show an advertisement.
bool interstitial_gameplay(App& app);

// Each kind replaces only its own kind; position "TOP" or "BOTTOM".
void banner(App& app, const std::string& position);
void adaptive(App& app, const std::string& position);
void destroy_all_banners(App& app);  // every kind
void destroy_banner(App& app);       // the standard banner only
void destroy_adaptive(App& app);
void destroy_rectangle(App& app);

// A full-screen advertisement (an interstitial or a rewarded video) is up: the Back key is its.
bool full_screen_showing(App& app);
// The Back key over a full-screen advertisement: an interstitial closes once its close button is
// up; a rewarded video plays on.
void back_key_on_ad(App& app);

// Rewarded videos: shows the loaded one (nothing when none is loaded or an advertisement is up)
// and asks for the next. One handler hears how each video ends, on the main thread: `earned`
// only for a video watched to its end, then `closed`; it is forgotten once `owner` is destroyed.
void show_rewarded(App& app);
void request_rewarded(App& app);
void on_rewarded(App& app, GameObject& owner, std::function<void()> earned,
                 std::function<void()> closed);

}  // namespace pawnrise::ads
