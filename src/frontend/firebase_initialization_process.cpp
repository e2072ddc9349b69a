/*
 * Brings up push messaging in steps: on_start waits out kInitAfter, OnInit starts the dependency
 * check, and a successful check leads to the subscription. OnInit is also a described operation,
 * so it can run without the wait. Each message then goes to the static OnMessageReceived, which
 * needs the app but no controller.
 */
#include "frontend/firebase_initialization_process.h"

#include <memory>

#include "game/keys.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"

namespace pawnrise::frontend {

void FireBaseInitializationProcess::describe(Describer<FireBaseInitializationProcess>& d) {
  d.op("OnInit", &FireBaseInitializationProcess::OnInit);
}

void FireBaseInitializationProcess::on_start() {
  start_sequence(start_up());
}

Task FireBaseInitializationProcess::start_up() {
  co_await wait_game(kInitAfter);
  OnInit();
}

void FireBaseInitializationProcess::OnInit() {
  start_sequence(check_prerequisites());
}

Task FireBaseInitializationProcess::check_prerequisites() {
  App& a = app();
  PushMessaging& push = a.device().push();
  std::shared_ptr<const PushMessaging::Check> check = push.check_and_fix_dependencies();
  while (!check->done) co_await next_frame();
  // Any other status is logged and ends the sequence without a subscription; a later OnInit runs
  // the check afresh.
  if (check->status != "available") {
    a.device().debug_log("Could not resolve all Firebase dependencies: " + check->status);
    co_return;
  }
  // One subscription for the run, however often the screen that carries this comes back.
  if (!push.subscribed()) push.subscribe([&a](const PushMessage& m) { OnMessageReceived(a, m); });
}

// The last pair decides; a message without data changes nothing.
void FireBaseInitializationProcess::OnMessageReceived(App& app, const PushMessage& message) {
  for (const auto& [key, value] : message.data) {
    // Only the key counts. Pairs visited as "Tournament" and then an unlisted key leave the stored
    // kind empty.
    const char* kind = key == "DailyReward"  ? "DailyReward"
                       : key == "Tournament" ? "Tournament"
                                             : "";
    app.prefs().set_text(keys::FirebaseKey, kind);
  }
}

}  // namespace pawnrise::frontend
