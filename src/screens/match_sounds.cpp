#include "screens/match_sounds.h"

#include "game/keys.h"
#include "game/volume.h"
#include "platform/app.h"
#include "platform/audio.h"

namespace pawnrise::screens {

void MatchSounds::greet(GameObject& panel, const char* clip) {
  results_.push_back({panel.handle(), clip});
}

void MatchSounds::watch_pin(int colour, GameObject& pin) {
  pins_.push_back({colour, Ref<rules::PinCore>(pin)});
}

void MatchSounds::play(const char* clip, bool over_pause) {
  const float volume = game::saved_volume(app(), keys::SoundSavedValue);
  if (over_pause)
    app().audio().play_over_pause(clip, volume);
  else
    app().audio().play_one_shot(clip, volume);
}

void MatchSounds::update() {
  const bool sound = seen_;
  seen_ = true;
  bool arrived = false;
  for (Watched& p : pins_) {
    const rules::PinCore* pin = p.pin.get();
    const bool home = pin && pin->PinCurrentValue == rules::kFinishIndex;
    p.arrived = home && !p.home;
    p.home = home;
    arrived = arrived || p.arrived;
  }
  // A pin home is a sound of the game, silent while its audio is paused, unless it brings its
  // colour's last pin home: then it belongs with the result that follows, which a finished
  // match's pause leaves heard.
  if (arrived && sound) {
    for (const Watched& p : pins_) {
      if (!p.arrived) continue;
      bool colour_done = true;
      for (const Watched& q : pins_)
        if (q.colour == p.colour) colour_done = colour_done && q.home;
      play(kPinHomeClip, colour_done);
    }
  }
  for (Result& r : results_) {
    const bool shown = r.panel && r.panel->active_in_hierarchy();
    if (shown && !r.shown && sound) play(r.clip, true);
    r.shown = shown;
  }
}

}  // namespace pawnrise::screens
