#include "game/wallet.h"

#include <algorithm>
#include <cmath>

#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/value.h"

namespace pawnrise::game {

float balance(App& app) {
  return app.prefs().get_float(keys::Coins);
}

void ensure_balance(App& app) {
  if (!app.prefs().has(keys::Coins)) app.prefs().set_float(keys::Coins, kStartingBalance);
}

bool can_afford(App& app, float price) {
  return balance(app) >= price;
}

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
  const float next =
      sum > kBalanceCeiling ? std::max(coins, kBalanceCeiling) : static_cast<float>(sum);
  app.prefs().set_float(keys::Coins, next);
}

std::string coins_text(float coins) {
  if (std::isfinite(coins) && coins == std::trunc(coins) && std::fabs(coins) < 1e15f)
    return std::to_string(static_cast<long long>(coins));
  return format_float(coins);
}

}  // namespace pawnrise::game
