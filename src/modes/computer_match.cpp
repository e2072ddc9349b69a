#include "modes/computer_match.h"

#include "platform/app.h"
#include "platform/prefs.h"

namespace pawnrise::modes {

void Computer_Dice::describe(Describer<Computer_Dice>& d) {
  using D = Computer_Dice;
  describe_two_colour(d);
  d.field("ComputerDiceTimer", &D::ComputerDiceTimer)
      .op("ComputerDiceRolling", &D::ComputerDiceRolling);
}

Strategy Computer_Dice::strategy() const {
  return difficulty_from_text(app().prefs().get_text(keys::Computer_mode));
}

}  // namespace pawnrise::modes
