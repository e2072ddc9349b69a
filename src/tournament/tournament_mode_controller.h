#pragma once

// Opens "Tournament_Menu" on the bracket of the chosen size: clears the readiness notifications
// still in the tray (the player is back at the bracket) and shows only that size's root, whose
// bracket controller then runs the stage.

#include "platform/behaviour.h"

namespace pawnrise::tournament {

class TournamentMode_Controller : public Controller<TournamentMode_Controller> {
 public:
  static constexpr const char* kClassName = "TournamentMode_Controller";
  static void describe(Describer<TournamentMode_Controller>& d);

  // The four bracket roots, each named like its field and like the size it shows.
  ObjRef NumberOfPlayers_4, NumberOfPlayers_8, NumberOfPlayers_16, NumberOfPlayers_32;

  void on_start() override;
};

}  // namespace pawnrise::tournament
