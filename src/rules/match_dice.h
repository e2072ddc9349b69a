#pragma once

// A mode's match controller: the shared match core (rules/match_core.h) with the mode's own
// class-wide values and traits. A mode's controller is
// `class Dice2D_Rotation : public MatchDice<Dice2D_Rotation, OfflineMode>` and adds its results
// and its timer callback; its class-wide values are its own because each mode is its own
// instantiation. What it supplies or may replace is listed in rules/match_core.h.

#include <span>
#include <string>

#include "platform/behaviour.h"
#include "platform/class_wide.h"
#include "rules/match_core.h"
#include "rules/match_mode.h"
#include "rules/match_pin.h"
#include "rules/types.h"

namespace pawnrise::rules {

template <class Self, class Mode>
class MatchDice : public Controller<Self, MatchCore> {
 public:
  using PinClass = typename Mode::PinClass;

  // --- class-wide values, one set per mode
  static inline ClassWide<bool> Diceclick{false};
  static inline ClassWide<int> DiceCurrentValue{0};
  static inline ClassWide<int> specificNumber{0};
  static inline ClassWide<float> RemainingTime{kMoveTime};
  static inline ClassWide<bool> GameWin{false};

  MatchDice() : Controller<Self, MatchCore>(mode_info<Mode>()) {}

  // The fields every mode's controller shows under the same names, for the colours it seats; a
  // mode adds its own fields after these.
  static void describe_common_fields(Describer<Self>& d, std::span<const Colour> colours) {
    for (Colour c : colours)
      for (int i = 0; i < kPinsPerColour; ++i)
        d.field(
            std::string(colour_text(c)) + "Pin_" + std::to_string(i + 1),
            MatchDice::pin_fields()[static_cast<std::size_t>(index_of(c) * kPinsPerColour + i)]);
    d.field("Dice_BD_Image1", &MatchDice::Dice_BD_Image1)
        .field("Dice_BD_Image2", &MatchDice::Dice_BD_Image2)
        .field("Dice_BD_Image3", &MatchDice::Dice_BD_Image3)
        .field("spriteRenderer", &MatchDice::spriteRenderer)
        .field("spriteArray", &MatchDice::spriteArray)
        .shared("Diceclick", &Diceclick)
        .field("anim", &MatchDice::anim)
        .shared("DiceCurrentValue", &DiceCurrentValue)
        .field("Audiosound", &MatchDice::Audiosound)
        .field("DiceClip", &MatchDice::DiceClip)
        .field("CurrentColor", &MatchDice::CurrentColor)
        .field("DicePosition", &MatchDice::DicePosition)
        .shared("specificNumber", &specificNumber);
    for (Colour c : colours)
      d.field(std::string(colour_text(c)) + "_ArrowDice_Image", MatchDice::colour_fields(c).arrow);
    d.field("DataBase_Dices_Holder_Position", &MatchDice::DataBase_Dices_Holder_Position)
        .field("timerImage", &MatchDice::timerImage)
        .shared("RemainingTime", &RemainingTime)
        .field("QuickActionPanel", &MatchDice::QuickActionPanel);
    for (Colour c : colours)
      d.field(MatchDice::colour_fields(c).look_name, MatchDice::colour_fields(c).look);
    d.field("gamePanelsManager", &MatchDice::gamePanelsManager)
        .field("ExtraTurn", &MatchDice::ExtraTurn);
    for (Colour c : colours)
      d.field(std::string(colour_text(c)) + "_Lock_Image", MatchDice::colour_fields(c).lock);
    d.shared("GameWin", &GameWin)
        .field("countertotalvalueBlinker", &MatchDice::countertotalvalueBlinker);
  }

  // The operations every mode's controller shows under the same names.
  static void describe_common_ops(Describer<Self>& d) {
    d.op("SpecificNumberShow", &MatchDice::SpecificNumberShow)
        .op("SetDice_CurrentValue_ForNext", &MatchDice::SetDice_CurrentValue_ForNext)
        .op("DataBaseReset", &MatchDice::DataBaseReset)
        .op("ActivateQuickAction", &MatchDice::quick_action_op)
        .op("ShowToastMsg", &MatchDice::ShowToastMsg)
        .op("ActivatePins", &MatchDice::ActivatePins)
        .op("BlinkerOffAllPins", &MatchDice::BlinkerOffAllPins)
        .op("ChangeColorToNextColor", &MatchDice::start_turn_change)
        .op("ColorIndicatorBlinker", &MatchDice::ColorIndicatorBlinker);
  }

  Self& self() { return static_cast<Self&>(*this); }
  const Self& self() const { return static_cast<const Self&>(*this); }

  // The mode's own pin class, where the shared core sees only the shared pin.
  PinClass* pin(Colour c, int i) const {
    GameObject* o = this->pin_object(c, i);
    return o ? o->template get<PinClass>() : nullptr;
  }

 protected:
  void check_result() final { self().Check_For_Winning(); }
  void end_without_winner() final { self().end_in_draw(); }
  PinCore* pin_on(GameObject& o) const override { return o.template get<PinClass>(); }
};

}  // namespace pawnrise::rules
