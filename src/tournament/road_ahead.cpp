#include "tournament/road_ahead.h"

#include <algorithm>
#include <array>
#include <span>

#include "game/keys.h"
#include "game/wallet.h"
#include "platform/prefs.h"
#include "tournament/entrants.h"
#include "tournament/group_stage.h"
#include "tournament/knockout.h"
#include "tournament/opponent_names.h"

namespace pawnrise::tournament {

namespace {

struct StageName {
  std::string_view title, stage;
};
constexpr StageName kGroups{"Groups", "group stage"};
constexpr StageName kLast16{"Last 16", "last 16"};
constexpr StageName kQuarter{"Quarter", "quarter-final"};
constexpr StageName kSemi{"Semi", "semi-final"};
constexpr StageName kFinal{"Final", "final"};

constexpr std::array<StageName, 2> kFourStages{kSemi, kFinal};
constexpr std::array<StageName, 3> kEightStages{kQuarter, kSemi, kFinal};
constexpr std::array<StageName, 4> kSixteenStages{kGroups, kQuarter, kSemi, kFinal};
constexpr std::array<StageName, 5> kThirtyTwoStages{kGroups, kLast16, kQuarter, kSemi, kFinal};

int size_of(const PrefStore& prefs) {
  const std::string size = prefs.get_text(keys::NumberOfPlayers_InTournament);
  for (int n : {4, 8, 16, 32})
    if (size == "NumberOfPlayers_" + std::to_string(n)) return n;
  return 0;
}

// Rungs before `at` won, `at` next (or lost), the rest ahead; `at` past the last: all won.
std::vector<Rung> ladder(std::span<const StageName> stages, int at, bool lost) {
  std::vector<Rung> rungs;
  for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
    Rung::State s = i < at ? Rung::State::Won : Rung::State::Ahead;
    if (i == at) s = lost ? Rung::State::Lost : Rung::State::Next;
    rungs.push_back(
        {stages[static_cast<std::size_t>(i)].title, stages[static_cast<std::size_t>(i)].stage, s});
  }
  return rungs;
}

// A knockout entrant by the folder number the bracket stored; none for a number out of range.
void add_folder(std::vector<Entrant>& out, int folder) {
  if (folder < 1 || folder > kEntrants) return;
  out.push_back(
      {entrant_picture(folder), std::string(kEntrantNames[static_cast<std::size_t>(folder - 1)])});
}

// A group-stage entrant by the name under `key`; none for an empty one.
void add_named(std::vector<Entrant>& out, const PrefStore& prefs, const std::string& key) {
  std::string name = prefs.get_text(key);
  if (name.empty()) return;
  out.push_back({opponent_picture(name), std::move(name)});
}

// The 4- and 8-player brackets, `won` matches in: the player meets the winner of the tie the
// bracket screen decides when it opens next, so both of that tie are named.
void knockout_road(const PrefStore& prefs, int players, Road& road) {
  const std::span<const StageName> stages =
      players == 4 ? std::span<const StageName>(kFourStages) : kEightStages;
  const int won =
      prefs.get_int(players == 4 ? keys::Tournament_4Players : keys::Tournament_8Players);
  // A knockout defeat ends on the defeat panel, which shows no road: the stages are read after
  // a win.
  road.rungs = ladder(stages, won, false);
  if (won < 1 || won >= static_cast<int>(stages.size())) return;
  if (players == 8 && won == 2) {
    // The other semi-final: the winners of entrants 4/5 and 6/7.
    add_folder(road.next, prefs.get_int(keys::Final_OpponentWinner1));
    add_folder(road.next, prefs.get_int(keys::Final_OpponentWinner2));
  } else {
    // Entrant 1 was the player's first opponent; entrants 2 and 3 play each other.
    add_folder(road.next, prefs.get_int(keys::SemiFinal_Winner(2)));
    add_folder(road.next, prefs.get_int(keys::SemiFinal_Winner(3)));
  }
}

void group_road(const PrefStore& prefs, const GroupFormat& f, Road& road) {
  const std::span<const StageName> stages =
      f.players == 16 ? std::span<const StageName>(kSixteenStages) : kThirtyTwoStages;
  const int played = std::max(0, prefs.get_int(f.played_key));
  const int stage = next_stage(f, played);
  const bool out = knocked_out(prefs, f);
  if (out) {
    // Lost in the column of the match just played.
    const int lost_in = next_stage(f, played - 1);
    int at = 1;
    for (int s = f.qualifiers(); s > lost_in && s >= 2; s /= 2) ++at;
    road.rungs = ladder(stages, at, true);
    return;
  }
  if (stage < 0) {
    road.rungs = ladder(stages, static_cast<int>(stages.size()), false);
    return;
  }
  if (stage == 0) {
    road.rungs = ladder(stages, 0, false);
    road.group_day = played + 1;
    add_named(road.next, prefs, keys::SetPlayerof(f.players, played + 1));
    return;
  }
  int at = 1;
  for (int s = f.qualifiers(); s > stage; s /= 2) ++at;
  road.rungs = ladder(stages, at, false);
  if (stage == f.qualifiers()) {
    // The first column is seated when the groups end: the opponent is named already.
    add_named(road.next, prefs, column_key(f, stage, 1));
  } else {
    // Slot 1 of the next column is the winner of slots 2 and 3 of the column just played.
    add_named(road.next, prefs, column_key(f, 2 * stage, 2));
    add_named(road.next, prefs, column_key(f, 2 * stage, 3));
  }
}

}  // namespace

const Rung* Road::next_rung() const {
  for (const Rung& r : rungs)
    if (r.state == Rung::State::Next) return &r;
  return nullptr;
}

Road road_ahead(const PrefStore& prefs) {
  Road road;
  const int players = size_of(prefs);
  if (players == 0) return road;
  if (const game::City* city = game::city_of(prefs.get_text(keys::Tournament_WhichCity))) {
    road.prize = game::tournament_prize(*city, players);
    road.city = city->name;
  }
  if (players == 4 || players == 8)
    knockout_road(prefs, players, road);
  else
    group_road(prefs, *group_format(players), road);
  return road;
}

}  // namespace pawnrise::tournament
