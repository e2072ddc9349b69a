// The phone's Back key on every screen: it clicks the topmost shown button tagged "BackButton",
// else the topmost tagged "QuitButton". Over a full-screen advertisement the key is the ad's.
//
// A button that an open panel lies over is out of the key's reach, as it is out of a finger's:
// Back closes the panel on top (through its own tagged close button), and on a panel with no
// such button it does nothing, so it never opens the exit panel from under an entry panel or
// pauses a match from under its result. A cover with nothing to press on it (the picture shown
// while an advertisement is asked for) passes Back to the panel beneath, since it goes by itself;
// leaving (the "QuitButton") waits until nothing at all is over it.

#include <cmath>
#include <string_view>
#include <vector>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::frontend {
namespace {

bool holds_a_button(const GameObject& o) {
  if (!o.active_self() || o.pending_destroy()) return false;
  if (o.get<Button>()) return true;
  for (const auto& c : o.children())
    if (holds_a_button(*c)) return true;
  return false;
}

// What the key may reach on screen, in drawing order.
struct Reach {
  struct Tagged {
    Button* button;
    float x, y;
    int order;
  };
  struct Sheet {
    float cx, cy, hw, hh;
    int order;
    bool panel;  // holds buttons of its own; otherwise a cover that goes by itself
    bool over(const Tagged& t) const {
      return order > t.order && std::fabs(t.x - cx) <= hw && std::fabs(t.y - cy) <= hh;
    }
  };
  std::vector<Tagged> back, quit;
  std::vector<Sheet> sheets;
  int order = 0;

  void walk(GameObject& o) {
    if (!o.active_self() || o.pending_destroy()) return;
    ++order;
    const WorldPlacement w = o.world();
    if (Button* b = o.get<Button>()) {
      if (o.tag() == "BackButton") back.push_back({b, w.x, w.y, order});
      if (o.tag() == "QuitButton") quit.push_back({b, w.x, w.y, order});
    }
    if (const Image* img = o.get<Image>(); img && img->blocks_taps)
      sheets.push_back({w.x, w.y, std::fabs(o.transform().width * w.sx) / 2,
                        std::fabs(o.transform().height * w.sy) / 2, order, holds_a_button(o)});
    for (const auto& c : o.children()) walk(*c);
  }

  // The topmost of `tagged` that no sheet of the kind that counts lies over.
  Button* topmost(const std::vector<Tagged>& tagged, bool covers_count) const {
    for (auto t = tagged.rbegin(); t != tagged.rend(); ++t) {
      bool hidden = false;
      for (const Sheet& s : sheets)
        if ((s.panel || covers_count) && s.over(*t)) hidden = true;
      if (!hidden) return t->button;
    }
    return nullptr;
  }
};

class BackKey : public Behaviour {
 public:
  void update() override {
    App& a = app();
    if (!a.back_pressed()) return;
    if (ads::full_screen_showing(a)) {
      ads::back_key_on_ad(a);
      return;
    }
    Reach reach;
    for (GameObject* r : a.roots()) reach.walk(*r);
    // The click happens even when the button is not interactable: the key is not a finger.
    if (Button* back = reach.topmost(reach.back, false)) {
      back->click();
    } else if (Button* quit = reach.topmost(reach.quit, true)) {
      quit->click();
    }
  }
};

const StartupRegistrar host([](App& app) { app.create_root("BackKey").add<BackKey>(); });

}  // namespace
}  // namespace pawnrise::frontend
