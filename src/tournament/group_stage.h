#pragma once

// The group-stage tournaments of 16 and 32 players: the opponent draw, the three match days with
// everybody else's matches played out by coin tosses, the group qualifiers, the knockout columns
// the player does not play, and what the player's own result leads to. Everything lives in the
// preference store; these functions read and write it at the moment they run, so the bracket
// screen and the match screen always agree.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/keys.h"
#include "modes/tournament_progress.h"

namespace pawnrise {
class App;
class PrefStore;
class Random;
}  // namespace pawnrise

namespace pawnrise::tournament {

// What a result leads to, as the match that hands it over reads it.
using modes::DayPlayed;
using modes::FindTwo;
using modes::kLiveTour;
using modes::Outcome;
using modes::Shown;

// One of the two sizes. Entrants are numbered 1..players, entrant 1 is the player; entrant i's
// name is under name key i-1. Group g holds entrants 4g+1 .. 4g+4, its members 1..4.
struct GroupFormat {
  int players;
  int draw_width;   // the table slice each opponent is drawn from
  int wins_to_win;  // knockout wins that take the title
  std::string_view played_key;
  std::string_view wins_key;

  int groups() const { return players / 4; }
  // Entrants of the first knockout column: the top two of every group.
  int qualifiers() const { return players / 2; }
  int simulated_per_day() const { return players / 2 - 1; }
};

inline constexpr GroupFormat kGroupOf16{16, 19, 3, keys::TournamentCounter_16Players,
                                        keys::WinMatches_in_16players};
inline constexpr GroupFormat kGroupOf32{32, 9, 4, keys::TournamentCounter_32Players,
                                        keys::WinMatches_in_32players};

// The format of 16 or 32 players; none for any other number.
const GroupFormat* group_format(int players);

inline constexpr int kGroupMatchDays = 3;
inline constexpr int kGroupSize = 4;

// --- the opponent draw
// The first table entries are never drawn: the first slice starts here.
inline constexpr int kFirstDrawIndex = 11;
struct Slice {
  int first, end;  // table indices first .. end-1
};
// The slice opponent k (1..players-1) is drawn from. Slices follow one another without overlap,
// so no table entry is drawn twice in one tournament.
Slice draw_slice(const GroupFormat& f, int k);

// Clears every entrant's record and the drawn names, ready for a new draw.
void reset_group_stage(PrefStore& prefs, const GroupFormat& f);

// --- records
struct Record {
  int total = 0, wins = 0, losses = 0, points = 0;
  bool operator==(const Record&) const = default;
};
Record read_record(const PrefStore& prefs, const GroupFormat& f, int entrant);
std::string name_key(const GroupFormat& f, int index);  // index 0..players-1

// --- match days
// The pairs of day d (1..3), as members 1..4 of a group.
std::array<std::pair<int, int>, 2> day_pairs(int day);
// Every match of day d except the player's own, as entrant numbers (lower first), in the order
// they are played out: the other pair of the player's group, then group by group the pair with
// member 1 before the other.
std::vector<std::pair<int, int>> simulated_matches(const GroupFormat& f, int day);

// Points a simulated match gives: the winner from the first range, then the loser from the
// second (the upper ends excluded), so the winner always gains more.
inline constexpr int kWinnerPointsMin = 1500, kWinnerPointsEnd = 2500;
inline constexpr int kLoserPointsMin = 700, kLoserPointsEnd = 1400;

// Plays out the match of entrants x and y by a coin toss (1: x wins, 2: y wins) and records it;
// total matches are left to the match day. Returns the toss.
int simulate_match(PrefStore& prefs, Random& random, const GroupFormat& f, int x, int y);

// Records day d: one more match for everybody, the player's own match with the points of the
// match just played ("MyPoints", "OpponentPoints"), then every other match of the day.
DayPlayed record_match_day(PrefStore& prefs, Random& random, const GroupFormat& f, int day,
                           bool player_won);

// --- qualification
// The request for group g: its four points, its four name keys and its two qualifier keys, each
// followed by one space. The three parts are returned separately too, as the controller keeps
// them.
struct QualificationText {
  std::string values, parameters, qualify_players;
  std::string whole() const { return values + parameters + qualify_players; }
};
QualificationText qualification_text(const PrefStore& prefs, const GroupFormat& f, int group);

struct QualificationRequest {
  std::array<int, 4> points{};
  std::array<std::string, 4> name_keys;
  std::array<std::string, 2> destinations;
};
// None for a text that is not ten space-separated items with four whole numbers first.
std::optional<QualificationRequest> parse_qualification(std::string_view text);

// Places 1 and 2 of four members (0..3) by points; ties go to the lower member.
struct TopTwo {
  int first = 0, second = 1;
  bool operator==(const TopTwo&) const = default;
};
TopTwo top_two(const std::array<int, 4>& points);

// Writes the qualifiers of a parsed request: destination 1 gets the name of the first, 2 the
// name of the second. Returns the two name keys that qualified.
std::pair<std::string, std::string> qualify_group(PrefStore& prefs,
                                                  const QualificationRequest& request);

// Whatever their place, the player leads the first knockout column; the opponent opposite is the
// best placed of the player's group who is someone else: the runner-up when the player won the
// group, the group winner otherwise. Entrants are compared by their entrant number, never by
// name, so a player who shares a name with an opponent is still told apart. The displaced
// runner-up of a player who did not finish in the top two drops out.
void seat_player_in_knockout(PrefStore& prefs, const GroupFormat& f);

// Qualifies every group after day 3, asking `find_two` for each group's text (the match
// controller's `Find_2_MaxValues`), then seats the player.
void qualify_all(PrefStore& prefs, const GroupFormat& f, const FindTwo& find_two);
// The same with the plain rule, for code without a match controller.
void qualify_all(PrefStore& prefs, const GroupFormat& f);

// --- knockout
// The column of `stage` entrants after the groups (16, 8, 4 or 2); slot 0 is always the player.
inline std::string column_key(const GroupFormat& f, int stage, int slot) {
  return keys::group_stage_player(f.players, stage, slot);
}
// Decides the matches of the column of 2*stage the player does not play: for p = 1..stage-1
// slot p of the `stage` column is the previous column's slot 2p or 2p+1, each with equal chance.
// Returns the last draw (the slot picked) and its bounds, lower included, upper excluded.
struct KnockoutDraw {
  int picked = 0, low = 0, high = 0;
};
KnockoutDraw draw_column(PrefStore& prefs, Random& random, const GroupFormat& f, int stage);

// The position a number of matches played stands for: 0..2 the group match day coming (1..3),
// then the knockout columns, the first one after the groups right after day 3.
// The stage of the next match: the number of entrants in its column, 0 in the group stage, and
// -1 once the tournament is over.
int next_stage(const GroupFormat& f, int matches_played);

// A knockout match lost: more knockout matches played than won. The tournament is over then,
// whatever position the matches played would stand for.
bool knocked_out(const PrefStore& prefs, const GroupFormat& f);

// --- the group table
// The number a points text stands for: all its digits, read as one number.
long long digits_number(std::string_view text);
// The order rows are shown in, highest number first; equal numbers keep their order.
std::vector<int> table_order(const std::vector<long long>& numbers);

// --- the player's result
// Counts the player's match and records the group match day or the knockout win. The final won
// counts in "TotalGames" and "WinGames" and clears "NotificationStatus"; its prize is the match
// screen's to pay, with its panel.
// `find_two` qualifies the groups after day 3.
Outcome player_won(App& app, const GroupFormat& f, const FindTwo& find_two);
// Counts the player's match and records the group match day; a knockout defeat ends the
// tournament. Every defeat form clears "NotificationStatus". The statistics of a defeat are the
// match's business.
Outcome player_lost(App& app, const GroupFormat& f, const FindTwo& find_two);

}  // namespace pawnrise::tournament
