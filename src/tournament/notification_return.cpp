// Tapping a tournament's readiness notification brings the app to the foreground and takes the
// player back to the brackets, from whichever screen was showing, unless the tournament is
// paused.

#include "game/keys.h"
#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "services/ad_layer.h"

namespace pawnrise::tournament {
namespace {

class NotificationReturn : public Behaviour {
 public:
  void on_created() override {
    foreground_ = app().device().on_foreground([this] { on_foreground(); });
  }

 private:
  void on_foreground() {
    App& a = app();
    if (!a.device().opened_from()) return;
    if (a.prefs().get_int(keys::IsTournamentPause) != 0) return;
    ads::destroy_adaptive(a);
    ads::destroy_all_banners(a);
    ads::destroy_rectangle(a);
    a.load_screen("Tournament_Menu");
  }

  ForegroundSubscription foreground_;
};

const StartupRegistrar host([](App& app) {
  app.create_root("NotificationReturn").add<NotificationReturn>();
});

}  // namespace
}  // namespace pawnrise::tournament
