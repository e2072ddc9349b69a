#include "effects/show_effects.h"

#include "platform/app.h"
#include "platform/ui.h"

namespace pawnrise::effects {

namespace {

void set_scale(GameObject& o, float s) {
  o.transform().sx = s;
  o.transform().sy = s;
}

}  // namespace

void PopInOnShow::on_shown() {
  set_scale(object(), 0);
  start_sequence(pop());
}

Task PopInOnShow::pop() {
  co_await wait_game(kPopAfter);
  set_scale(object(), 1);
}

void PopInOnShow::on_hidden() {
  set_scale(object(), 0);
}

void Animation_delay::on_shown() {
  start_sequence(start_later(random_.range(kShortest, kLongest)));
}

Task Animation_delay::start_later(float delay) {
  co_await wait_game(delay);
  if (AnimationSwitch* anim = object().get<AnimationSwitch>()) anim->playing = true;
}

void content_adjust::describe(Describer<content_adjust>& d) {
  d.field("scrollrect", &content_adjust::scrollrect);
}

void content_adjust::on_shown() {
  start_sequence(adjust());
}

// The lists of this game do not scroll on their own, so there is no motion to stop: putting the
// first item back in place is what shows.
Task content_adjust::adjust() {
  co_await wait_game(kAdjustAfter);
  if (GameObject* first = object().child(0)) {
    first->set_active(true);
    first->transform().x = 0;
    first->transform().y = 0;
  }
}

void content_adjust::on_hidden() {
  if (GameObject* first = object().child(0)) first->set_active(false);
}

}  // namespace pawnrise::effects
