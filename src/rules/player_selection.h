#pragma once

// The offline match's player count: which colours take part. The flags are class-wide and
// outlive screen changes; the main menu's player-count panel sets them, every match screen reads
// them.

#include "platform/behaviour.h"
#include "rules/move_rules.h"

namespace pawnrise::rules {

class PlayerSelection : public Controller<PlayerSelection> {
 public:
  static constexpr const char* kClassName = "PlayerSelection";
  static void describe(Describer<PlayerSelection>& d);

  static inline ClassWide<bool> BluePlayerEnable{false};
  static inline ClassWide<bool> RedPlayerEnable{false};
  static inline ClassWide<bool> GreenPlayerEnable{false};
  static inline ClassWide<bool> YellowPlayerEnable{false};

  // The panel's first start on a visit to the menu forgets the last choice.
  void on_start() override;

  void TwoPlayersGame();
  void ThreePlayersGame();
  void FourPlayersGame();

  static Seating seating() {
    return seating_from_flags(BluePlayerEnable, RedPlayerEnable, GreenPlayerEnable,
                              YellowPlayerEnable);
  }

 private:
  static void set(bool blue, bool red, bool green, bool yellow);
};

}  // namespace pawnrise::rules
