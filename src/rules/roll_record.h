#pragma once

// The turn's roll record: the text under "DataBase", three slots each '0' (empty) or '1' to '6'.
// Values are stored in the leftmost empty slot and played from the leftmost filled slot.

#include <optional>
#include <string>
#include <string_view>

namespace pawnrise::rules::record {

inline constexpr std::string_view kEmpty = "000";

// Exactly three slots, each '0' to '6'.
bool well_formed(std::string_view record);

// A record as stored, or the empty record when the stored text is damaged: a record is never
// played from a text that is not one.
std::string normalised(std::string_view stored);

bool is_empty(std::string_view record);

// Puts a die value 1 to 6 into the leftmost empty slot; returns that slot (0 to 2), or nothing
// when every slot is full or the value is not a die value (the record is then unchanged).
std::optional<int> store(std::string& record, int value);

// The leftmost filled slot, which holds the value to play.
std::optional<int> leftmost_filled(std::string_view record);

// The value in a slot, 0 for an empty one.
int value_at(std::string_view record, int slot);

// Three sixes in a row forfeit the turn.
bool forfeits_turn(std::string_view record);

}  // namespace pawnrise::rules::record
