#pragma once

// How the screens and the store know each tournament city beyond its money (the wallet's table
// holds what a city costs and pays): its lock flag, the tags of its lock marks and prize text,
// its card in the carousel, its active-users widget and description text, and how many players
// its card says are online.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/wallet.h"

namespace pawnrise::tournament {

struct CityNames {
  std::string_view mode;         // the "Tournament_WhichCity" value
  std::string_view lock_key;     // 1 locked, 0 unlocked
  std::string_view carousel;     // the object name of its card in the carousel
  std::string_view info_widget;  // the carousel controller's active-users widget field
  std::string_view info_text;    // the carousel controller's description text field
  std::string_view lock_label_tag, lock_image_tag, prize_text_tag;
  int fewest_active, most_active;  // both ends included
};

inline constexpr std::array<CityNames, 6> kCityNames{{
    {"LondonMode", "LondonModelock", "London", "LondonInfo", "Londontext", "London_LockText",
     "LondonLock", "London_PrizeText", 200, 219},
    {"ParisMode", "ParisModelock", "Paris", "ParisInfo", "Paristext", "Paris_LockText", "ParisLock",
     "Paris_PrizeText", 150, 169},
    {"NewYorkMode", "NewYorkModelock", "NewYork", "NewYorkInfo", "Newyorktext", "NewYork_LockText",
     "NewYorkLock", "NewYork_PrizeText", 90, 99},
    {"SingaporeMode", "SingaporeModelock", "Singapore", "SingaporeInfo", "singapretext",
     "Singapore_LockText", "SingaporeLock", "Singapore_PrizeText", 110, 129},
    {"TokyoMode", "TokyoModelock", "Tokyo", "TokyoInfo", "tokyotext", "Tokyo_LockText", "TokyoLock",
     "Tokyo_PrizeText", 120, 129},
    {"TorontoMode", "TorontoModelock", "Toronto", "TorontoInfo", "torontotext", "Toronto_LockText",
     "TorontoLock", "Toronto_PrizeText", 130, 149},
}};
// Both tables list the same cities in the same order, so a city's entry in one is found by its
// place in the other.
constexpr bool lists_the_wallets_cities() {
  if (kCityNames.size() != game::kCities.size()) return false;
  for (std::size_t i = 0; i < kCityNames.size(); ++i)
    if (kCityNames[i].mode != game::kCities[i].mode) return false;
  return true;
}
static_assert(lists_the_wallets_cities(),
              "tournament/cities.h and game::kCities must list the "
              "same cities in the same order");

// The wallet's entry of the same city.
inline const game::City& money_of(const CityNames& c) {
  return game::kCities[static_cast<std::size_t>(&c - kCityNames.data())];
}

inline const CityNames* city_names_of(std::string_view mode) {
  for (const CityNames& c : kCityNames)
    if (c.mode == mode) return &c;
  return nullptr;
}

// The number of players a "NumberOfPlayers_InTournament" value names; none for any other text.
inline std::optional<int> players_in(std::string_view size) {
  for (int n : game::kTournamentSizes)
    if (size == "NumberOfPlayers_" + std::to_string(n)) return n;
  return std::nullopt;
}

}  // namespace pawnrise::tournament
