// What a won stage or a played group match leads to, as the stage panels show it: the ladder of
// the stages with the next one lit, the city's prize for the title, and whom the next match is
// against, read from the keys the brackets and the group stage keep.

#include "tournament/road_ahead.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/keys.h"
#include "platform/prefs.h"
#include "tournament/entrants.h"
#include "tournament/opponent_names.h"

namespace pawnrise::tournament {
namespace {

using S = Rung::State;

// One saved tournament and the road expected from it. The ints and texts go into an empty store as
// they stand; titles, states and next are compared in order, so the right opponents in the wrong
// order still fail.
struct Case {
  const char* what;
  int players;
  std::vector<std::pair<std::string, int>> ints;
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<std::string> titles;
  std::vector<S> states;
  std::vector<std::string> next;  // the names of whom the player may meet
  // Stays 0 when no group match lies ahead. With one group match counted as played the expected
  // day is 2, so days count from 1.
  int group_day = 0;
};

// The size is kept as text with the number at its end: 16 gives NumberOfPlayers_16.
std::string size_text(int players) {
  return "NumberOfPlayers_" + std::to_string(players);
}

// Entrants are numbered from 1 while the table starts at index 0, so entrant(20) reads index 19.
// The number must be at least 1, since 0 would wrap to a huge index; the damaged store's 0 and 51
// are therefore written as raw numbers and do not pass through here.
std::string entrant(int folder) {
  return std::string(kEntrantNames[static_cast<std::size_t>(folder - 1)]);
}

TEST(RoadAhead, NamesTheStagesTheNextOneAndWhomTheNextMatchIsAgainst) {
  const std::vector<std::string> four = {"Semi", "Final"};
  const std::vector<std::string> eight = {"Quarter", "Semi", "Final"};
  const std::vector<std::string> sixteen = {"Groups", "Quarter", "Semi", "Final"};
  const std::vector<std::string> thirty_two = {"Groups", "Last 16", "Quarter", "Semi", "Final"};
  // Several rows also hold keys of another stage, to show that progress decides which are read.
  // With 8 players and progress 2 the final's two winners are expected although
  // SemiFinal_Winner(2) is still stored, and "Stale" must not appear while the quarter-final is
  // still to play. In the 32-player rows one knockout win with the counter at 4 leaves the
  // quarter-final next, while the same win with the counter at 5 means it was lost.
  const std::vector<Case> cases = {
      {"4: the semi-final won, the final against the winner of entrants 2 and 3",
       4,
       {{keys::Tournament_4Players.data(), 1},
        {keys::SemiFinal_Winner(2), 20},
        {keys::SemiFinal_Winner(3), 40}},
       {},
       four,
       {S::Won, S::Next},
       {entrant(20), entrant(40)}},
      {"8: the quarter-final won, the semi against the winner of entrants 2 and 3",
       8,
       {{keys::Tournament_8Players.data(), 1},
        {keys::SemiFinal_Winner(2), 9},
        {keys::SemiFinal_Winner(3), 16},
        {keys::Final_OpponentWinner1.data(), 30}},
       {},
       eight,
       {S::Won, S::Next, S::Ahead},
       {entrant(9), entrant(16)}},
      {"8: the semi-final won, the final against a winner of the other semi-final",
       8,
       {{keys::Tournament_8Players.data(), 2},
        {keys::SemiFinal_Winner(2), 9},
        {keys::Final_OpponentWinner1.data(), 24},
        {keys::Final_OpponentWinner2.data(), 44}},
       {},
       eight,
       {S::Won, S::Won, S::Next},
       {entrant(24), entrant(44)}},
      {"8: a damaged store names entrants out of range: nobody is shown",
       8,
       {{keys::Tournament_8Players.data(), 1},
        {keys::SemiFinal_Winner(2), 0},
        {keys::SemiFinal_Winner(3), 51}},
       {},
       eight,
       {S::Won, S::Next, S::Ahead},
       {}},
      {"4: the title won: every stage won, nobody next",
       4,
       {{keys::Tournament_4Players.data(), 2}},
       {},
       four,
       {S::Won, S::Won},
       {}},
      {"16: the first group match played, the second's opponent drawn already",
       16,
       {{keys::TournamentCounter_16Players.data(), 1}},
       {{keys::SetPlayerof(16, 1), "Ada"}, {keys::SetPlayerof(16, 2), "Ben"}},
       sixteen,
       {S::Next, S::Ahead, S::Ahead, S::Ahead},
       {"Ben"},
       2},
      {"16: the groups over, the first knockout column seated",
       16,
       {{keys::TournamentCounter_16Players.data(), 3}},
       {{keys::group_stage_player(16, 8, 1), "Cleo"}, {keys::group_stage_player(16, 8, 2), "Dan"}},
       sixteen,
       {S::Won, S::Next, S::Ahead, S::Ahead},
       {"Cleo"}},
      {"32: the last 16 won, the quarter against the winner of the next pair",
       32,
       {{keys::TournamentCounter_32Players.data(), 4}, {keys::WinMatches_in_32players.data(), 1}},
       {{keys::group_stage_player(32, 16, 2), "Eve"},
        {keys::group_stage_player(32, 16, 3), "Finn"},
        {keys::group_stage_player(32, 8, 1), "Stale"}},
       thirty_two,
       {S::Won, S::Won, S::Next, S::Ahead, S::Ahead},
       {"Eve", "Finn"}},
      {"32: knocked out in the quarter-final",
       32,
       {{keys::TournamentCounter_32Players.data(), 5}, {keys::WinMatches_in_32players.data(), 1}},
       {{keys::group_stage_player(32, 8, 2), "Gus"}, {keys::group_stage_player(32, 8, 3), "Hal"}},
       thirty_two,
       {S::Won, S::Won, S::Lost, S::Ahead, S::Ahead},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new store for each case, so that no key of an earlier row can fill in for one that this
    // row leaves out.
    std::unique_ptr<PrefStore> prefs = PrefStore::in_memory();
    prefs->set_text(keys::NumberOfPlayers_InTournament, size_text(c.players));
    // The stored city carries the suffix "Mode", and the road is expected to give the name without
    // it.
    prefs->set_text(keys::Tournament_WhichCity, "TokyoMode");
    for (const auto& [key, value] : c.ints) prefs->set_int(key, value);
    for (const auto& [key, value] : c.texts) prefs->set_text(key, value);
    const Road road = road_ahead(*prefs);
    std::vector<std::string> titles;
    std::vector<S> states;
    for (const Rung& r : road.rungs) {
      titles.emplace_back(r.title);
      states.push_back(r.state);
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(states, c.states);
    std::vector<std::string> next;
    for (const Entrant& e : road.next) next.push_back(e.name);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(road.group_day, c.group_day);
    EXPECT_EQ(road.city, "Tokyo");
    // The title's prize grows with the field: 5000 for each player, so 20000 with 4 players and
    // 160000 with 32.
    EXPECT_FLOAT_EQ(road.prize, 5000.f * static_cast<float>(c.players));
  }
}

TEST(RoadAhead, AnEntrantsPictureIsTheOneTheBracketShowsForThem) {
  std::unique_ptr<PrefStore> prefs = PrefStore::in_memory();
  prefs->set_text(keys::NumberOfPlayers_InTournament, size_text(4));
  prefs->set_int(keys::Tournament_4Players, 1);
  prefs->set_int(keys::SemiFinal_Winner(2), 7);
  prefs->set_int(keys::SemiFinal_Winner(3), 33);
  const Road knockout = road_ahead(*prefs);
  // Stops the test here if an opponent is missing, because the lines below index both.
  ASSERT_EQ(knockout.next.size(), 2u);
  EXPECT_EQ(knockout.next[0].picture, entrant_picture(7));
  EXPECT_EQ(knockout.next[1].picture, entrant_picture(33));

  // The same store now changes size. The 4-player keys stay behind, and the single opponent
  // expected below shows that they no longer count.
  prefs->set_text(keys::NumberOfPlayers_InTournament, size_text(16));
  prefs->set_int(keys::TournamentCounter_16Players, 0);
  prefs->set_text(keys::SetPlayerof(16, 1), "Ada");
  const Road group = road_ahead(*prefs);
  ASSERT_EQ(group.next.size(), 1u);
  // Group opponents are stored by name, so their picture is looked up from the name, while
  // knockout entrants have theirs looked up from their number.
  EXPECT_EQ(group.next[0].picture, opponent_picture("Ada"));
}

// No progress is stored here at all, yet a field of 8 must still give its three stages: the ladder
// depends on the size alone, not on the city or on a match having been played.
TEST(RoadAhead, ACityOutsideTheSixPaysNothingAndAnotherSizeHasNoRoad) {
  std::unique_ptr<PrefStore> prefs = PrefStore::in_memory();
  prefs->set_text(keys::NumberOfPlayers_InTournament, size_text(8));
  prefs->set_text(keys::Tournament_WhichCity, "AtlantisMode");
  const Road road = road_ahead(*prefs);
  EXPECT_EQ(road.rungs.size(), 3u);
  EXPECT_EQ(road.prize, 0.f);
  EXPECT_TRUE(road.city.empty());
  // 12 has the right form but is not a field size with a ladder, so the result is an empty road
  // and not the nearest size's.
  prefs->set_text(keys::NumberOfPlayers_InTournament, "NumberOfPlayers_12");
  EXPECT_TRUE(road_ahead(*prefs).rungs.empty());
}

}  // namespace
}  // namespace pawnrise::tournament
