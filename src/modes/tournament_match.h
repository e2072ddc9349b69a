#pragma once

// The tournament match on "Tournament_GP": the one-versus-one match against the opponent the
// bracket named. It is the same opponent match with its own class-wide values and killer flags;
// what differs is here: the screen kept awake, the think mark drawn anew at each timer reset,
// points for the group tables, the opponent's card read from the bracket's keys, and a result
// that is recorded for the bracket (with the city's prize after the final) instead of paid per
// match. The tournament itself (its stages, brackets, group tables and readiness notifications)
// is reached through `progress` (modes/tournament_progress.h), which the match screen sets; the
// hand-over of 16- and 32-player results is in tournament_handover.cpp.

#include <optional>
#include <string>
#include <string_view>

#include "game/keys.h"
#include "modes/computer_match.h"
#include "modes/one_vs_one_match.h"
#include "modes/opponent_match.h"
#include "modes/tournament_progress.h"
#include "rules/area_counters.h"

namespace pawnrise::modes {

class Tournament_Ludo_Dice;
class Tournament_Ludo_Pin;

struct TournamentMode {
  using Dice = Tournament_Ludo_Dice;
  using PinClass = Tournament_Ludo_Pin;
  static constexpr std::string_view kKillerSuffix = keys::mode_suffix::Tournament;
  static constexpr rules::MatchKind kKind = rules::MatchKind::Tournament;
  static constexpr bool kFinishShowsExtraTurn = OneVsOneMode::kFinishShowsExtraTurn;
  static constexpr bool kWalkEndRestartsTimer = OneVsOneMode::kWalkEndRestartsTimer;
  static constexpr bool kRandomTimeoutPick = OneVsOneMode::kRandomTimeoutPick;
  static rules::TurnLayout layout(Colour c) { return two_colour_layout(c); }
  static rules::Shift corner(Colour c) { return two_colour_corner(c); }
};

// The device reacts 1 to 3 s after each reset of the timer on its turn.
inline constexpr float kTournamentThinkMarkMin = 17.0f;
inline constexpr float kTournamentThinkMarkMax = 19.0f;
// What each six, yard exit, capture and finish earns the acting colour.
inline constexpr int kPointsPerEvent = 100;
// Seconds between the status toasts of the other tables.
inline constexpr double kStatusToastGap = 10.0;

inline constexpr const char* kWaitingText = "We will notify for the Next match";
inline constexpr const char* kWonCaption = "You won the game";
inline constexpr const char* kLostCaption = "You loss the game";

class Tournament_Ludo_Pin : public TwoColourPin<Tournament_Ludo_Pin, TournamentMode> {
 public:
  static constexpr const char* kClassName = "Tournament_Ludo_Pin";
  static void describe(Describer<Tournament_Ludo_Pin>& d) { describe_pin(d, "ExtraTurn_Image"); }
};

class Tournament_AtStopPosition
    : public rules::StopSquareCounter<Tournament_AtStopPosition, TournamentMode> {
 public:
  static constexpr const char* kClassName = "Tournament_AtStopPosition";
  static void describe(Describer<Tournament_AtStopPosition>& d) { describe_counts(d, false); }
};

class Tournament_DontKillPosition
    : public rules::SafeSquareCounter<Tournament_DontKillPosition, TournamentMode> {
 public:
  static constexpr const char* kClassName = "Tournament_DontKillPosition";
  static void describe(Describer<Tournament_DontKillPosition>& d) { describe_counts(d, false); }
};

class Tournament_Pins_Original_Position_And_Size
    : public rules::YardArea<Tournament_Pins_Original_Position_And_Size, TournamentMode> {
 public:
  static constexpr const char* kClassName = "Tournament_Pins_Original_Position_And_Size";
  static void describe(Describer<Tournament_Pins_Original_Position_And_Size>&) {}
};

class Tournament_Ludo_Dice : public OpponentDice<Tournament_Ludo_Dice, TournamentMode> {
 public:
  using Base = OpponentDice<Tournament_Ludo_Dice, TournamentMode>;
  static constexpr const char* kClassName = "Tournament_Ludo_Dice";
  static void describe(Describer<Tournament_Ludo_Dice>& d);

  ObjRef QuaterFinalVictoryPanel;
  ObjRef SemiFinalVictoryPanel;
  ObjRef Tournament_Panel;
  int Toss_HT = 0;
  int n1 = 0, n2 = 0, n3 = 0, n4 = 0;
  std::string str1, str2, str3, str4;
  std::string tempValues, tempParameters, tempQualifyPlayers;
  std::string max1, max2;
  int a = 0, b = 0;

