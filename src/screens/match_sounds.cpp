#include "screens/match_sounds.h"

#include "game/keys.h"
#include "game/volume.h"
#include "platform/app.h"
#include "platform/audio.h"

namespace pawnrise::screens {

void MatchSounds::greet(GameObject& panel, const char* clip) {
  results_.push_back({panel.handle(), clip});
}

void MatchSounds::watch_pin(std::function<bool()> at_finish) {
  pins_.push_back({std::move(at_finish)});
}

void MatchSounds::play(const char* clip) {
  app().audio().play_over_pause(clip, game::saved_volume(app(), keys::SoundSavedValue));
}

void MatchSounds::update() {
  const bool sound = seen_;
  seen_ = true;
  for (Watched& p : pins_) {
    const bool home = p.at_finish();
    if (home && !p.home && sound) play(kPinHomeClip);
    p.home = home;
  }
  for (Result& r : results_) {
    const bool shown = r.panel && r.panel->active_in_hierarchy();
    if (shown && !r.shown && sound) play(r.clip);
    r.shown = shown;
  }
}

}  // namespace pawnrise::screens
