#pragma once

// What a match mode tells the shared rules. Each mode (offline, versus computer, one versus one,
// tournament) is a traits type with these members; the shared templates read nothing else, so
// the differences between the modes are all in one visible place per mode:
//
//   using Dice = ...;      the match controller class (Dice2D_Rotation, Computer_Dice, ...)
//   using PinClass = ...;  the pin class (Pin, Computer_Pin, ...)
//   static constexpr std::string_view kKillerSuffix;   "_Offline", "_Computer", ...
//   static constexpr MatchKind kKind;                  which mode a match snapshot names
//   static TurnLayout layout(Colour);                  where die, record and ring sit per turn
//   static Shift corner(Colour);                       a pin's corner on a shared stop square
//   static constexpr bool kFinishShowsExtraTurn;       the finish also shows the extra-turn picture
//   static constexpr bool kWalkEndRestartsTimer;       the end of a walk restarts the move timer
//   static constexpr bool kRandomTimeoutPick;          on a timeout, a random offered pin moves
//                                                      (else the first one found)
//
// and the controller class adds its own results, its timer callback (fixed step or per frame)
// and, where the device plays Green, its choice of pin.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/keys.h"
#include "platform/class_wide.h"
#include "rules/match_snapshot.h"
#include "rules/types.h"

namespace pawnrise::rules {

// The per-turn layout of one colour: the die in board units, the record holder and the timer
// ring at anchored positions of the screen layer.
struct TurnLayout {
  float die_x, die_y;
  float holder_x, holder_y;
  float ring_x, ring_y;
};

struct Shift {
  float x, y;
};

// Read on every roll: the four keys of a mode are put together once.
template <class Mode>
const std::string& killer_key(Colour c) {
  static const std::array<std::string, kColourCount> keys_of_mode = [] {
    std::array<std::string, kColourCount> k;
    for (Colour x : kTurnOrder)
      k[static_cast<std::size_t>(index_of(x))] = keys::killer(colour_text(x), Mode::kKillerSuffix);
    return k;
  }();
  return keys_of_mode[static_cast<std::size_t>(index_of(c))];
}

// What the shared match code (rules/match_core.h, rules/pin_core.h) reads of its mode while it
// runs: the mode's class-wide values, declared on its controller class, and its traits. One per
// mode, made by mode_info<Mode>().
struct ModeInfo {
  ClassWide<bool>& Diceclick;
  ClassWide<int>& DiceCurrentValue;
  ClassWide<int>& specificNumber;
  ClassWide<float>& RemainingTime;
  ClassWide<bool>& GameWin;
  const std::string& (*killer_key)(Colour);
  TurnLayout (*layout)(Colour);
  bool finish_shows_extra_turn;
  bool walk_end_restarts_timer;
  MatchKind kind;
};

template <class Mode>
const ModeInfo& mode_info() {
  using Dice = typename Mode::Dice;
  static const ModeInfo info{Dice::Diceclick,
                             Dice::DiceCurrentValue,
                             Dice::specificNumber,
                             Dice::RemainingTime,
                             Dice::GameWin,
                             &killer_key<Mode>,
                             &Mode::layout,
                             Mode::kFinishShowsExtraTurn,
                             Mode::kWalkEndRestartsTimer,
                             Mode::kKind};
  return info;
}

}  // namespace pawnrise::rules
