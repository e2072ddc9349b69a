#pragma once

// Every counter and points sum the game keeps in the store (games played, won and lost, the
// progress through a tournament, the points of a match and of the group tables) goes up through
// here. A stored value may be anything a 32-bit int holds, so a sum stops at the ends of int
// instead of wrapping round: a player at the largest count stays there.

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace pawnrise {
class PrefStore;
}

namespace pawnrise::game {

inline constexpr int kCounterCeiling = std::numeric_limits<int>::max();

// a + b, stopped at the largest and the smallest int.
constexpr int saturating_add(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// Adds `amount` to the int under `key` (an absent or non-int key counts from 0), writes it and
// returns what was written.
int count_up(PrefStore& prefs, std::string_view key, int amount = 1);

// Every key the game counts up: the statistics, the points of a tournament match, the progress
// through each size of tournament and the group tables of 16 and 32 players.
std::vector<std::string> counter_keys();

}  // namespace pawnrise::game
