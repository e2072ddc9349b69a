/*
 * Reads the chosen size from the preferences once, when the screen starts, and switches each
 * bracket root on or off by comparing its name with that text.
 */
#include "tournament/tournament_mode_controller.h"

#include "game/keys.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"

namespace pawnrise::tournament {

void TournamentMode_Controller::describe(Describer<TournamentMode_Controller>& d) {
  using T = TournamentMode_Controller;
  d.field("NumberOfPlayers_4", &T::NumberOfPlayers_4)
      .field("NumberOfPlayers_8", &T::NumberOfPlayers_8)
      .field("NumberOfPlayers_16", &T::NumberOfPlayers_16)
      .field("NumberOfPlayers_32", &T::NumberOfPlayers_32);
}

void TournamentMode_Controller::on_start() {
  App& a = app();
  a.device().cancel_displayed();
  const std::string size = a.prefs().get_text(keys::NumberOfPlayers_InTournament);
  // References that are not set are skipped. With "NumberOfPlayers_8" stored only the root of that
  // name stays active; a text that matches none hides them all.
  for (const ObjRef* root :
       {&NumberOfPlayers_4, &NumberOfPlayers_8, &NumberOfPlayers_16, &NumberOfPlayers_32})
    if (*root) (*root)->set_active((*root)->name() == size);
}

}  // namespace pawnrise::tournament
