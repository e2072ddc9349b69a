#pragma once

// The player's coins: the balance in the store, the only ways it changes, and the texts that
// show it. The store is the only copy; these helpers read and write it at the moment they run.

#include <string>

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
// A spend that succeeds only when the stored balance is at least `price`.
bool can_afford(App& app, float price);
bool spend(App& app, float price);
// Adds a whole amount, stopping at kBalanceCeiling.
void credit(App& app, float amount);
// The balance as every coin text shows it: whole numbers without a decimal point.
std::string coins_text(float coins);

}  // namespace pawnrise::game
