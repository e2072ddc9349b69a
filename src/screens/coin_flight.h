#pragma once

// Coins flying to the balance: when a panel that pays is on screen and the balance has risen, a
// few coins fly from the panel to the top bar's balance, which shows above whatever dims the
// screen and counts up from the old amount as they land, with a clink for each. Purely a look:
// the store is credited where and when the game credits it, and the top bar's own text follows
// the store as before.

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace pawnrise::rules {
class GamePanelsManager;
}

namespace pawnrise::screens {

inline constexpr const char* kCoinLandClip = "Coin_Land";

class CoinFlight : public Behaviour {
 public:
  static constexpr int kCoins = 5;
  static constexpr double kFlightTime = 0.6;  // each coin's way to the balance
  static constexpr double kStagger = 0.06;    // between one coin's start and the next
  static constexpr double kWholeTime = kFlightTime + (kCoins - 1) * kStagger;

  // While `panel` shows, a rise of the balance flies from `source` on it to the balance.
  void pays_from(GameObject& panel, GameObject& source);
  // The same for a panel that shows the balance itself, as its coin picture and amount.
  void pays_from(GameObject& panel, GameObject& source, GameObject& coin, GameObject& amount);
  // What hides the screen at times (the advertisement cover): the coins wait until it is gone.
  void waits_for(GameObject& cover);

  void update() override;

  // The parts, built by build_coin_flight.
  Handle balance_coin, balance_text;  // the top bar's coin picture and amount
  GameObject* badge = nullptr;        // their copy above the panels
  GameObject* badge_coin = nullptr;
  Text* badge_text = nullptr;
  std::vector<GameObject*> coins;
  bool light_balance = false;  // the copy in white, whatever the colour of the balance's text

  // The amount the copy of the balance shows, and whether a flight is under way.
  float shown_amount() const { return shown_; }
  bool flying() const { return flight_start_ >= 0; }

 private:
  struct Payer {
    Handle panel, source;
    Handle coin, amount;  // empty: the balance's own
  };
  const Payer* showing() const;
  bool covered() const;
  void begin(const Payer& p);
  void hold(const Payer& p);
  void fly(double elapsed);
  void place_badge(const Handle& coin, const Handle& amount);
  void play_clink();
  void beat();
  void cover_amount(const Handle& amount);
  void uncover_amount();

  std::vector<Payer> payers_;
  std::vector<Handle> covers_;
  float base_ = -1;  // the balance before the panel that pays came up
  float from_ = 0, to_ = 0, shown_ = 0;
  double flight_start_ = -1;
  int landed_ = 0;
  double last_landing_ = -10;
  float src_x_ = 0, src_y_ = 0;
  // The amount the copy stands over, kept out of sight (its ink's alpha) while the copy shows.
  Handle covered_amount_;
  float covered_alpha_ = 1;
};

// The flight's root, over every panel and under the cover, aimed at the match's top-bar balance.
CoinFlight& build_coin_flight(App& app, rules::GamePanelsManager& gpm);
// The same over a screen whose panels show the balance themselves.
CoinFlight& build_coin_flight(App& app);

}  // namespace pawnrise::screens
