/*
 * Keeps the books of a group-stage tournament in the preference store, from drawn names through
 * group points to the knockout columns. A finished match enters through player_won or player_lost,
 * which count it and, on a group day, add its points and simulate the other matches. After the
 * last group day each group's result is written out as text, passed to a callback that fills the
 * first knockout column, and the player is then seated over it. Later columns are drawn from the
 * one before. State lives in the store between calls, so each result must be handed over once and
 * the steps kept in this order.
 */
#include "tournament/group_stage.h"

#include <cctype>
#include <charconv>

#include "game/counters.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace pawnrise::tournament {

namespace {

void add(PrefStore& prefs, std::string_view key, int amount) {
  game::count_up(prefs, key, amount);
}

// Entrant number of member m (1..4) of group g.
int entrant_of(int group, int member) {
  return kGroupSize * group + member;
}

}  // namespace

const GroupFormat* group_format(int players) {
  if (players == kGroupOf16.players) return &kGroupOf16;
  if (players == kGroupOf32.players) return &kGroupOf32;
  return nullptr;
}

// Slices adjoin: slice k starts at the index where slice k-1 ends.
Slice draw_slice(const GroupFormat& f, int k) {
  const int first = kFirstDrawIndex + f.draw_width * (k - 1);
  return {first, first + f.draw_width};
}

// Name indexes start at 0 with the player, while entrant numbers start at 1, so entrant n's name
// is at index n - 1.
std::string name_key(const GroupFormat& f, int index) {
  return keys::SetPlayerof(f.players, index);
}

void reset_group_stage(PrefStore& prefs, const GroupFormat& f) {
  for (int i = 1; i <= f.players; ++i) {
    // Names run over indexes 1 to players - 1. Index 0 is left alone because it holds the player's
    // own name, while the counters below cover entrants 1 to players.
    if (i < f.players) prefs.set_text(name_key(f, i), "");
    prefs.set_int(keys::group_totalmatches(f.players, i), 0);
    prefs.set_int(keys::group_winmatches(f.players, i), 0);
    prefs.set_int(keys::group_losematches(f.players, i), 0);
    prefs.set_int(keys::group_points(f.players, i), 0);
  }
}

Record read_record(const PrefStore& prefs, const GroupFormat& f, int entrant) {
  return {prefs.get_int(keys::group_totalmatches(f.players, entrant)),
          prefs.get_int(keys::group_winmatches(f.players, entrant)),
          prefs.get_int(keys::group_losematches(f.players, entrant)),
          prefs.get_int(keys::group_points(f.players, entrant))};
}

// Over the three days each member meets the other three once, and member 1, the player in group 0,
// meets member day + 1. Any day other than 1 or 2 gets the third day's pairs.
std::array<std::pair<int, int>, 2> day_pairs(int day) {
  switch (day) {
    case 1:
      return {{{1, 2}, {3, 4}}};
    case 2:
      return {{{1, 3}, {2, 4}}};
    default:
      return {{{1, 4}, {2, 3}}};
  }
}

std::vector<std::pair<int, int>> simulated_matches(const GroupFormat& f, int day) {
  const auto pairs = day_pairs(day);
  std::vector<std::pair<int, int>> out;
  // The player's own match is the first pair of group 0.
  out.emplace_back(entrant_of(0, pairs[1].first), entrant_of(0, pairs[1].second));
  // The other groups play both pairs. On day 1, group 2 adds 9 against 10 and 11 against 12.
  for (int g = 1; g < f.groups(); ++g)
    for (const auto& [x, y] : pairs) out.emplace_back(entrant_of(g, x), entrant_of(g, y));
  return out;
}

int simulate_match(PrefStore& prefs, Random& random, const GroupFormat& f, int x, int y) {
  const int toss = random.range(1, 3);
  // Toss 1 gives x the win and any other value gives y the win. The toss is returned so the caller
  // can tell who won.
  const int winner = toss == 1 ? x : y;
  const int loser = toss == 1 ? y : x;
  add(prefs, keys::group_winmatches(f.players, winner), 1);
  add(prefs, keys::group_losematches(f.players, loser), 1);
  add(prefs, keys::group_points(f.players, winner),
      random.range(kWinnerPointsMin, kWinnerPointsEnd));
  add(prefs, keys::group_points(f.players, loser), random.range(kLoserPointsMin, kLoserPointsEnd));
  return toss;
}

DayPlayed record_match_day(PrefStore& prefs, Random& random, const GroupFormat& f, int day,
                           bool player_won) {
  for (int i = 1; i <= f.players; ++i) add(prefs, keys::group_totalmatches(f.players, i), 1);

  // The opponent follows from day_pairs: entrant 2, 3 or 4 on days 1, 2 and 3. Changing the pairs
  // there means changing this too.
  const int player = 1, opponent = day + 1;
  add(prefs, keys::group_points(f.players, player), prefs.get_int(keys::MyPoints));
  add(prefs, keys::group_points(f.players, opponent), prefs.get_int(keys::OpponentPoints));
  add(prefs, keys::group_winmatches(f.players, player_won ? player : opponent), 1);
  add(prefs, keys::group_losematches(f.players, player_won ? opponent : player), 1);

  // At least one match is always simulated, the other pair of the player's group, so the returned
  // record is always filled in.
  DayPlayed last;
  for (const auto& [x, y] : simulated_matches(f, day)) {
    last = {simulate_match(prefs, random, f, x, y), x, y};
  }
  return last;
}

