/*
 * Carries a tournament match from its start to a recorded result and shows what that result leads
 * to. Check_For_Winning, end_in_draw, YouWin and YouLose each leave at once if match_complete() is
 * true, then call record_result() and branch on the tournament size read from the preference
 * store. Sizes 4 and 8 are settled here, wins through knockout_won; 16 and 32 go to hand_over,
 * which comes back for the waiting panel, the prize or an unplaced win. The store carries the
 * points, mode, city and notification status between these steps. `progress` must be set before
 * on_start, which already uses it.
 */
#include "modes/tournament_match.h"

#include <vector>

#include "game/counters.h"
#include "game/wallet.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/error.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "rules/match_resume.h"
#include "services/ad_layer.h"

namespace pawnrise::modes {

namespace {

// The stage's text of a panel laid out as a box (child 0) holding a title and a line.
Text* panel_line(const ObjRef& panel, int line) {
  // Each level may be absent, and the result is then null; callers test it and leave the text out.
  if (!panel) return nullptr;
  GameObject* box = panel->child(0);
  GameObject* t = box ? box->child(line) : nullptr;
  return t ? t->get<Text>() : nullptr;
}

}  // namespace

const TournamentProgress& tournament_of(const TournamentProgress* progress) {
  check(progress != nullptr,
        "a tournament controller was built without its tournament: the "
        "match screen sets `progress` before the match starts");
  return *progress;
}

void Tournament_Ludo_Dice::describe(Describer<Tournament_Ludo_Dice>& d) {
  using D = Tournament_Ludo_Dice;
  // The shared opponent-match members are registered first, then this class's own under their
  // exact member names. `progress` is not among them, so it has to be set in code by the match
  // screen.
  describe_opponent_match(d);
  d.field("QuaterFinalVictoryPanel", &D::QuaterFinalVictoryPanel)
      .field("SemiFinalVictoryPanel", &D::SemiFinalVictoryPanel)
      .field("Tournament_Panel", &D::Tournament_Panel)
      .field("Toss_HT", &D::Toss_HT)
      .field("n1", &D::n1)
      .field("n2", &D::n2)
      .field("n3", &D::n3)
      .field("n4", &D::n4)
      .field("str1", &D::str1)
      .field("str2", &D::str2)
      .field("str3", &D::str3)
      .field("str4", &D::str4)
      .field("tempValues", &D::tempValues)
      .field("tempParameters", &D::tempParameters)
      .field("tempQualifyPlayers", &D::tempQualifyPlayers)
      .field("max1", &D::max1)
      .field("max2", &D::max2)
      .field("a", &D::a)
      .field("b", &D::b)
      .op("TournamentNotification", &D::TournamentNotification)
      .op("CreateChannel", &D::CreateChannel)
      .op("SendNotification_Daily24Hours", &D::SendNotification_Daily24Hours)
      .op("SendNotification_Daily48Hours", &D::SendNotification_Daily48Hours)
      .op("SendNotification_Weekly7Days", &D::SendNotification_Weekly7Days)
      .op("SendNotification_Weekly14Days", &D::SendNotification_Weekly14Days)
      .op("SendNotification_Weekly30Days", &D::SendNotification_Weekly30Days)
      .op("Tournament_16_I_won", &D::Tournament_16_I_won)
      .op("Tournament_16_I_Lost", &D::Tournament_16_I_Lost)
      .op("Tournament_32_I_won", &D::Tournament_32_I_won)
      .op("Tournament_32_I_Lost", &D::Tournament_32_I_Lost)
      .op("Find_2_MaxValues", &D::Find_2_MaxValues)
      .op("YouWin", &D::YouWin)
      .op("YouLose", &D::YouLose)
      .op("otherplayerstatuspanelactive2", &D::otherplayerstatuspanelactive2)
      .op("otherplayerstatuspanelactive3", &D::otherplayerstatuspanelactive3)
      .op("otherplayerstatuspanelactive4", &D::otherplayerstatuspanelactive4);
}

void Tournament_Ludo_Dice::on_start() {
  // This is the first use of `progress`, so a screen that did not set it is caught at the match
  // start and not when a result is due.
  CreateChannel();
  specificNumber = 0;
  app().device().keep_screen_awake(true);
  // Cleared before the base start, so that match_complete() does not answer with the previous
  // result of this same object while the base sets up.
  result_recorded_ = false;
  Base::on_start();
  // Both totals live in the store and outlast a match; left alone, the last match's points would
  // weigh in end_in_draw. restore_mode writes the same two keys, so it has to run after this or
  // its points are lost.
  app().prefs().set_int(keys::MyPoints, 0);
  app().prefs().set_int(keys::OpponentPoints, 0);
}

void Tournament_Ludo_Dice::record_result() {
  // Before any progress, count or prize: a match kept now would count again when continued.
  rules::forget_match_snapshot(app());
  // From here match_complete() is true even on paths that leave GameWin alone, such as a
  // quarter-final win.
  result_recorded_ = true;
}

void Tournament_Ludo_Dice::capture_mode(rules::MatchSnapshot& s) const {
  PrefStore& prefs = app().prefs();
  // With no known city in the store, fee_paid keeps whatever the snapshot already held.
  if (const game::City* city = game::city_of(prefs.get_text(keys::Tournament_WhichCity)))
    s.fee_paid = static_cast<int>(city->fee);
  s.my_points = prefs.get_int(keys::MyPoints);
  s.opponent_points = prefs.get_int(keys::OpponentPoints);
  capture_card<Tournament_ProfilePIc_Name>(app(), s);
  capture_replies(s);
}

void Tournament_Ludo_Dice::restore_mode(const rules::MatchSnapshot& s) {
  PrefStore& prefs = app().prefs();
  prefs.set_int(keys::MyPoints, s.my_points);
  prefs.set_int(keys::OpponentPoints, s.opponent_points);
  restore_card<Tournament_ProfilePIc_Name>(app(), s);
  restore_replies(s);
}

float Tournament_Ludo_Dice::next_think_mark() {
  return app().random().range(kTournamentThinkMarkMin, kTournamentThinkMarkMax);
}

void Tournament_Ludo_Dice::score(std::optional<Colour> c) {
  // An empty colour comes from a CurrentColor text that names none. Blue is the player and green
  // the opponent; other colours earn nothing. A six rolled by blue and a pin then leaving the yard
  // are two events, adding 200 to MyPoints.
  if (!c || (*c != Colour::Blue && *c != Colour::Green)) return;
  PrefStore& prefs = app().prefs();
  const std::string_view key = *c == Colour::Blue ? keys::MyPoints : keys::OpponentPoints;
  game::count_up(prefs, key, kPointsPerEvent);
}

// --- the result

void Tournament_Ludo_Dice::Check_For_Winning() {
  // Once recorded, a later finish changes no key, counter, balance or panel.
  if (match_complete()) return;
  // Blue is looked at first, so if both colours count as finished the match goes to the player.
  const bool blue = finished(Colour::Blue);
  if (!blue && !finished(Colour::Green)) return;
  record_result();
  const std::optional<int> players =
      tournament_players(app().prefs().get_text(keys::NumberOfPlayers_InTournament));
  if (blue)
    won_by_play(players);
  else
    lost_by_play(players);
}

void Tournament_Ludo_Dice::end_in_draw() {
  if (match_complete()) return;
  record_result();
  PrefStore& prefs = app().prefs();
  const std::optional<int> players =
      tournament_players(prefs.get_text(keys::NumberOfPlayers_InTournament));
  // With 400 points each the player wins; with 300 against 400 the player loses. The result then
  // takes the same path as a match played to its finish.
  if (prefs.get_int(keys::MyPoints) >= prefs.get_int(keys::OpponentPoints))
    won_by_play(players);
  else
    lost_by_play(players);
}

void Tournament_Ludo_Dice::won_by_play(std::optional<int> players) {
  App& ap = app();
  PrefStore& prefs = ap.prefs();
  const bool live = prefs.get_text(keys::TournamentMode) == kLiveTour;
  // A stage won before the final: its victory panel in a live tournament, else the wait for
  // the next match's notification.
  auto stage_won = [&](const ObjRef& panel, const char* event) {
    // Matches of a live tournament follow one another, so the panel leads on directly. In other
    // modes the player waits for a notification, and neither the stage panel nor the event is
    // used.
    if (!live) {
      TournamentNotification();
      return;
    }
    ads::destroy_adaptive(ap);
    show(panel);
    ap.analytics().log_event(event);
  };
  auto count_win = [&] {
    game::count_up(prefs, keys::TotalGames);
    game::count_up(prefs, keys::WinGames);
  };
  // An empty optional compares unequal to any number, so *players is read only when it holds 4 or
  // 8, and an unknown size falls through to the last branch.
  if (players == 4 || players == 8) {
    // The call counts the win in the bracket as well as naming the stage, so it must run once per
    // result. The match_complete() test in the callers ensures that.
    switch (tournament_of(progress).knockout_won(prefs, *players)) {
      case KnockoutStage::QuarterFinal:
        stage_won(QuaterFinalVictoryPanel, "A_Tournament_QuaterFinal_winning");
        break;
      case KnockoutStage::SemiFinal:
        stage_won(SemiFinalVictoryPanel, "A_Tournament_SemiFinal_winning");
        break;
      case KnockoutStage::Final:
        // Both sizes count the win, clear the notification status and pay the prize of their own
        // size. The 8-player final also sets GameWin and logs an event; after a 4-player final it
        // is result_recorded_ that keeps match_complete() true.
        if (players == 4) {
          show_tournament_victory();
          count_win();
          ads::banner(ap, kBottom);
          prefs.set_text(keys::NotificationStatus, "Clear");
          pay_prize(4);
        } else {
          ads::destroy_all_banners(ap);
          GameWin = true;
          show(VictoryPanel);
          count_win();
          prefs.set_text(keys::NotificationStatus, "Clear");
          ads::banner(ap, kBottom);
          pay_prize(8);
          ap.analytics().log_event("A_Tournament_final_winning");
        }
        break;
      case KnockoutStage::None:
        end_unplaced_win(true);
        break;
    }
  } else if (players == 16) {
    // For 16 and 32 players, group_result counts the match and its Outcome chooses the panel, the
    // wait or the prize, so nothing is added here.
    Tournament_16_I_won();
  } else if (players == 32) {
    Tournament_32_I_won();
  } else {
    end_unplaced_win(true);
  }
}

void Tournament_Ludo_Dice::end_unplaced_win(bool counted) {
  App& ap = app();
  PrefStore& prefs = ap.prefs();
  ads::destroy_all_banners(ap);
  GameWin = true;
  show_tournament_victory();
  // False comes from YouWin's own branches, which keep statistics out; won_by_play and hand_over
  // pass true.
  if (counted) {
    game::count_up(prefs, keys::TotalGames);
    game::count_up(prefs, keys::WinGames);
  }
  prefs.set_text(keys::NotificationStatus, "Clear");
  ads::banner(ap, kBottom);
}

void Tournament_Ludo_Dice::lost_by_play(std::optional<int> players) {
  App& ap = app();
  PrefStore& prefs = ap.prefs();
  ads::destroy_all_banners(ap);
  // GameWin marks the match as ended, not as won, so a defeat sets it too.
  GameWin = true;
  game::count_up(prefs, keys::TotalGames);
  game::count_up(prefs, keys::LoseGames);
  // With 16 or 32 players this banner may be short-lived: hand_over removes all banners again for
  // the defeat form and the waiting panel.
  ads::banner(ap, kBottom);
  if (players == 4 || players == 8) {
    show(DefeatPanel);
    // The knockout is over: no notification brings the player back to it.
    prefs.set_int(keys::IsTournamentPause, 1);
    prefs.set_text(keys::NotificationStatus, "Clear");
  } else if (players == 16) {
    Tournament_16_I_Lost();
  } else if (players == 32) {
    Tournament_32_I_Lost();
  } else {
    // No bracket to go back to: the defeat is shown and the match is over.
    show(DefeatPanel);
  }
  // Logged for a defeat at any stage and of any size, not just for a lost final.
  ap.analytics().log_event("A_Tournament_final_Lose");
}

void Tournament_Ludo_Dice::show_tournament_victory() {
  set_caption(kWonCaption);
  show(VictoryPanel);
}

void Tournament_Ludo_Dice::show(const ObjRef& panel) {
  // An unset panel is passed over, so the counting and storing around it still take place.
  if (panel) panel->set_active(true);
}

// There is no guard against a second payment in here: each call credits the prize again. Callers
// must have gone through record_result() first, as won_by_play does by way of Check_For_Winning or
// end_in_draw.
void Tournament_Ludo_Dice::pay_prize(int players) {
  App& ap = app();
  const game::City* city = game::city_of(ap.prefs().get_text(keys::Tournament_WhichCity));
  if (!city) return;
  const float prize = game::tournament_prize(*city, players);
  // Credited before Setcoins below, which would otherwise refresh the top bar with the old
  // balance.
  game::credit(ap, prize);
  // The top bar shows the new balance at once.
  if (gamePanelsManager)
    if (auto* gpm = gamePanelsManager->get<rules::GamePanelsManager>()) gpm->Setcoins();
  if (Text* t = panel_line(VictoryPanel, 1)) t->text = game::prize_won_text(prize);
  ap.device().toast(game::coins_added_text(prize));
}

void Tournament_Ludo_Dice::TournamentNotification() {
  App& ap = app();
  ads::destroy_all_banners(ap);
  const std::string mode = ap.prefs().get_text(keys::TournamentMode);
  // The stored mode picks the notification. A text outside these five, the live mode included,
  // posts nothing, while the status and the waiting panel below are set all the same.
  if (mode == "Daily24Hours")
    SendNotification_Daily24Hours();
  else if (mode == "Daily48Hours")
    SendNotification_Daily48Hours();
  else if (mode == "Weekly7Days")
    SendNotification_Weekly7Days();
  else if (mode == "Weekly14Days")
    SendNotification_Weekly14Days();
  else if (mode == "Weekly30Days")
    SendNotification_Weekly30Days();
  // The counterpart of "Clear", which is written once a final is won or a 4- or 8-player knockout
  // is lost in play.
  ap.prefs().set_text(keys::NotificationStatus, "Send");
  show(Tournament_Panel);
  if (Text* t = panel_line(Tournament_Panel, 1)) t->text = kWaitingText;
}

void Tournament_Ludo_Dice::CreateChannel() {
  tournament_of(progress).create_channel(app().device());
}

// In this method and the four after it, the text must equal the TournamentMode value that
// TournamentNotification compares, because the tournament picks the notification by it.
void Tournament_Ludo_Dice::SendNotification_Daily24Hours() {
  tournament_of(progress).notify_ready(app().device(), "Daily24Hours");
}
void Tournament_Ludo_Dice::SendNotification_Daily48Hours() {
  tournament_of(progress).notify_ready(app().device(), "Daily48Hours");
}
void Tournament_Ludo_Dice::SendNotification_Weekly7Days() {
  tournament_of(progress).notify_ready(app().device(), "Weekly7Days");
}
void Tournament_Ludo_Dice::SendNotification_Weekly14Days() {
  tournament_of(progress).notify_ready(app().device(), "Weekly14Days");
}
void Tournament_Ludo_Dice::SendNotification_Weekly30Days() {
  tournament_of(progress).notify_ready(app().device(), "Weekly30Days");
}

// Advances the bracket as a played win does, but for 4 and 8 players pays and counts nothing and
// shows the stage panel whatever the mode. Sizes 16 and 32 share hand_over with played matches, so
// a final won there still pays its prize.
void Tournament_Ludo_Dice::YouWin() {
  if (match_complete()) return;
  record_result();
  App& ap = app();
  PrefStore& prefs = ap.prefs();
  ads::destroy_all_banners(ap);
  auto final_won = [&] {
    show_tournament_victory();
    prefs.set_text(keys::NotificationStatus, "Clear");
  };
  const std::optional<int> players =
      tournament_players(prefs.get_text(keys::NumberOfPlayers_InTournament));
  if (players == 4 || players == 8) {
    switch (tournament_of(progress).knockout_won(prefs, *players)) {
      case KnockoutStage::QuarterFinal:
        show(QuaterFinalVictoryPanel);
        break;
      case KnockoutStage::SemiFinal:
        show(SemiFinalVictoryPanel);
        break;
      case KnockoutStage::Final:
        final_won();
        break;
      case KnockoutStage::None:
        end_unplaced_win(false);
        break;
    }
  } else if (players == 16) {
    Tournament_16_I_won();
  } else if (players == 32) {
    Tournament_32_I_won();
  } else {
    end_unplaced_win(false);
  }
}

void Tournament_Ludo_Dice::YouLose() {
  if (match_complete()) return;
  record_result();
  App& ap = app();
  ads::destroy_all_banners(ap);
  const std::optional<int> players =
      tournament_players(ap.prefs().get_text(keys::NumberOfPlayers_InTournament));
  // For these sizes the defeat is just captioned and shown; the statistics, pause flag and
  // notification status that lost_by_play writes stay as they are.
  if (players == 4 || players == 8) {
    set_caption(kLostCaption);
    show(DefeatPanel);
  } else if (players == 16) {
    Tournament_16_I_Lost();
  } else if (players == 32) {
    Tournament_32_I_Lost();
  } else {
    GameWin = true;
    set_caption(kLostCaption);
    show(DefeatPanel);
  }
}

// --- the other tables' results, as toasts

void Tournament_Ludo_Dice::status_toasts(std::string_view winner_key) {
  // The key holds an avatar folder number: 3 leads to "AVATAR/3/", and each picture in that folder
  // gives one toast bearing its name. An empty folder gives none.
  const int folder = app().prefs().get_int(winner_key);
  for (const Sprite& s : app().resources().folder("AVATAR/" + std::to_string(folder) + "/"))
    app().device().toast(s.name + " :  ");
}

Task Tournament_Ludo_Dice::status_then(std::string_view winner_key, int next) {
  // winner_key is a view into the caller's text, so it is used up here, before the wait; after a
  // suspension that text may be gone.
  status_toasts(winner_key);
  if (next == 0) co_return;
  co_await wait_real(kStatusToastGap);
  if (next == 3)
    otherplayerstatuspanelactive3();
  else
    otherplayerstatuspanelactive4();
}

// Starts a chain: the toasts for winner 2 come at once, those for 5 after ten seconds and those
// for 7 after twenty. Each link starts the next, so entering at otherplayerstatuspanelactive3
// gives just the last two.
void Tournament_Ludo_Dice::otherplayerstatuspanelactive2() {
  start_sequence(status_then(keys::SemiFinal_Winner(2), 3));
}
void Tournament_Ludo_Dice::otherplayerstatuspanelactive3() {
  start_sequence(status_then(keys::SemiFinal_Winner(5), 4));
}
void Tournament_Ludo_Dice::otherplayerstatuspanelactive4() {
  status_toasts(keys::SemiFinal_Winner(7));
}

std::optional<int> tournament_players(std::string_view size) {
  // The whole text has to match: "NumberOfPlayers_16" gives 16, while "NumberOfPlayers_1" or a
  // bare "16" gives none. A returned number is therefore always one of kTournamentSizes.
  for (int n : game::kTournamentSizes)
    if (size == "NumberOfPlayers_" + std::to_string(n)) return n;
  return std::nullopt;
}

// --- the opponent's card

void Tournament_ProfilePIc_Name::on_start() {
  App& ap = app();
  PrefStore& prefs = ap.prefs();
  const std::optional<int> players =
      tournament_players(prefs.get_text(keys::NumberOfPlayers_InTournament));
  const std::optional<OpponentSource> source = tournament_of(progress).opponent(prefs, players);
  // With no opponent for the stage or size, the card keeps what it already shows.
  if (!source) return;
  std::vector<Sprite> pictures;
  // For 16 or 32 players the stored value is itself the picture's name under "pic_32/"; for 4 or 8
  // it is a folder number, so 2 leads to "AVATAR/2/". A picture that is not found leaves the list
  // empty and the card unchanged.
  if (source->by_name) {
    if (std::optional<Sprite> s = ap.resources().picture("pic_32/" + prefs.get_text(source->key)))
      pictures.push_back(*s);
  } else {
    pictures = ap.resources().folder("AVATAR/" + std::to_string(prefs.get_int(source->key)) + "/");
  }
  // Each picture of the entrant's folder in turn; the folder holds one, named for the entrant.
  for (const Sprite& s : pictures)
    show_on_card(ap, Opponent_NameText, OpponentProfile_Pic, s.name, s.path);
}

}  // namespace pawnrise::modes
