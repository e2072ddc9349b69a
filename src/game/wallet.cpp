/*
 * Keeps the coin balance in the preference store and words the lines that show amounts of coins.
 * Spending and crediting both start from balance(), so a damaged stored value counts as 0 before
 * any sum is made, and both write the result straight back. The text helpers change nothing in the
 * store; each passes its amounts through coins_text(), so a number looks the same in all of them.
 */
#include "game/wallet.h"

#include <algorithm>
#include <cmath>

#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/value.h"

namespace pawnrise::game {

// A stored balance that is not finite or is below zero is damaged: it reads as no coins, so
// nothing is spent from it and the next credit replaces it.
float balance(App& app) {
  const float coins = app.prefs().get_float(keys::Coins);
  return std::isfinite(coins) && coins >= 0 ? coins : 0.0f;
}

// Only the key's presence counts: a balance spent down to 0, or a damaged one, is not topped up
// again.
void ensure_balance(App& app) {
  if (!app.prefs().has(keys::Coins)) app.prefs().set_float(keys::Coins, kStartingBalance);
}

bool can_afford(App& app, float price) {
  return balance(app) >= price;
}

// Leaves the store untouched on refusal. With 500 coins a price of 400 leaves 100, a price of 500
// leaves 0 and a price of 501 is refused.
bool spend(App& app, float price) {
  const float coins = balance(app);
  if (coins < price) return false;
  app.prefs().set_float(keys::Coins, coins - price);
  return true;
}

void credit(App& app, float amount) {
  const float coins = balance(app);
  // Compared in double: coins + amount in float would already have rounded past the ceiling.
  const double sum = static_cast<double>(coins) + static_cast<double>(amount);
  // A balance of 16777000 credited with 500 is stored as 16777216. The max keeps a stored balance
  // that already lies above the ceiling, which a credit would otherwise cut down.
  const float next =
      sum > kBalanceCeiling ? std::max(coins, kBalanceCeiling) : static_cast<float>(sum);
  app.prefs().set_float(keys::Coins, next);
}

std::string coins_text(float coins) {
  // Below 1e15 the cast to long long cannot overflow, so 2500 prints as "2500"; a fraction, a
  // larger number or one that is not finite goes to format_float().
  if (std::isfinite(coins) && coins == std::trunc(coins) && std::fabs(coins) < 1e15f)
    return std::to_string(static_cast<long long>(coins));
  return format_float(coins);
}

std::string fee_taken_text(float fee) {
  return coins_text(fee) + " Coins are Deducted";
}

std::string too_few_coins_text(float price) {
  std::string out = "Your coin is less then ";
  out += coins_text(price);
  return out;
}

std::string coins_added_text(float amount) {
  return coins_text(amount) + " coins are added";
}

std::string coins_deducted_text(float amount) {
  return coins_text(amount) + " coins are deducted";
}

std::string city_unlocked_text(const City& city) {
  std::string out = "Unlock ";
  out += city.name;
  out += " Mode, ";
  out += coins_text(city.unlock_cost);
  out += " coins deducted";
  return out;
}

std::string prize_won_text(float prize) {
  std::string out = "Congratulations You Won ";
  out += coins_text(prize);
  out += " Coins";
  return out;
}

std::string entry_fee_text(float fee) {
  std::string out = "Entry fee: ";
  out += coins_text(fee);
  out += " coins";
  return out;
}

std::string match_costs_text(float fee) {
  std::string out = "This match costs ";
  out += coins_text(fee);
  out += " coins";
  return out;
}

// Both numbers come from one MatchMoney, so the prize shown belongs to the fee shown.
std::string entry_and_prize_text(MatchMoney m) {
  std::string out = "Entry ";
  out += coins_text(m.fee);
  out += " coins - a win pays ";
  out += coins_text(m.prize);
  return out;
}

std::string win_takes_text(float prize) {
  std::string out = "Win and take ";
  out += coins_text(prize);
  out += " coins";
  return out;
}

std::string spent_text(float price) {
  return coins_text(price) + " Coins Deducted";
}

std::string reward_added_text(float amount) {
  return coins_text(amount) + " coins successfully Added";
}

std::string buy_for_text(std::string_view what, float price) {
  std::string out(what);
  out += " for ";
  out += coins_text(price);
  return out;
}

std::string plus_coins_text(std::string_view what, float amount) {
  std::string out(what);
  out += " +";
  out += coins_text(amount);
  return out;
}

std::string collect_text(float amount) {
  std::string out = "Collect ";
  out += coins_text(amount);
  out += " coins";
  return out;
}

}  // namespace pawnrise::game