  // The tournament this match is played in; the match screen sets it before the match starts.
  const TournamentProgress* progress = nullptr;

  // The match start: the notification channel and the awake screen first, the points last.
  void on_start() override;

  // The result, recorded once per match for the bracket.
  void Check_For_Winning();
  // No pin can ever move again (rules/draw.h). A bracket needs a winner, so the points earned in
  // the match decide it; equal points go to the player.
  void end_in_draw();
  // Schedules the mode's readiness notification and shows the waiting panel.
  void TournamentNotification();
  // A result without coins, statistics or analytics.
  void YouWin();
  void YouLose();

  // --- readiness notifications, posted by the tournament
  void CreateChannel();
  void SendNotification_Daily24Hours();
  void SendNotification_Daily48Hours();
  void SendNotification_Weekly7Days();
  void SendNotification_Weekly14Days();
  void SendNotification_Weekly30Days();

  // --- the 16- and 32-player hand-over (tournament_handover.cpp)
  void Tournament_16_I_won();
  void Tournament_16_I_Lost();
  void Tournament_32_I_won();
  void Tournament_32_I_Lost();
  void Find_2_MaxValues(std::string str);

  // --- the status toasts of the other tables, ten seconds apart
  void otherplayerstatuspanelactive2();
  void otherplayerstatuspanelactive3();
  void otherplayerstatuspanelactive4();

  // --- what this mode does differently in the shared rules
  float next_think_mark();
  bool match_complete() const override { return GameWin || result_recorded_; }
  void on_six_rolled() override { score(colour_to_move()); }
  void on_pin_left_yard() override { score(colour_to_move()); }
  void on_capture(Colour capturer) override { score(capturer); }
  void on_pin_finished() override { score(colour_to_move()); }

  // A win the bracket cannot place (a size outside the four, or progress already past the final,
  // as a damaged store may hold) still ends the match: the victory panel, the die stopped and
  // the notification cleared, counted in the statistics when `counted`. No stage paid for it, so
  // no prize is paid.
  void end_unplaced_win(bool counted);

  // The snapshot holds the city's fee, both colours' points, the opponent on the card and the
  // emoji replies owed.
  void capture_mode(rules::MatchSnapshot& s) const override;
  void restore_mode(const rules::MatchSnapshot& s) override;

  // Pays the city's prize for a final of `players`: the coins, the victory text and the toast.
  // Nothing for a city outside the six.
  void pay_prize(int players);

 private:
  std::optional<Colour> colour_to_move() const { return rules::colour_from_text(CurrentColor); }
  void score(std::optional<Colour> c);
  void won_by_play(std::optional<int> players);
  void lost_by_play(std::optional<int> players);
  // The final of a 4- or 8-player tournament is won: the victory panel and its text.
  void show_tournament_victory();
  void show(const ObjRef& panel);
  void status_toasts(std::string_view winner_key);
  Task status_then(std::string_view winner_key, int next);
  // The 16- or 32-player result handed to the tournament, and what it leads to on this screen.
  void hand_over(int players, bool won);

  // The result is recorded from here on; the match is no longer kept to be continued.
  void record_result();
  bool result_recorded_ = false;
};

// The opponent's card: the entrant the bracket named for this stage.
class Tournament_ProfilePIc_Name : public Controller<Tournament_ProfilePIc_Name> {
 public:
  static constexpr const char* kClassName = "Tournament_ProfilePIc_Name";
  static void describe(Describer<Tournament_ProfilePIc_Name>& d) {
    d.field("Opponent_NameText", &Tournament_ProfilePIc_Name::Opponent_NameText)
        .field("OpponentProfile_Pic", &Tournament_ProfilePIc_Name::OpponentProfile_Pic);
  }

  ObjRef Opponent_NameText;
  ObjRef OpponentProfile_Pic;

  // The tournament whose bracket names the opponent; the match screen sets it.
  const TournamentProgress* progress = nullptr;

  void on_start() override;
};

// The tournament a controller was given by its screen; a screen that forgot it is a fault.
const TournamentProgress& tournament_of(const TournamentProgress* progress);

// The number of players a "NumberOfPlayers_InTournament" value names; none for any other text.
std::optional<int> tournament_players(std::string_view size);

}  // namespace pawnrise::modes
