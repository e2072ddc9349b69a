/*
 * Applies one mode's fee to the menu: offer_play sets the buttons, check_coins only asks, take_fee
 * spends, and cover_then_load follows once the fee is paid.
 */
#include "frontend/entry_flow.h"

#include "frontend/level_manager.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/ui.h"

namespace pawnrise::frontend {

bool EntryFlow::affordable() const {
  return game::can_afford(menu_.app(), fee_);
}

void EntryFlow::offer_play() const {
  // Asked once, so the shop and the play and home pair are always opposites.
  const bool pays = affordable();
  ui::show(buttons_.shop, !pays);
  ui::show(buttons_.play, pays);
  ui::show(buttons_.home, pays);
}

bool EntryFlow::check_coins() const {
  if (affordable()) return true;
  menu_.ShowToast_Msg(game::too_few_coins_text(fee_));
  return false;
}

bool EntryFlow::take_fee() const {
  if (!game::spend(menu_.app(), fee_)) {
    menu_.ShowToast_Msg(game::too_few_coins_text(fee_));
    return false;
  }
  menu_.Setcoins();
  menu_.ShowToast_Msg(game::fee_taken_text(fee_));
  return true;
}

// The text is taken by value because the task outlives the caller's argument across the wait; the
// menu is only referenced and must still exist afterwards.
Task cover_then_load(LevelManager& menu, std::string screen, double seconds) {
  ui::show(menu.Show_Intenstitial_Ads_Panel, true);
  co_await wait_game(seconds);
  if (!menu.app().load_screen(screen)) ui::show(menu.Show_Intenstitial_Ads_Panel, false);
}

}  // namespace pawnrise::frontend
