#include "screens/colour_marks.h"

#include <string>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/resources.h"
#include "screens/match_screen_kit.h"

namespace pawnrise::screens {
namespace {

class ShapeMarkSwitch : public Behaviour {
 public:
  GameObject* mark = nullptr;
  // A disc's panel is mostly shut, and a shut panel's behaviours do not run: a panel that opens
  // shows its discs as the switch stands now.
  void on_shown() override { update(); }
  void update() override {
    const bool on = match_kit::colour_shapes_on(app());
    if (mark && mark->active_self() != on) mark->set_active(on);
  }
};

}  // namespace

void add_following_shape_mark(GameObject& disc, rules::Colour c, float size) {
  disc.app().resources().add_picture(match_kit::shape_picture(c), 64, 64);
  GameObject& mark = match_kit::node(disc, std::string(match_kit::kShapeMark), 0, 0, size, size);
  match_kit::picture(mark, match_kit::shape_picture(c));
  mark.set_active(match_kit::colour_shapes_on(disc.app()));
  disc.add<ShapeMarkSwitch>().mark = &mark;
}

}  // namespace pawnrise::screens
