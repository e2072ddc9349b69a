#pragma once

// The six tournament cities: what each costs to unlock and to enter, the prize of its final, and
// the names the screens and the store know it by. Every number of a city is here once; the prize
// of a final is always the entry fee times the number of players.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pawnrise::game {

struct City {
  std::string_view mode;         // the "Tournament_WhichCity" value
  std::string_view lock_key;     // 1 locked, 0 unlocked
  std::string_view display;      // as the messages name it ("New York")
  std::string_view carousel;     // the object name of its card in the carousel
  std::string_view info_widget;  // the carousel controller's active-users widget field
  std::string_view info_text;    // the carousel controller's description text field
  std::string_view lock_label_tag, lock_image_tag, prize_text_tag;
  int unlock_cost;
  int entry_fee;
  int fewest_active, most_active;  // both ends included
};

inline constexpr std::array<City, 6> kCities{{
    {"LondonMode", "LondonModelock", "London", "London", "LondonInfo", "Londontext",
     "London_LockText", "LondonLock", "London_PrizeText", 2500, 1000, 200, 219},
    {"ParisMode", "ParisModelock", "Paris", "Paris", "ParisInfo", "Paristext", "Paris_LockText",
     "ParisLock", "Paris_PrizeText", 5000, 2000, 150, 169},
    {"NewYorkMode", "NewYorkModelock", "New York", "NewYork", "NewYorkInfo", "Newyorktext",
     "NewYork_LockText", "NewYorkLock", "NewYork_PrizeText", 8500, 3000, 90, 99},
    {"SingaporeMode", "SingaporeModelock", "Singapore", "Singapore", "SingaporeInfo",
     "singapretext", "Singapore_LockText", "SingaporeLock", "Singapore_PrizeText", 10000, 4000, 110,
     129},
    {"TokyoMode", "TokyoModelock", "Tokyo", "Tokyo", "TokyoInfo", "tokyotext", "Tokyo_LockText",
     "TokyoLock", "Tokyo_PrizeText", 15000, 5000, 120, 129},
    {"TorontoMode", "TorontoModelock", "Toronto", "Toronto", "TorontoInfo", "torontotext",
     "Toronto_LockText", "TorontoLock", "Toronto_PrizeText", 20000, 6000, 130, 149},
}};

// The city of a "Tournament_WhichCity" value; none for any other text.
inline const City* city_by_mode(std::string_view mode) {
  for (const City& c : kCities)
    if (c.mode == mode) return &c;
  return nullptr;
}
inline const City* city_by_carousel_name(std::string_view name) {
  for (const City& c : kCities)
    if (c.carousel == name) return &c;
  return nullptr;
}
inline const City* city_by_display(std::string_view display) {
  for (const City& c : kCities)
    if (c.display == display) return &c;
  return nullptr;
}

// The number of players a "NumberOfPlayers_InTournament" value names; none for any other text.
inline std::optional<int> players_in(std::string_view size) {
  for (int n : {4, 8, 16, 32})
    if (size == "NumberOfPlayers_" + std::to_string(n)) return n;
  return std::nullopt;
}

inline int final_prize(const City& c, int players) {
  return c.entry_fee * players;
}

inline std::string unlock_done_message(const City& c) {
  return "Unlock " + std::string(c.display) + " Mode, " + std::to_string(c.unlock_cost) +
         " coins deducted";
}
inline std::string unlock_refused_message(const City& c) {
  return "Your coin is less then " + std::to_string(c.unlock_cost);
}
inline std::string fee_taken_message(const City& c) {
  return std::to_string(c.entry_fee) + " Coins are Deducted";
}

}  // namespace pawnrise::game
