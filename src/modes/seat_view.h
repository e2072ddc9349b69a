#pragma once

// What the Expert sees of a running match, read off any mode's controller: a colour's pins and
// killer flag, and the values still stored after the one now played; and the Expert's pick for
// any seat of any mode, the versus-computer Green or a computer seat of a friends' room.

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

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

// The Expert's pick for colour `mover` among its offered pins (pin numbers 0 to 3, in the order
// the controller offers them): an index into `offered`. `colours` are the colours taking part in
// turn order, `finished` those ranked already (by colour index).
template <class Mode, class Dice>
int expert_pick_on(const Dice& dice, const PrefStore& prefs, rules::Colour mover,
                   std::span<const rules::Colour> colours, std::span<const int> offered,
                   rules::Rule rule, const std::array<bool, rules::kColourCount>& finished = {},
                   ExpertDepth depth = {}) {
  std::vector<SeatView> seats;
  for (rules::Colour c : colours) {
    seats.push_back(seat_view<Mode>(dice, prefs, c));
    seats.back().finished = finished[static_cast<std::size_t>(rules::index_of(c))];
  }
  MatchView view{seats, mover, offered, Dice::DiceCurrentValue};
  view.later = later_values(dice.record());
  view.extra_turn = dice.ExtraTurn;
  view.rule = rule;
  return expert_pick(view, depth);
}

}  // namespace pawnrise::modes
