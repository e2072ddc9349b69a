// The hand-over of a 16- or 32-player tournament match's result to the group stage and its
// knockout: the match is counted, the group match day recorded with everybody else's matches,
// the groups qualified after the third day, and the match screen shows what follows: the
// victory or defeat form of the result panel, the wait for the next match's notification, or
// the tournament won with its prize.

#include <string>
#include <vector>

#include "modes/tournament_match.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/ui.h"
#include "services/ad_layer.h"

namespace pawnrise::modes {

namespace {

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
  const std::optional<Qualified> q = tournament_of(progress).qualify(app().prefs(), str);
  if (!q) return;
  n1 = q->points[0];
  n2 = q->points[1];
  n3 = q->points[2];
  n4 = q->points[3];
  str1 = q->name_keys[0];
  str2 = q->name_keys[1];
  str3 = q->name_keys[2];
  str4 = q->name_keys[3];
  max1 = q->first;
  max2 = q->second;
}

void Tournament_Ludo_Dice::hand_over(int players, bool won) {
  App& ap = app();
  // Each group's request passes through the working fields, as the controller keeps it.
  const FindTwo find_two = [this](const std::string& text) {
    const std::vector<std::string> items = items_of(text);
    tempValues.clear();
    tempParameters.clear();
    tempQualifyPlayers.clear();
    for (std::size_t i = 0; i < items.size(); ++i)
      (i < 4 ? tempValues : i < 8 ? tempParameters : tempQualifyPlayers) += items[i];
    Find_2_MaxValues(text);
  };
  const Outcome o = tournament_of(progress).group_result(ap, players, won, find_two);
  if (o.group_stage) {
    Toss_HT = o.day.toss;
    a = o.day.a;
    b = o.day.b;
  }
  const ObjRef& form = SemiFinalVictoryPanel;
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
      TournamentNotification();
      break;
    case Shown::TournamentWon:
      if (players == 32) ads::destroy_all_banners(ap);
      if (VictoryPanel) VictoryPanel->set_active(true);
      ads::banner(ap, kBottom);
      pay_prize(players);
      break;
    case Shown::Nothing:
      // The title was decided before this match: it still ends, as a win of its own.
      end_unplaced_win(true);
      break;
  }
}

void Tournament_Ludo_Dice::Tournament_16_I_won() {
  hand_over(16, true);
}
void Tournament_Ludo_Dice::Tournament_16_I_Lost() {
  hand_over(16, false);
}
void Tournament_Ludo_Dice::Tournament_32_I_won() {
  hand_over(32, true);
}
void Tournament_Ludo_Dice::Tournament_32_I_Lost() {
  hand_over(32, false);
}

}  // namespace pawnrise::modes
