/*
 * Registers the dice's timer and roll by name, and records the fee and the difficulty in a match
 * snapshot. The difficulty is read from the store each time, not kept in the object.
 */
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

void Computer_Dice::capture_mode(rules::MatchSnapshot& s) const {
  s.fee_paid = static_cast<int>(game::kVersusComputer.fee);
  switch (strategy()) {
    case Strategy::Standard:
      s.difficulty = "Standard";
      break;
    case Strategy::Advance:
      s.difficulty = "Advance";
      break;
    case Strategy::Expert:
      s.difficulty = std::string(kExpertText);
      break;
    // An absent or unknown stored text is therefore recorded as "Basic". strategy() never yields
    // SimulatedOpponent; its case is here so that the switch covers every strategy.
    case Strategy::Basic:
    case Strategy::SimulatedOpponent:
      s.difficulty = "Basic";
      break;
  }
}

Strategy Computer_Dice::strategy() const {
  return difficulty_from_text(app().prefs().get_text(keys::Computer_mode));
}

}  // namespace pawnrise::modes
