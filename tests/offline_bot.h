#pragma once

// A player that taps as soon as it may: a random highlighted pin, or else the released die.
// Used by the whole-match tests and the match benchmark.

#include <span>

#include "platform/app.h"
#include "platform/random.h"
#include "rules/offline_match.h"

namespace pawnrise::testing {

class TappingBot {
 public:
  explicit TappingBot(std::uint64_t seed) : random_(seed) {}

  // Queues this frame's tap, if any; the app delivers it in its next frame.
  void act(App& app) {
    const std::span<GameObject* const> offered = app.find_all_with_tag(rules::kBlinkerTag);
    if (!offered.empty()) {
      GameObject* pin =
          offered[static_cast<std::size_t>(random_.range(0, static_cast<int>(offered.size())))]
              ->parent();
      app.tap(*pin);
      return;
    }
    if (rules::Dice2D_Rotation::Diceclick)
      if (auto* d = app.find_behaviour<rules::Dice2D_Rotation>(); d && d->DicePosition)
        app.tap(*d->DicePosition);
  }

 private:
  Random random_;
};

}  // namespace pawnrise::testing
