/*
 * Words the refund messages of a drawn match and opens the draw panel, setting its refund line
 * before the panel becomes active.
 */
#include "rules/draw.h"

#include "game/wallet.h"
#include "platform/app.h"
#include "platform/ui.h"

namespace pawnrise::rules {

std::string draw_refund_line(float fee) {
  return "Your " + game::coins_text(fee) + " coins are returned";
}

std::string draw_refund_toast(float fee) {
  return game::coins_text(fee) + " coins are returned";
}

void show_draw_panel(App& app, float fee) {
  GameObject* panel = app.find_any(kDrawPanel);
  if (!panel) return;
  // A panel without this line or its Text still opens.
  if (GameObject* line = panel->find_child(kDrawRefundLine))
    if (Text* t = line->get<Text>()) t->text = draw_refund_line(fee);
  panel->set_active(true);
}

}  // namespace pawnrise::rules
