/*
 * Runs one sequence on real time: 0.1 to 0.9 s of waiting, the pulse switched on if there is one,
 * then removal 1 to 4 s later.
 */
#include "tournament/questionmark_code.h"

#include "platform/app.h"
#include "platform/ui.h"

namespace pawnrise::tournament {

void Questionmark_code::on_start() {
  start_sequence(appear_then_go());
}

Task Questionmark_code::appear_then_go() {
  App& a = app();
  co_await wait_real(a.random().range(0.1f, 0.9f));
  if (AnimationSwitch* pulse = object().get<AnimationSwitch>()) pulse->playing = true;
  co_await wait_real(a.random().range(1.0f, 4.0f));
  a.destroy(object());
}

}  // namespace pawnrise::tournament
