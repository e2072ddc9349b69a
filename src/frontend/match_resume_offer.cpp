// The main menu's offer to continue a match the process lost (it was killed, crashed or lost
// power in the middle of it): Continue plays on from the match's last stable point, Give up
// drops it and changes nothing else. The player did not quit, so neither costs anything.

#include "frontend/level_manager.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/ui.h"
#include "rules/match_resume.h"

namespace pawnrise::frontend {
namespace {

const LevelManager::Facet kMatchResumeOfferFacet("match resume",
                                                 &LevelManager::describe_match_resume);

}  // namespace

void LevelManager::describe_match_resume(Describer<LevelManager>& d) {
  using L = LevelManager;
  d.field("ContinueMatch_Panel", &L::ContinueMatch_Panel)
      .field("ContinueMatch_Text", &L::ContinueMatch_Text)
      .op("OfferKeptMatch", &L::OfferKeptMatch)
      .op("ContinueMatch", &L::ContinueMatch)
      .op("GiveUpMatch", &L::GiveUpMatch);
}

void LevelManager::OfferKeptMatch() {
  App& a = app();
  if (!rules::match_kept(a)) return;
  const std::optional<rules::MatchSnapshot> s = rules::kept_match(a);
  if (!s) {
    rules::forget_match_snapshot(a);
    ShowToast_Msg(rules::kUnreadableMatchToast);
    return;
  }
  ui::set_text(ContinueMatch_Text, rules::describe_match(*s));
  ui::show(ContinueMatch_Panel, true);
}

void LevelManager::ContinueMatch() {
  ui::show(ContinueMatch_Panel, false);
  (void)rules::continue_kept_match(app());
}

void LevelManager::GiveUpMatch() {
  ui::show(ContinueMatch_Panel, false);
  rules::give_up_kept_match(app());
}

}  // namespace pawnrise::frontend
