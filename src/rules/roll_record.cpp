/*
 * Reads and fills the roll record as text, a slot's value being its character minus '0'. The
 * functions that index into slots check the form first and answer damaged text with nothing or 0,
 * so no index can run past the end.
 */
#include "rules/roll_record.h"

#include "rules/types.h"

namespace pawnrise::rules::record {

bool well_formed(std::string_view record) {
  if (record.size() != static_cast<std::size_t>(kRecordSlots)) return false;
  for (char c : record)
    if (c < '0' || c > '6') return false;
  return true;
}

std::string normalised(std::string_view stored) {
  return well_formed(stored) ? std::string(stored) : std::string(kEmpty);
}

bool is_empty(std::string_view record) {
  return record == kEmpty;
}

// A 4 stored into "600" takes slot 1 and leaves "640". A 0 is refused because it would read as an
// empty slot.
std::optional<int> store(std::string& record, int value) {
  if (value < 1 || value > kDieFaces || !well_formed(record)) return std::nullopt;
  for (int slot = 0; slot < kRecordSlots; ++slot) {
    if (record[static_cast<std::size_t>(slot)] == '0') {
      record[static_cast<std::size_t>(slot)] = static_cast<char>('0' + value);
      return slot;
    }
  }
  return std::nullopt;
}

std::optional<int> leftmost_filled(std::string_view record) {
  if (!well_formed(record)) return std::nullopt;
  for (int slot = 0; slot < kRecordSlots; ++slot)
    if (record[static_cast<std::size_t>(slot)] != '0') return slot;
  return std::nullopt;
}

int value_at(std::string_view record, int slot) {
  if (!well_formed(record) || slot < 0 || slot >= kRecordSlots) return 0;
  return record[static_cast<std::size_t>(slot)] - '0';
}

// Needs three filled slots: "660" does not forfeit yet.
bool forfeits_turn(std::string_view record) {
  return record == "666";
}

}  // namespace pawnrise::rules::record
