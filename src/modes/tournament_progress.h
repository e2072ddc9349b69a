#pragma once

// The tournament a tournament match is played in, as the match sees it. The match plays, pays
// and shows the result; the tournament (tournament/) counts the stages of every size, keeps the
// brackets and group tables in the store and posts the readiness notifications. The match owns
// this interface so that it reaches the floor above it without depending on it: tournament/
// implements it, and the match screen hands the implementation to the match.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pawnrise {
class App;
class Device;
class PrefStore;
}  // namespace pawnrise

namespace pawnrise::modes {

// The "TournamentMode" whose matches are played one after another, without a notification.
inline constexpr std::string_view kLiveTour = "LiveTour";

// The stage of a 4- or 8-player knockout that a won match completed.
enum class KnockoutStage { None, QuarterFinal, SemiFinal, Final };

// What a 16- or 32-player result leads to on the match screen.
enum class Shown {
  Nothing,            // a result after the tournament was decided
  VictoryForm,        // "Victory" on the result panel, then back to the bracket
  DefeatForm,         // "Defeat" on the result panel
  NextMatchNotified,  // the waiting panel; a notification brings the player back
  TournamentWon,      // the final is won: the prize is due
};

// What the last simulated match of a group match day was, for the match controller's working
// fields.
struct DayPlayed {
  int toss = 0;
  int a = 0, b = 0;
};

struct Outcome {
  Shown shown = Shown::Nothing;
  int matches_played = 0;
  bool group_stage = false;  // the match was a group match
  bool tournament_over = false;
  DayPlayed day;  // the last simulated match, after a group match
  // A knockout defeat ends a 16-player tournament's notifications too.
  bool cancel_notifications = false;
};

// Qualifies one group from its request text (the match controller's `Find_2_MaxValues`).
using FindTwo = std::function<void(const std::string& text)>;

// One group's qualification, as the match controller keeps it: the four points and name keys of
// the request, and the name keys of the two who went through.
struct Qualified {
  std::array<int, 4> points{};
  std::array<std::string, 4> name_keys;
  std::string first, second;
};

// Where the opponent of a stage is found: the folder-number key of a 4- or 8-player bracket, or
// the name key of a 16- or 32-player one.
struct OpponentSource {
  std::string key;
  bool by_name = false;
};

class TournamentProgress {
 public:
  virtual ~TournamentProgress() = default;

  // A 4- or 8-player knockout match won: counts it and names the stage it completed; none for
  // a win past the final or another size.
  virtual KnockoutStage knockout_won(PrefStore& prefs, int players) const = 0;
  // A 16- or 32-player match won or lost: counts it and records its group match day (asking
  // `find_two` to qualify each group after the third) or its knockout round. Nothing for
  // another size.
  virtual Outcome group_result(App& app, int players, bool won, const FindTwo& find_two) const = 0;
  // Writes the qualifiers of one group's request; none for a text that is not a request.
  virtual std::optional<Qualified> qualify(PrefStore& prefs, std::string_view request) const = 0;
  // Where the opponent of the stage the player has reached is found; none after the last
  // stage, or for a size that is not played.
  virtual std::optional<OpponentSource> opponent(const PrefStore& prefs,
                                                 std::optional<int> players) const = 0;
  // The readiness notifications' channel, and the notification of the scheduled `mode` (none
  // for a live one).
  virtual void create_channel(Device& device) const = 0;
  virtual void notify_ready(Device& device, std::string_view mode) const = 0;
};

}  // namespace pawnrise::modes
