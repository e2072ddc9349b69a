/*
 * Raises stored counters without overflow and lists the keys that are counted.
 */
#include "game/counters.h"

#include "game/keys.h"
#include "platform/prefs.h"

namespace pawnrise::game {

// At the ceiling the sum stays put: 2147483647 plus 1 writes and returns 2147483647. A negative
// amount counts down, stopping at the smallest int.
int count_up(PrefStore& prefs, std::string_view key, int amount) {
  const int v = saturating_add(prefs.get_int(key), amount);
  prefs.set_int(key, v);
  return v;
}

std::vector<std::string> counter_keys() {
  std::vector<std::string> out;
  for (std::string_view k :
       {keys::TotalGames, keys::WinGames, keys::LoseGames, keys::MyPoints, keys::OpponentPoints,
        keys::Tournament_4Players, keys::Tournament_8Players, keys::TournamentCounter_16Players,
        keys::TournamentCounter_32Players, keys::WinMatches_in_16players,
        keys::WinMatches_in_32players})
    out.emplace_back(k);
  // Group records are numbered from 1 with four keys per entrant: 4 * (16 + 32) = 192, which with
  // the 11 above makes 203.
  for (int players : {16, 32})
    for (int i = 1; i <= players; ++i)
      for (const std::string& k :
           {keys::group_totalmatches(players, i), keys::group_winmatches(players, i),
            keys::group_losematches(players, i), keys::group_points(players, i)})
        out.push_back(k);
  return out;
}

}  // namespace pawnrise::game
