// The main menu's description: the menu's own fields and operations, then those of the mode
// entries that live in files of their own, so each entry stays beside its mode.

#include "frontend/level_manager.h"

namespace pawnrise::frontend {

const ClassInfo& LevelManager::class_info() const {
  static const ClassInfo info = [] {
    Describer<LevelManager> d(kClassName);
    describe(d);
    describe_computer_entry(d);
    describe_online_entry(d);
    describe_rewards(d);
    describe_tournament_entry(d);
    describe_rating_and_sharing(d);
    describe_social_login(d);
    return d.take();
  }();
  return info;
}

}  // namespace pawnrise::frontend
