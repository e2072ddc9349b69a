#include "screens/seat_cards.h"

#include <cmath>

#include "game/keys.h"
#include "game/volume.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/game_object.h"

namespace pawnrise::screens {

RingCue ring_cue(float previous, float remaining) {
  RingCue cue;
  if (remaining <= 0 || remaining > kLastSeconds) return cue;
  cue.warmth = 1 - remaining / kLastSeconds;
  // One tick as each whole second of the last five goes by, none when the timer was reset.
  cue.tick = previous > remaining && std::ceil(previous) != std::ceil(remaining);
  return cue;
}

void SeatCardLight::update() {
  const float t = static_cast<float>(app().time().real);
  const float beat = 0.5f + 0.5f * std::sin(t * 6.0f);
  const bool ring_up = ring && ring->active_in_hierarchy();
  int lit_now = -1;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    Card& c = cards[i];
    if (!c.picture || !c.glow) continue;
    const WorldPlacement p = c.picture->world();
    bool lit = false;
    if (ring_up) {
      const WorldPlacement r = ring->world();
      lit = std::fabs(p.x - r.x) < 4 && std::fabs(p.y - r.y) < 4;
    }
    c.glow->set_active(lit);
    if (lit) lit_now = static_cast<int>(i);
    if (lit)
      if (Image* g = c.glow->get<Image>()) g->color.a = 0.6f + 0.4f * beat;
  }
  // The player's turn coming round (the first card is the player's) chimes.
  if (lit_now != last_lit_ && last_lit_ != -1 && lit_now == 0) play("Turn_Start");
  last_lit_ = lit_now;
  const bool won = victory && victory->active_in_hierarchy();
  const bool lost = defeat && defeat->active_in_hierarchy();
  if ((won || lost) && !result_shown_) play(won ? "Match_Win" : "Match_Lose");
  result_shown_ = won || lost;
  if (ring_up && remaining) {
    const float left = remaining();
    const RingCue cue = ring_cue(last_remaining_, left);
    last_remaining_ = left;
    if (Image* img = ring->get<Image>()) {
      // The colour's own ring turns hot and beats once a second; the turn's next ring look
      // comes back as soon as the timer is reset.
      if (cue.warmth > 0 && img->sprite.path != kWarmRing) {
        own_ring_ = img->sprite;
        img->sprite = Image(kWarmRing).sprite;
      } else if (cue.warmth == 0 && img->sprite.path == kWarmRing) {
        img->sprite = own_ring_;
      }
      const float pulse = cue.warmth > 0 ? 0.5f + 0.5f * std::cos(left * 2 * 3.14159265f) : 0;
      const float s = 1 + 0.1f * pulse;
      ring->transform().sx = s;
      ring->transform().sy = s;
    }
    if (cue.tick)
      app().audio().play_one_shot("Timer_Tick", game::saved_volume(app(), keys::SoundSavedValue));
  }
  if (die_halo) {
    const bool yours = die_is_yours && die_is_yours();
    die_halo->set_active(yours);
    if (yours) {
      const float s = 1 + 0.12f * beat;
      die_halo->transform().sx = s;
      die_halo->transform().sy = s;
      if (Image* h = die_halo->get<Image>()) h->color.a = 0.5f + 0.5f * beat;
    }
  }
}

void SeatCardLight::play(const char* clip) {
  app().audio().play_one_shot(clip, game::saved_volume(app(), keys::SoundSavedValue));
}

}  // namespace pawnrise::screens
