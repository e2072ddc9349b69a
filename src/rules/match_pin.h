#pragma once

// A mode's pin class: the shared pin (rules/pin_core.h) with the mode's traits. A mode's pin class
// is `class Pin : public MatchPin<Pin, OfflineMode>` and adds nothing but its name.

#include "platform/behaviour.h"
#include "rules/match_core.h"
#include "rules/match_mode.h"
#include "rules/pin_core.h"

namespace pawnrise::rules {

template <class Self, class Mode>
class MatchPin : public Controller<Self, PinCore> {
 public:
  MatchPin() : Controller<Self, PinCore>(mode_info<Mode>()) {}

  // Fields and operations every mode's pin shows; `extra_turn_name` is the mode's name for
  // the extra-turn picture.
  static void describe_pin(Describer<Self>& d, const char* extra_turn_name = "ExtraTurnImage") {
    d.field("Path", &MatchPin::Path)
        .field("PinAtHome", &MatchPin::PinAtHome)
        .field("PinCurrentValue", &MatchPin::PinCurrentValue)
        .field("HomePositionSaver", &MatchPin::HomePositionSaver)
        .field("PinFinalValue", &MatchPin::PinFinalValue)
        .field("Roll", &MatchPin::Roll)
        .field("PinIsMoving", &MatchPin::PinIsMoving)
        .field("FindColor", &MatchPin::FindColor)
        .field("PinOnFinalPosition", &MatchPin::PinOnFinalPosition)
        .field("PinsCollide", &MatchPin::PinsCollide)
        .field("PinJumpingSource", &MatchPin::PinJumpingSource)
        .field("PinJumpingClip", &MatchPin::PinJumpingClip)
        .field("PinKillSource", &MatchPin::PinKillSource)
        .field("PinKillClip", &MatchPin::PinKillClip)
        .field(extra_turn_name, &MatchPin::ExtraTurnImage)
        .field("AlreadySmall", &MatchPin::AlreadySmall);
    d.op("PinClick", &MatchPin::PinClick)
        .op("CheckPinisMoveable", &MatchPin::check_pin_op)
        .op("BigInSize", &MatchPin::BigInSize)
        .op("BigInSize_WhenKill", &MatchPin::BigInSize_WhenKill);
  }

  typename Mode::Dice& dice() const { return this->Roll->template need<typename Mode::Dice>(); }

 protected:
  MatchCore& match() const override { return dice(); }
  PinCore* same_kind(GameObject& other) const override { return other.template get<Self>(); }
};

}  // namespace pawnrise::rules
