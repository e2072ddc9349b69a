/*
 * Decisions of the game as plain functions over values: each one works from its arguments alone,
 * touches no scene object and keeps no state between calls. Callers therefore read the pins first,
 * ask here, and apply the answer themselves. A pin asks whether it may move, what a meeting leads
 * to and which badge to show; the match controller asks whether a colour has finished.
 */
#include "rules/move_rules.h"

namespace pawnrise::rules {

bool may_move(const PinPlace& pin, int v, bool killer) {
  if (pin.final_value == kFinishIndex && pin.on_final) return false;
  if (pin.at_home) return v == kSix;
  if (pin.current + v <= kLastLoopIndex) return true;
  // A pin that has walked home keeps on_final false, so this upper bound is what stops it: the
  // finish plus any throw lies past kFinishIndex.
  return pin.current + v <= kFinishIndex && killer;
}

bool may_ever_move(const PinPlace& pin, bool killer) {
  // A pin on kLastLoopIndex without the killer flag fails for each value, yet can move again once
  // its colour becomes a killer.
  for (int v = 1; v <= kDieFaces; ++v)
    if (may_move(pin, v, killer)) return true;
  return false;
}

FoeMeeting foe_meeting(const Standing& standing, const Arriving& arriving) {
  if (standing.moving) return FoeMeeting::Nothing;
  // A tap sets the final value at once and the walk raises the current one square by square. Going
  // from 10 with a 4, the overlaps at 11, 12 and 13 end here and only 14 counts.
  if (arriving.final_value != arriving.current) return FoeMeeting::Nothing;  // only passing by
  if (!standing.on_final) return FoeMeeting::Nothing;  // entered but never walked, or finished
  if (arriving.final_value == kEntryIndex || is_safe_index(arriving.final_value))
    return FoeMeeting::Nothing;
  // Two or more of one colour form a block that cannot be captured.
  return standing.stack == 1 ? FoeMeeting::Capture : FoeMeeting::Block;
}

// Takes the size before the new pin is counted: 1 gives badge 2, 3 gives badge 4, and from 4 up
// the badge stays.
std::optional<int> badge_after_growing(int old_size) {
  if (old_size <= 0) return 0;
  if (old_size <= 3) return old_size + 1;
  return std::nullopt;
}

std::optional<int> badge_after_shrinking(int old_size) {
  if (old_size == 2) return 0;
  if (old_size >= 3 && old_size <= 5) return old_size - 1;
  return std::nullopt;
}

bool seats(Seating seating, Colour c) {
  switch (seating) {
    case Seating::Four:
      return true;
    case Seating::Three:
      return c != Colour::Yellow;
    case Seating::Two:
      return c == Colour::Blue || c == Colour::Green;
    case Seating::None:
      break;
  }
  return false;
}

Seating seating_from_flags(bool blue, bool red, bool green, bool yellow) {
  if (blue && red && green && yellow) return Seating::Four;
  if (blue && red && green && !yellow) return Seating::Three;
  // Yellow is not tested, so Blue and Green without Red seat two players even when its flag is
  // set.
  if (blue && !red && green) return Seating::Two;
  return Seating::None;
}

// With four seats, Green to move, and Yellow and Blue finished: Yellow is skipped, Blue is found
// finished, and the last loop returns Red with the wrapped flag set.
NextTurn next_turn(Seating seating, Colour current,
                   const std::array<bool, kColourCount>& finished) {
  if (seating == Seating::Two)
    return {current == Colour::Blue ? Colour::Green : Colour::Blue, false};
  if (seating == Seating::None) return {};
  const int last = seating == Seating::Four ? index_of(Colour::Yellow) : index_of(Colour::Green);
  bool any_left = false;
  for (int i = 0; i <= last; ++i) any_left = any_left || !finished[static_cast<std::size_t>(i)];
  if (!any_left) return {};
  for (int i = index_of(current) + 1; i <= last; ++i)
    if (!finished[static_cast<std::size_t>(i)]) return {static_cast<Colour>(i), false};
  if (!finished[static_cast<std::size_t>(index_of(Colour::Blue))]) return {Colour::Blue, false};
  // Landing on a finished Blue: the search goes on from Blue.
  for (int i = index_of(Colour::Blue) + 1; i <= last; ++i)
    if (!finished[static_cast<std::size_t>(i)]) return {static_cast<Colour>(i), true};
  return {};
}

bool colour_finished(Rule rule, const std::array<int, kPinsPerColour>& final_values) {
  int home = 0;
  for (int v : final_values) home += v == kFinishIndex ? 1 : 0;
  return rule == Rule::Quick ? home >= 1 : home == kPinsPerColour;
}

}  // namespace pawnrise::rules