// Builds ten items, each followed by a space: four points, four name keys and two destination
// keys. Group g fills slots 2g and 2g + 1 of the first knockout column, so group 3 fills slots 6
// and 7.
QualificationText qualification_text(const PrefStore& prefs, const GroupFormat& f, int group) {
  QualificationText t;
  for (int m = 1; m <= kGroupSize; ++m) {
    t.values += std::to_string(read_record(prefs, f, entrant_of(group, m)).points) + " ";
    t.parameters += name_key(f, entrant_of(group, m) - 1) + " ";
  }
  for (int q = 0; q < 2; ++q)
    t.qualify_players += column_key(f, f.qualifiers(), 2 * group + q) + " ";
  return t;
}

std::optional<QualificationRequest> parse_qualification(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t space = text.find(' ', start);
    // A last item without a space after it still counts. A trailing space adds no item, but two
    // spaces in a row add an empty one and so upset the count of ten.
    if (space == std::string_view::npos) space = text.size();
    items.push_back(text.substr(start, space - start));
    start = space + 1;
  }
  if (items.size() != 10) return std::nullopt;
  QualificationRequest r;
  for (int i = 0; i < 4; ++i) {
    const std::string_view n = items[static_cast<std::size_t>(i)];
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), r.points[i]);
    // The whole item must be a number that fits an int; "12x" or an overflowing value rejects the
    // entire request.
    if (n.empty() || ec != std::errc() || end != n.data() + n.size()) return std::nullopt;
    r.name_keys[i] = std::string(items[static_cast<std::size_t>(4 + i)]);
  }
  r.destinations = {std::string(items[8]), std::string(items[9])};
  return r;
}

TopTwo top_two(const std::array<int, 4>& points) {
  // The first member, in order, that no other member beats; then the same among the rest.
  auto best_of = [&](int skip) {
    int best = -1;
    for (int m = 0; m < 4; ++m) {
      if (m == skip) continue;
      // The strict comparison leaves a tie with the earlier member: points 5, 9, 9, 2 give members
      // 1 and 2, in that order. Starting from -1 lets zero or negative points win too.
      if (best < 0 || points[m] > points[best]) best = m;
    }
    return best;
  };
  const int first = best_of(-1);
  return {first, best_of(first)};
}

// Copies the stored names into the destinations but returns the name keys, not the names.
std::pair<std::string, std::string> qualify_group(PrefStore& prefs,
                                                  const QualificationRequest& request) {
  const TopTwo top = top_two(request.points);
  const std::string& first = request.name_keys[top.first];
  const std::string& second = request.name_keys[top.second];
  prefs.set_text(request.destinations[0], prefs.get_text(first));
  prefs.set_text(request.destinations[1], prefs.get_text(second));
  return {first, second};
}

// The player takes slot 0 whatever the points say, and slot 1 goes to the best of the other three.
// With points 3, 9, 7, 1 that is member 1; with 9, 3, 7, 1 the player leads, so it is member 2.
void seat_player_in_knockout(PrefStore& prefs, const GroupFormat& f) {
  std::array<int, 4> points{};
  for (int m = 0; m < kGroupSize; ++m) points[m] = read_record(prefs, f, m + 1).points;
  const TopTwo top = top_two(points);
  // Member 0 is the player (entrant 1, name key 0).
  const int opposite = top.first != 0 ? top.first : top.second;
  prefs.set_text(column_key(f, f.qualifiers(), 0), prefs.get_text(name_key(f, 0)));
  prefs.set_text(column_key(f, f.qualifiers(), 1), prefs.get_text(name_key(f, opposite)));
}

void qualify_all(PrefStore& prefs, const GroupFormat& f, const FindTwo& find_two) {
  for (int g = 0; g < f.groups(); ++g) find_two(qualification_text(prefs, f, g).whole());
  // Must follow the loop, because it overwrites the two slots that group 0 has just filled.
  seat_player_in_knockout(prefs, f);
}

void qualify_all(PrefStore& prefs, const GroupFormat& f) {
  qualify_all(prefs, f, [&prefs](const std::string& text) {
    if (auto request = parse_qualification(text)) qualify_group(prefs, *request);
  });
}

