// The hand-over of a 16- or 32-player tournament match's result to the group stage and its
// knockout: the match is counted, the group match day recorded with everybody else's matches,
// the groups qualified after the third day, and the match screen shows what follows: the
// victory or defeat form of the result panel, the wait for the next match's notification, or
// the tournament won with its prize.

#include <string>
#include <tuple>
#include <vector>

#include "modes/tournament_match.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/ui.h"
#include "services/ad_layer.h"
#include "tournament/group_stage.h"

namespace pawnrise::modes {

namespace {

using tournament::GroupFormat;
using tournament::Outcome;
using tournament::Shown;

GameObject* form_part(const ObjRef& panel, int i) {
  GameObject* box = panel ? panel->child(0) : nullptr;
  return box ? box->child(i) : nullptr;
}

void set_line(const ObjRef& panel, int i, const char* text) {
  if (GameObject* o = form_part(panel, i))
    if (Text* t = o->get<Text>()) t->text = text;
}

// The ten items of a qualification request, each with the space that follows it.
std::vector<std::string> items_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t space = text.find(' ', start);
    if (space == std::string::npos) space = text.size() - 1;
    out.push_back(text.substr(start, space - start + 1));
    start = space + 1;
  }
  return out;
}

}  // namespace

void Tournament_Ludo_Dice::Find_2_MaxValues(std::string str) {
  const std::optional<tournament::QualificationRequest> request =
      tournament::parse_qualification(str);
  if (!request) return;
  n1 = request->points[0];
  n2 = request->points[1];
  n3 = request->points[2];
  n4 = request->points[3];
  str1 = request->name_keys[0];
  str2 = request->name_keys[1];
  str3 = request->name_keys[2];
  str4 = request->name_keys[3];
  std::tie(max1, max2) = tournament::qualify_group(app().prefs(), *request);
}

namespace {

void hand_over(Tournament_Ludo_Dice& d, int players, bool won) {
  const GroupFormat* f = tournament::group_format(players);
  if (!f) return;
  App& ap = d.app();
  const tournament::FindTwo find_two = [&d](const std::string& text) {
    const std::vector<std::string> items = items_of(text);
    d.tempValues.clear();
    d.tempParameters.clear();
    d.tempQualifyPlayers.clear();
    for (std::size_t i = 0; i < items.size(); ++i)
      (i < 4 ? d.tempValues : i < 8 ? d.tempParameters : d.tempQualifyPlayers) += items[i];
    d.Find_2_MaxValues(text);
  };
  const Outcome o =
      won ? tournament::player_won(ap, *f, find_two) : tournament::player_lost(ap, *f, find_two);
  if (o.group_stage) {
    d.Toss_HT = o.day.toss;
    d.a = o.day.a;
    d.b = o.day.b;
  }
  const ObjRef& form = d.SemiFinalVictoryPanel;
  switch (o.shown) {
    case Shown::VictoryForm:
      ads::destroy_all_banners(ap);
      if (form) form->set_active(true);
      set_line(form, 0, "Victory");
      set_line(form, 1, "Congratulations! you won the match");
      break;
    case Shown::DefeatForm:
      ads::destroy_all_banners(ap);
      if (form) form->set_active(true);
      if (GameObject* mark = form_part(form, 2)) mark->set_active(false);
      if (GameObject* mark = form_part(form, 3)) mark->set_active(true);
      set_line(form, 0, "Defeat");
      set_line(form, 1, "Try again! you lose the match");
      if (o.tournament_over && form) {
        // The panel's own ways on, not the like-named ones of the ended tournament.
        for (int i = 0; i < form->child_count(); ++i) {
          GameObject* way = form->child(i);
          const std::string& name = way->name();
          if (name == "NextMatch" || name == "Home") way->set_active(false);
          if (name == "TournamentOver") way->set_active(true);
        }
      }
      if (o.cancel_notifications) ap.device().cancel_all();
      break;
    case Shown::NextMatchNotified:
      d.TournamentNotification();
      break;
    case Shown::TournamentWon:
      if (players == 32) ads::destroy_all_banners(ap);
      if (d.VictoryPanel) d.VictoryPanel->set_active(true);
      ads::banner(ap, kBottom);
      d.pay_prize(players);
      break;
    case Shown::Nothing:
      // The title was decided before this match: it still ends, as a win of its own.
      d.end_unplaced_win(true);
      break;
  }
}

}  // namespace

void Tournament_Ludo_Dice::Tournament_16_I_won() {
  hand_over(*this, 16, true);
}
void Tournament_Ludo_Dice::Tournament_16_I_Lost() {
  hand_over(*this, 16, false);
}
void Tournament_Ludo_Dice::Tournament_32_I_won() {
  hand_over(*this, 32, true);
}
void Tournament_Ludo_Dice::Tournament_32_I_Lost() {
  hand_over(*this, 32, false);
}

}  // namespace pawnrise::modes
