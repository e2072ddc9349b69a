#pragma once

// What the Expert sees of a running match, read off any mode's controller: a colour's pins and
// killer flag, and the values still stored after the one now played.

#include <array>
#include <optional>
#include <string_view>

#include "modes/expert_choice.h"
#include "platform/prefs.h"
#include "rules/match_mode.h"
#include "rules/roll_record.h"

namespace pawnrise::modes {

template <class Mode, class Dice>
SeatView seat_view(const Dice& dice, const PrefStore& prefs, rules::Colour c) {
  SeatView seat{c, {}, prefs.get_int(rules::killer_key<Mode>(c)) == 1, false};
  for (int i = 0; i < rules::kPinsPerColour; ++i)
    if (const auto* p = dice.pin(c, i))
      seat.pins[static_cast<std::size_t>(i)] = {p->PinAtHome, p->PinCurrentValue, p->PinFinalValue,
                                                p->PinOnFinalPosition};
  return seat;
}

// The record's slots after the leftmost filled one hold what is still to play after it.
inline std::array<int, rules::kRecordSlots - 1> later_values(std::string_view record) {
  std::array<int, rules::kRecordSlots - 1> later{};
  if (const std::optional<int> now = rules::record::leftmost_filled(record))
    for (int slot = *now + 1, k = 0; slot < rules::kRecordSlots; ++slot)
      if (const int v = rules::record::value_at(record, slot); v > 0)
        later[static_cast<std::size_t>(k++)] = v;
  return later;
}

}  // namespace pawnrise::modes
