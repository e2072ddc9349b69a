#pragma once

// The one way from the menu into a match. A mode's coin-check panel offers play and home when
// the balance pays the fee and the shop otherwise; the fee goes with its toast, or a toast says
// the coins are too few and nothing changes; then the menu's advertisement cover hides the menu
// while the match screen loads. Each entry (offline, versus computer, one versus one, the
// tournament) takes these steps in its own order.

#include <string>

#include "platform/game_object.h"
#include "platform/task.h"

namespace pawnrise::frontend {

class LevelManager;

class EntryFlow {
 public:
  // The coin-check panel's buttons.
  struct Buttons {
    const ObjRef& shop;
    const ObjRef& play;
    const ObjRef& home;
  };
  EntryFlow(LevelManager& menu, float fee, Buttons buttons)
      : menu_(menu), fee_(fee), buttons_(buttons) {}

  float fee() const { return fee_; }
  bool affordable() const;
  // The coin check: play and home when the balance pays the fee, else the shop.
  void offer_play() const;
  // True when the balance pays the fee; else the too-few toast.
  bool check_coins() const;
  // Takes the fee, refreshes the coin texts and says so; with too few coins only the too-few
  // toast, and nothing changes.
  bool take_fee() const;

 private:
  LevelManager& menu_;
  float fee_;
  Buttons buttons_;
};

// The cover over the menu for `seconds` of game time, then `screen`. A screen this build lacks
// takes the cover away again rather than leave it over the menu for good.
Task cover_then_load(LevelManager& menu, std::string screen, double seconds);

}  // namespace pawnrise::frontend
