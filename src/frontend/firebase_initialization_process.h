#pragma once

// Starts the analytics and messaging service a second after its screen starts, and records the
// kind of every push message that arrives afterwards in "FirebaseKey".

#include "platform/behaviour.h"
#include "platform/push_messages.h"

namespace pawnrise {
class App;
}

namespace pawnrise::frontend {

class FireBaseInitializationProcess : public Controller<FireBaseInitializationProcess> {
 public:
  static constexpr const char* kClassName = "FireBaseInitializationProcess";
  static void describe(Describer<FireBaseInitializationProcess>& d);

  // Game time from the start to OnInit.
  static constexpr double kInitAfter = 1.0;

  void on_start() override;
  void OnInit();

  // Lasts for the run of the app, not of the screen: it touches only the store.
  static void OnMessageReceived(App& app, const PushMessage& message);

 private:
  Task start_up();
  Task check_prerequisites();
};

}  // namespace pawnrise::frontend
