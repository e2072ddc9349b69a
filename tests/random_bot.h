#pragma once

// A bot that plays whatever match is on screen at random, as a player tapping would: the tests
// that stop a match and take it up again drive their matches with it.

#include <cstddef>
#include <vector>

#include "platform/app.h"
#include "platform/random.h"
#include "rules/match_core.h"
#include "rules/pin_core.h"

namespace pawnrise::testing::random_bot {

inline rules::MatchCore* match_of(App& app) {
  return app.find_behaviour<rules::MatchCore>();
}

// Taps a random offered pin, or else the released die; in a two-colour match only for Blue.
inline void act(App& app, Random& random, bool only_blue) {
  rules::MatchCore* d = match_of(app);
  if (!d || (only_blue && d->CurrentColor != "Blue")) return;
  std::vector<GameObject*> offered;
  for (GameObject* h : app.find_all_with_tag(rules::kBlinkerTag))
    if (!only_blue || h->parent()->tag() == "Blue") offered.push_back(h->parent());
  if (!offered.empty()) {
    app.tap(*offered[static_cast<std::size_t>(random.range(0, static_cast<int>(offered.size())))]);
    return;
  }
  if (d->DicePosition) app.tap(*d->DicePosition);
}

}  // namespace pawnrise::testing::random_bot