// The column of 2 * stage entrants must already be filled. Slot 0 is not written here, since it
// belongs to the player. Only the last slot's draw is returned.
KnockoutDraw draw_column(PrefStore& prefs, Random& random, const GroupFormat& f, int stage) {
  KnockoutDraw last;
  for (int p = 1; p < stage; ++p) {
    // Slot p takes its winner from the pair starting at slot 2p of the earlier column: slot 3
    // starts at 6. Slots 0 and 1 are skipped, being the player's own match.
    last.low = 2 * p;
    last.high = 2 * p + 2;
    last.picked = random.range(last.low, last.high);
    prefs.set_text(column_key(f, stage, p), prefs.get_text(column_key(f, 2 * stage, last.picked)));
  }
  return last;
}

// Returns 0 while group days remain and -1 once no column is left. With 8 qualifiers, 3, 4 and 5
// matches played give 8, 4 and 2, and a sixth gives -1.
int next_stage(const GroupFormat& f, int matches_played) {
  if (matches_played < kGroupMatchDays) return 0;
  const int rounds = matches_played - kGroupMatchDays;
  // The bound on rounds keeps a large counter from shifting by more bits than an int has, which is
  // undefined.
  const int stage = rounds < 8 ? f.qualifiers() >> rounds : 0;
  return stage >= 2 ? stage : -1;
}

bool knocked_out(const PrefStore& prefs, const GroupFormat& f) {
  // In 64 bits: a damaged counter near the ends of int must not overflow.
  const long long knockout_played =
      static_cast<long long>(prefs.get_int(f.played_key)) - kGroupMatchDays;
  // The wins counter leaves out group wins, so fewer wins than knockout matches means one was
  // lost: 5 played is 2 knockout matches, and 1 win means out.
  return knockout_played > 0 && prefs.get_int(f.wins_key) < knockout_played;
}

// Joins the digits and skips everything else, signs and points included: "-1.5" gives 15, and text
// without digits gives 0.
long long digits_number(std::string_view text) {
  long long n = 0;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) n = n * 10 + (c - '0');
  return n;
}

// Returns positions, highest number first. Equal numbers keep their original order, so 4, 9, 4
// gives 1, 0, 2.
std::vector<int> table_order(const std::vector<long long>& numbers) {
  std::vector<int> rest;
  for (int i = 0; i < static_cast<int>(numbers.size()); ++i) rest.push_back(i);
  std::vector<int> order;
  while (!rest.empty()) {
    std::size_t best = 0;
    for (std::size_t k = 1; k < rest.size(); ++k)
      if (numbers[static_cast<std::size_t>(rest[k])] >
          numbers[static_cast<std::size_t>(rest[best])])
        best = k;
    order.push_back(rest[best]);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return order;
}

namespace {

bool live(const PrefStore& prefs) {
  return prefs.get_text(keys::TournamentMode) == kLiveTour;
}

// Counts the match and, in the group stage, records its day (qualifying after the third).
void count_match(App& app, const GroupFormat& f, bool won, const FindTwo& find_two, Outcome& out) {
  PrefStore& prefs = app.prefs();
  // Counted before it is read back, so the first match is day 1. A counter still below 1 is not
  // treated as a group day.
  add(prefs, f.played_key, 1);
  out.matches_played = prefs.get_int(f.played_key);
  out.group_stage = out.matches_played >= 1 && out.matches_played <= kGroupMatchDays;
  if (!out.group_stage) return;
  out.day = record_match_day(prefs, app.random(), f, out.matches_played, won);
  // Qualifying reads the points, so it has to come after the day is recorded.
  if (out.matches_played == kGroupMatchDays) qualify_all(prefs, f, find_two);
}

}  // namespace

Outcome player_won(App& app, const GroupFormat& f, const FindTwo& find_two) {
  PrefStore& prefs = app.prefs();
  Outcome out;
  count_match(app, f, true, find_two, out);
  if (!out.group_stage) add(prefs, f.wins_key, 1);

  const int wins = prefs.get_int(f.wins_key);
  // Past the winning count neither branch runs and the shown value keeps its default. Testing for
  // equality counts the finished game in the totals on the deciding win, not again on later ones.
  if (wins < f.wins_to_win) {
    out.shown = live(prefs) ? Shown::VictoryForm : Shown::NextMatchNotified;
  } else if (wins == f.wins_to_win) {
    out.shown = Shown::TournamentWon;
    out.tournament_over = true;
    add(prefs, keys::TotalGames, 1);
    add(prefs, keys::WinGames, 1);
    prefs.set_text(keys::NotificationStatus, "Clear");
  }
  return out;
}

Outcome player_lost(App& app, const GroupFormat& f, const FindTwo& find_two) {
  PrefStore& prefs = app.prefs();
  Outcome out;
  count_match(app, f, false, find_two, out);
  // A group defeat leaves the tournament running, while a knockout defeat ends it.
  out.tournament_over = !out.group_stage;
  if (out.tournament_over || live(prefs)) {
    out.shown = Shown::DefeatForm;
    prefs.set_text(keys::NotificationStatus, "Clear");
    // This only sets a flag; the caller does the cancelling.
    out.cancel_notifications = f.players == kGroupOf16.players;
  } else {
    out.shown = Shown::NextMatchNotified;
  }
  return out;
}

}  // namespace pawnrise::tournament
