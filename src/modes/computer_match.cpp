#include "modes/computer_match.h"

#include "platform/app.h"
#include "platform/prefs.h"

namespace pawnrise::modes {

void Computer_Dice::describe(Describer<Computer_Dice>& d) {
  using D = Computer_Dice;
  d.field("BluePin_1", &D::BluePin_1)
      .field("BluePin_2", &D::BluePin_2)
      .field("BluePin_3", &D::BluePin_3)
      .field("BluePin_4", &D::BluePin_4)
      .field("GreenPin_1", &D::GreenPin_1)
      .field("GreenPin_2", &D::GreenPin_2)
      .field("GreenPin_3", &D::GreenPin_3)
      .field("GreenPin_4", &D::GreenPin_4)
      .field("Dice_BD_Image1", &D::Dice_BD_Image1)
      .field("Dice_BD_Image2", &D::Dice_BD_Image2)
      .field("Dice_BD_Image3", &D::Dice_BD_Image3)
      .field("spriteRenderer", &D::spriteRenderer)
      .field("spriteArray", &D::spriteArray)
      .shared("Diceclick", &D::Diceclick)
      .field("anim", &D::anim)
      .shared("DiceCurrentValue", &D::DiceCurrentValue)
      .field("Audiosound", &D::Audiosound)
      .field("DiceClip", &D::DiceClip)
      .field("CurrentColor", &D::CurrentColor)
      .field("DicePosition", &D::DicePosition)
      .shared("specificNumber", &D::specificNumber)
      .field("Blue_ArrowDice_Image", &D::Blue_ArrowDice_Image)
      .field("Green_ArrowDice_Image", &D::Green_ArrowDice_Image)
      .field("DataBase_Dices_Holder_Position", &D::DataBase_Dices_Holder_Position)
      .field("timerImage", &D::timerImage)
      .shared("RemainingTime", &D::RemainingTime)
      .field("QuickActionPanel", &D::QuickActionPanel)
      .field("Dont_Click_DicePanel", &D::Dont_Click_DicePanel)
      .field("blue", &D::blue)
      .field("green", &D::green)
      .field("VictoryPanel", &D::VictoryPanel)
      .field("DefeatPanel", &D::DefeatPanel)
      .field("gamePanelsManager", &D::gamePanelsManager)
      .field("ComputerDiceTimer", &D::ComputerDiceTimer)
      .field("RedBar", &D::RedBar)
      .field("YellowBar", &D::YellowBar)
      .field("ExtraTurn", &D::ExtraTurn)
      .field("Blue_Lock_Image", &D::Blue_Lock_Image)
      .field("Green_Lock_Image", &D::Green_Lock_Image)
      .shared("GameWin", &D::GameWin)
      .field("countertotalvalueBlinker", &D::countertotalvalueBlinker);
  describe_common_ops(d);
  d.op("ComputerDiceRolling", &D::ComputerDiceRolling)
      .op("Check_For_Winning", &D::Check_For_Winning);
}

Strategy Computer_Dice::strategy() const {
  return strategy_from_text(app().prefs().get_text(keys::Computer_mode));
}

}  // namespace pawnrise::modes
