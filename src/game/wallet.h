#pragma once

// The player's coins: the balance in the store, the only ways it changes, and the texts that
// show it. The store is the only copy; these helpers read and write it at the moment they run.

#include <array>
#include <string>
#include <string_view>

namespace pawnrise {
class App;
}

namespace pawnrise::game {

inline constexpr float kStartingBalance = 1000;
// The largest balance a 32-bit float holds exactly together with every whole number below it.
// Credits stop here, so the balance never turns into an approximation of itself.
inline constexpr float kBalanceCeiling = 16777216.0f;

float balance(App& app);
// Writes the starting balance when the store has none.
void ensure_balance(App& app);
// A balance equal to the price suffices.
bool can_afford(App& app, float price);
// Takes `price` only when the balance affords it, so the balance never goes below zero.
bool spend(App& app, float price);
// Adds a whole amount, stopping at kBalanceCeiling.
void credit(App& app, float amount);
// The balance as every coin text shows it: whole numbers without a decimal point.
std::string coins_text(float coins);

// --- what the game costs and pays, in coins

// A way into a match: the fee taken on entry and what a win pays.
struct MatchMoney {
  float fee;
  float prize;
};
inline constexpr MatchMoney kOffline = {200, 400};
inline constexpr MatchMoney kVersusComputer = {400, 800};
inline constexpr MatchMoney kOneVsOne = {500, 1000};

// Taken when the player quits the app from a match, if the balance affords it.
inline constexpr float kQuitPenalty = 100;

// A tournament city: its "Tournament_WhichCity" value, its name as the texts say it, what
// unlocking it costs and the fee of each tournament there.
struct City {
  std::string_view mode;
  std::string_view name;
  float unlock_cost;
  float fee;
};
inline constexpr std::array<City, 6> kCities = {{
    {"LondonMode", "London", 2500, 1000},
    {"ParisMode", "Paris", 5000, 2000},
    {"NewYorkMode", "New York", 8500, 3000},
    {"SingaporeMode", "Singapore", 10000, 4000},
    {"TokyoMode", "Tokyo", 15000, 5000},
    {"TorontoMode", "Toronto", 20000, 6000},
}};
inline constexpr std::array<int, 4> kTournamentSizes = {4, 8, 16, 32};

// The city whose "Tournament_WhichCity" value is `mode`; none for any other value.
constexpr const City* city_of(std::string_view mode) {
  for (const City& c : kCities)
    if (c.mode == mode) return &c;
  return nullptr;
}
// Winning the final pays every entrant's fee.
constexpr float tournament_prize(const City& city, int players) {
  return city.fee * static_cast<float>(players);
}

// Every rewarded video watched to its end, whichever button asked for it.
inline constexpr float kRewardedVideo = 1000;
// The daily reward panel's two coin buttons.
inline constexpr float kDailyCoins = 100;
inline constexpr float kCoinChest = 50000;
// Board n (1 to 5) of the shop costs 2500 coins a step; all five at once cost the same whatever
// is owned already.
constexpr float board_price(int n) {
  return 2500.0f * static_cast<float>(n);
}
inline constexpr float kAllBoardsPrice = 15000;

// --- the texts made from those numbers
std::string fee_taken_text(float fee);             // "200 Coins are Deducted"
std::string too_few_coins_text(float price);       // "Your coin is less then 200"
std::string coins_added_text(float amount);        // "400 coins are added"
std::string coins_deducted_text(float amount);     // "500 coins are deducted"
std::string city_unlocked_text(const City& city);  // "Unlock London Mode, 2500 coins deducted"
std::string prize_won_text(float prize);           // "Congratulations You Won 4000 Coins"
// The entry panels' own lines.
std::string entry_fee_text(float fee);           // "Entry fee: 200 coins"
std::string match_costs_text(float fee);         // "This match costs 200 coins"
std::string entry_and_prize_text(MatchMoney m);  // "Entry 400 coins - a win pays 800"
std::string win_takes_text(float prize);         // "Win and take 800 coins"
// The shop's and the rewards' own lines.
std::string spent_text(float price);                           // "15000 Coins Deducted"
std::string reward_added_text(float amount);                   // "1000 coins successfully Added"
std::string buy_for_text(std::string_view what, float price);  // "All boards for 15000"
std::string plus_coins_text(std::string_view what, float amount);  // "Watch a video +1000"
std::string collect_text(float amount);                            // "Collect 100 coins"

}  // namespace pawnrise::game
