// The phone's Back key on every screen: it clicks the topmost shown button tagged "BackButton",
// else the topmost tagged "QuitButton". Over a full-screen advertisement the key is the ad's.

#include <string_view>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

// The topmost (drawn last) shown button carrying `tag`, or null.
Button* topmost_button_tagged(App& app, std::string_view tag) {
  Button* top = nullptr;
  for (GameObject* o : app.find_all_with_tag(tag))
    if (Button* b = o->get<Button>(); b && !o->pending_destroy()) top = b;
  return top;
}

class BackKey : public Behaviour {
 public:
  void update() override {
    App& a = app();
    if (!a.back_pressed()) return;
    if (ads::full_screen_showing(a)) {
      ads::back_key_on_ad(a);
      return;
    }
    // The click happens even when the button is not interactable: the key is not a finger.
    if (Button* back = topmost_button_tagged(a, "BackButton")) {
      back->click();
    } else if (Button* quit = topmost_button_tagged(a, "QuitButton")) {
      quit->click();
    }
  }
};

const StartupRegistrar host([](App& app) { app.create_root("BackKey").add<BackKey>(); });

}  // namespace
}  // namespace pawnrise::frontend
