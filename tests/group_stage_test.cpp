// The group stage of 16- and 32-player tournaments: the draw slices, the match days, the
// simulated matches, the qualifiers, the knockout columns and what a result of the player leads
// to.

#include "tournament/group_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/keys.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "tournament/opponent_names.h"

namespace pawnrise::tournament {
namespace {

// Gives the format by reference, which ResultFixture keeps for its whole life. The pointer from
// group_format is not tested for null, so only sizes that have a format, 16 and 32 here, may be
// passed.
const GroupFormat& format_of(int players) {
  return *group_format(players);
}

// Equal names would collapse in the set and make it smaller than the table. A slash would split a
// picture path, and the first character has to be a plain capital letter.
TEST(GroupStageDraw, TheNameTableHoldsDistinctNamesThatCanNameAPicture) {
  std::set<std::string_view> distinct(kOpponentNames.begin(), kOpponentNames.end());
  EXPECT_EQ(distinct.size(), kOpponentNames.size());
  for (std::string_view name : kOpponentNames) {
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('/'), std::string_view::npos) << name;
    EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
  }
  // The last slice of either size ends inside the table.
  EXPECT_LE(draw_slice(kGroupOf16, 15).end, kOpponentNameCount);
  // The end of a slice is exclusive, so it may equal the table's size. The last slice for 32 ends
  // at 290 and the one for 16 at 296, so the 16-player draw needs the longer table.
  EXPECT_LE(draw_slice(kGroupOf32, 31).end, kOpponentNameCount);
}

// Slice k starts at 11 + width * (k - 1), with width 19 for 16 players and 9 for 32. Opponent 15
// of 16 thus gets 11 + 19 * 14 = 277 up to 295. Index 0 is the player, who is not drawn.
TEST(GroupStageDraw, EachOpponentComesFromItsOwnSliceOfTheNameTable) {
  struct Case {
    int players, k, first, last;
  };
  for (const Case& c : {Case{16, 1, 11, 29}, Case{16, 2, 30, 48}, Case{16, 15, 277, 295},
                        Case{32, 1, 11, 19}, Case{32, 2, 20, 28}, Case{32, 31, 281, 289}}) {
    const Slice s = draw_slice(format_of(c.players), c.k);
    EXPECT_EQ(s.first, c.first) << c.players << " players, opponent " << c.k;
    EXPECT_EQ(s.end - 1, c.last) << c.players << " players, opponent " << c.k;
  }
  for (int players : {16, 32}) {
    const GroupFormat& f = format_of(players);
    // Starts at 2 because slice 1 has no slice before it. Slices that join without overlap are
    // what keeps two opponents from drawing the same name.
    for (int k = 2; k < players; ++k)
      EXPECT_EQ(draw_slice(f, k).first, draw_slice(f, k - 1).end) << "slices follow each other";
  }
}

TEST(GroupStageMatchDays, EveryEntrantPlaysOncePerDayAndMeetsEachGroupMemberOnce) {
  for (int players : {16, 32}) {
    const GroupFormat& f = format_of(players);
    // Kept over all three days, unlike the per-day counts below, so that a pairing repeated on a
    // later day is caught.
    std::set<std::pair<int, int>> met;
    for (int day = 1; day <= kGroupMatchDays; ++day) {
      auto matches = simulated_matches(f, day);
      ASSERT_EQ(static_cast<int>(matches.size()), f.simulated_per_day());
      // simulated_matches leaves out the player's match, so it is added to make the day complete.
      // Entrant 1 meets 2, 3 and 4 on days 1, 2 and 3.
      matches.insert(matches.begin(), {1, day + 1});  // the player's own match
      std::map<int, int> plays;
      for (auto [x, y] : matches) {
        EXPECT_LT(x, y);
        // Entrants count from 1, so 1 to 4 fall into group 0 and 5 to 8 into group 1. With x below
        // y, each pair also has just one spelling in the set.
        EXPECT_EQ((x - 1) / 4, (y - 1) / 4) << x << " v " << y << " are in one group";
        ++plays[x];
        ++plays[y];
        EXPECT_TRUE(met.insert({x, y}).second) << x << " v " << y << " met twice";
      }
      // The number of different entrants and the single appearance of each together prove that
      // nobody sits out and nobody plays twice.
      EXPECT_EQ(static_cast<int>(plays.size()), players);
      for (auto [entrant, n] : plays) EXPECT_EQ(n, 1) << "entrant " << entrant << " day " << day;
    }
    // Four members make 4 * 3 / 2 = 6 pairs, so 24 matches for 16 players and 48 for 32.
    EXPECT_EQ(static_cast<int>(met.size()), 6 * f.groups()) << "all six pairs of every group";
  }
  // The order they are played out in: the rest of the player's group, then group by group.
  const auto day2 = simulated_matches(kGroupOf16, 2);
  // On day 2 the player meets entrant 3, which leaves 2 against 4 to open the list. The order
  // matters because the matches are played out in it and draw from the random source in turn.
  const std::vector<std::pair<int, int>> expected = {{2, 4},   {5, 7},   {6, 8},  {9, 11},
                                                     {10, 12}, {13, 15}, {14, 16}};
  EXPECT_EQ(day2, expected);
}

TEST(GroupStageMatchDays, ASimulatedWinnerAlwaysGainsMoreThanTheLoser) {
  App app;
  Random random(7);
  std::set<int> tosses;
  // All rounds run on one store, so the records keep growing and only the difference between the
  // readings before and after a match is checked. The fixed seed makes every run the same.
  for (int i = 0; i < 3000; ++i) {
    const Record x0 = read_record(app.prefs(), kGroupOf16, 5);
    const Record y0 = read_record(app.prefs(), kGroupOf16, 6);
    const int toss = simulate_match(app.prefs(), random, kGroupOf16, 5, 6);
    tosses.insert(toss);
    const Record x1 = read_record(app.prefs(), kGroupOf16, 5);
    const Record y1 = read_record(app.prefs(), kGroupOf16, 6);
    // Toss 1 means that the first entrant passed in won, 2 the second. The records are sorted into
    // winner and loser here so that the checks below need no branch.
    const Record& w0 = toss == 1 ? x0 : y0;
    const Record& w1 = toss == 1 ? x1 : y1;
    const Record& l0 = toss == 1 ? y0 : x0;
    const Record& l1 = toss == 1 ? y1 : x1;
    ASSERT_EQ(w1.wins, w0.wins + 1);
    ASSERT_EQ(l1.losses, l0.losses + 1);
    // simulate_match adds the win, the loss and the points, but leaves the number of matches
    // played to its caller. Counting it here too would break total = wins + losses.
    ASSERT_EQ(w1.total, w0.total) << "the match day counts totals";
    const int won = w1.points - w0.points, lost = l1.points - l0.points;
    // The ranges do not touch: the smallest winning gain, 1500, is still 101 above the largest
    // losing one, 1399.
    ASSERT_GE(won, 1500);
    ASSERT_LT(won, 2500);
    ASSERT_GE(lost, 700);
    ASSERT_LT(lost, 1400);
  }
  EXPECT_EQ(tosses, (std::set<int>{1, 2}));
}

TEST(GroupStageQualification, TheTopTwoGoOnAndTiesGoToTheLowerMember) {
  struct Case {
    std::array<int, 4> points;
    TopTwo top;
  };
  // The result holds member indices, best first. In 900, 100, 900, 900 three members tie, and the
  // two lowest indices, 0 and 2, go on. In 0, 0, 0, 7 member 3 wins and the tie for second place
  // goes to member 0.
  for (const Case& c : {Case{{2400, 1800, 3100, 900}, {2, 0}}, Case{{500, 500, 500, 500}, {0, 1}},
                        Case{{100, 300, 300, 50}, {1, 2}}, Case{{900, 100, 900, 900}, {0, 2}},
                        Case{{0, 0, 0, 7}, {3, 0}}})
    EXPECT_EQ(top_two(c.points), c.top)
        << c.points[0] << " " << c.points[1] << " " << c.points[2] << " " << c.points[3];
}

TEST(GroupStageQualification, TheRequestTextNamesPointsNameKeysAndDestinations) {
  App app;
  PrefStore& prefs = app.prefs();
  const int points[] = {2400, 1800, 3100, 900};
  // Points keys count entrants from 1 while name keys count from 0, so entrant 1's points belong
  // to name key 0.
  for (int i = 1; i <= 4; ++i) prefs.set_int(keys::T16_points_player(i), points[i - 1]);
  for (int i = 0; i < 4; ++i) prefs.set_text(keys::SetPlayerof16_(i), "N" + std::to_string(i));
  const QualificationText t = qualification_text(prefs, kGroupOf16, 0);
  EXPECT_EQ(t.whole(),
            "2400 1800 3100 900 SetPlayerof16_0 SetPlayerof16_1 SetPlayerof16_2 SetPlayerof16_3 "
            "T16_8_Player0 T16_8_Player1 ");
  // Every entry is followed by a space, the last one included, which lets the parts be joined
  // without adding separators.
  EXPECT_EQ(t.values, "2400 1800 3100 900 ");
  // Each group fills two neighbouring slots, 2 * g and 2 * g + 1, so group 7 gets 14 and 15.
  EXPECT_EQ(qualification_text(prefs, kGroupOf32, 7).qualify_players,
            "T32_16_Player14 T32_16_Player15 ");

  // The text is read back and carried out, so writer and reader must agree on its layout.
  // qualify_group returns the winning name keys and copies the names behind them to the
  // destinations.
  const auto request = parse_qualification(t.whole());
  ASSERT_TRUE(request);
  const auto [first, second] = qualify_group(prefs, *request);
  EXPECT_EQ(first, "SetPlayerof16_2");
  EXPECT_EQ(second, "SetPlayerof16_0");
  EXPECT_EQ(prefs.get_text("T16_8_Player0"), "N2");
  EXPECT_EQ(prefs.get_text("T16_8_Player1"), "N0");

  // Too few words are refused, and so is the right number of words with one of the points not a
  // number. In both cases the result is empty, so callers have to test it before use.
  EXPECT_FALSE(parse_qualification("1 2 3 SetPlayerof16_0"));
  EXPECT_FALSE(parse_qualification("1 2 x 4 a b c d e f "));
}

// The player always leads the first knockout column, and the name opposite is someone else of
// the player's group, whatever place the player took.
TEST(GroupStageQualification, ThePlayerNeverMeetsThemselfInTheFirstKnockoutMatch) {
  struct Case {
    const char* what;
    std::array<int, 4> points;  // the player, then members 2..4
    std::array<const char*, 4> names;
    const char* opposite;
  };
  // When the player finishes in the top two, the other qualifier stands opposite. When not, the
  // player still takes the first slot and the group's winner stands opposite, so the runner-up
  // drops out: with 1000, 2000, 3000, 500 that is Ada, and Bo is met.
  const Case cases[] = {
      {"player first", {3000, 2000, 1000, 500}, {"Me", "Ada", "Bo", "Cy"}, "Ada"},
      {"player second", {2000, 3000, 1000, 500}, {"Me", "Ada", "Bo", "Cy"}, "Ada"},
      {"player second on a tie", {2000, 2000, 2000, 500}, {"Me", "Ada", "Bo", "Cy"}, "Ada"},
      {"second behind a later member", {2000, 1000, 3000, 500}, {"Me", "Ada", "Bo", "Cy"}, "Bo"},
      {"player third", {1000, 2000, 3000, 500}, {"Me", "Ada", "Bo", "Cy"}, "Bo"},
      {"player last", {100, 2000, 3000, 2500}, {"Me", "Ada", "Bo", "Cy"}, "Bo"},
      // The winner shares the player's name: told apart by who they are, not by the text.
      {"a namesake wins", {1000, 2000, 3000, 500}, {"Bo", "Ada", "Bo", "Cy"}, "Bo"},
      {"a namesake is second", {3000, 1000, 2000, 500}, {"Bo", "Ada", "Bo", "Cy"}, "Bo"},
  };
  for (const Case& c : cases) {
    for (int players : {16, 32}) {
      const GroupFormat& f = format_of(players);
      // A new store for each size, so no name or points of an earlier case can remain in a column.
      App app;
      PrefStore& prefs = app.prefs();
      // Every entrant gets a name first because qualify_all works through all groups. The next
      // loop then overwrites the player's group, so the two must stay in this order.
      for (int i = 0; i < players; ++i) prefs.set_text(name_key(f, i), "E" + std::to_string(i));
      for (int i = 0; i < 4; ++i) {
        prefs.set_text(name_key(f, i), c.names[i]);
        prefs.set_int(keys::group_points(players, i + 1), c.points[i]);
      }
      qualify_all(prefs, f);
      // Slot 0 of the first column is the player's and slot 1 the first opponent's.
      EXPECT_EQ(prefs.get_text(column_key(f, f.qualifiers(), 0)), c.names[0]) << c.what;
      EXPECT_EQ(prefs.get_text(column_key(f, f.qualifiers(), 1)), c.opposite)
          << c.what << ", " << players << " players";
    }
  }
}

TEST(GroupStageKnockout, TheStageOfTheNextMatchFollowsTheMatchesPlayed) {
  // The value is the size of the column to be played: 0 during the three group days, then halved
  // with every match down to 2 for the final, and -1 when nothing is left. 32 players have one
  // column more, starting at 16.
  const int sixteen[] = {0, 0, 0, 8, 4, 2, -1, -1};
  const int thirty_two[] = {0, 0, 0, 16, 8, 4, 2, -1, -1};
  for (int played = 0; played < 8; ++played)
    EXPECT_EQ(next_stage(kGroupOf16, played), sixteen[played]) << "16 players, " << played;
  for (int played = 0; played < 9; ++played)
    EXPECT_EQ(next_stage(kGroupOf32, played), thirty_two[played]) << "32 players, " << played;
}

TEST(GroupStageKnockout, ALaterColumnTakesOneOfEachPairTheplayerDoesNotPlay) {
  for (int players : {16, 32}) {
    const GroupFormat& f = format_of(players);
    const int first = f.qualifiers();
    // Starts one column below the first, since that one is filled from the groups and not from an
    // earlier column.
    for (int stage = first / 2; stage >= 2; stage /= 2) {
      std::vector<std::set<std::string>> seen(static_cast<std::size_t>(stage));
      // One draw shows only one of the two possible winners, so 64 seeds are tried and the names
      // are collected per slot. Each seed gets its own store with the earlier column filled in.
      for (int seed = 0; seed < 64; ++seed) {
        App app;
        Random random(static_cast<std::uint64_t>(seed));
        for (int s = 0; s < 2 * stage; ++s)
          app.prefs().set_text(column_key(f, 2 * stage, s), "S" + std::to_string(s));
        const KnockoutDraw last = draw_column(app.prefs(), random, f, stage);
        // The draw reports the pair behind its last slot, with the upper bound exclusive. For a
        // column of 4 the last slot is 3, so the bounds are 6 and 8, meaning S6 or S7.
        EXPECT_EQ(last.low, 2 * (stage - 1));
        EXPECT_EQ(last.high, 2 * stage);
        for (int p = 1; p < stage; ++p)
          seen[static_cast<std::size_t>(p)].insert(app.prefs().get_text(column_key(f, stage, p)));
      }
      // Slot 0 is skipped because it belongs to the player's own match. Slot 1 of a column of 4
      // must have shown both S2 and S3, and nothing else.
      for (int p = 1; p < stage; ++p) {
        const std::set<std::string> both = {"S" + std::to_string(2 * p),
                                            "S" + std::to_string(2 * p + 1)};
        EXPECT_EQ(seen[static_cast<std::size_t>(p)], both)
            << players << " players, column of " << stage << ", slot " << p;
      }
    }
  }
}

TEST(GroupStageTable, RowsAreOrderedByPointsAndTiesKeepTheirOrder) {
  struct Case {
    std::vector<long long> points;
    std::vector<int> order;
  };
  // The result lists row indices from most points to fewest. For 5, 9, 5, 9 the rows with 9 come
  // first as 1, 3 and then 0, 2, each pair in its old order.
  for (const Case& c : {Case{{100, 300, 200, 50}, {1, 2, 0, 3}}, Case{{7, 7, 7, 7}, {0, 1, 2, 3}},
                        Case{{5, 9, 5, 9}, {1, 3, 0, 2}}, Case{{0, 0, 1, 0}, {2, 0, 1, 3}}})
    EXPECT_EQ(table_order(c.points), c.order);
  EXPECT_EQ(digits_number("1200"), 1200);
  // Characters that are not digits are skipped, so label and comma vanish and 3150 remains. A text
  // without digits gives 0.
  EXPECT_EQ(digits_number("Pts: 3,150"), 3150);
  EXPECT_EQ(digits_number(""), 0);
}

// --- the player's results

struct ResultFixture {
  App app;
  const GroupFormat& f;
  // Sets up a tournament with names for all entrants and no matches played. The status begins as
  // "Send" so that a change to "Clear" can be seen.
  explicit ResultFixture(int players, const char* mode = "LiveTour", const char* city = "ParisMode")
      : f(format_of(players)) {
    PrefStore& p = app.prefs();
    p.set_text(keys::TournamentMode, mode);
    p.set_text(keys::Tournament_WhichCity, city);
    p.set_float(keys::Coins, 500);
    p.set_text(keys::NotificationStatus, "Send");
    for (int i = 0; i < players; ++i) p.set_text(name_key(f, i), "E" + std::to_string(i));
  }
  PrefStore& prefs() { return app.prefs(); }
  // player_won hands out each group's qualification as text instead of carrying it out. The
  // callback does here what the match controller does in the game; without it the knockout column
  // would stay empty.
  Outcome win() {
    return player_won(app, f, [this](const std::string& t) {
      if (auto r = parse_qualification(t)) qualify_group(prefs(), *r);
    });
  }
  // Needs the same callback as win(), because a lost third match day also ends the group stage.
  Outcome lose() {
    return player_lost(app, f, [this](const std::string& t) {
      if (auto r = parse_qualification(t)) qualify_group(prefs(), *r);
    });
  }
};

TEST(GroupStageResults, WhatEachResultLeadsTo) {
  struct Case {
    const char* what;
    int players;
    const char* mode;
    int played_before;  // matches played before this one
    bool won;
    Shown shown;
    bool over;
    bool cancels;
    const char* status;  // "NotificationStatus" after
  };
  // A lost live group match shows the defeat form without ending the tournament; only a knockout
  // defeat does that. Every row with the defeat form clears the status, but notifications are
  // cancelled for 16 players only.
  const Case cases[] = {
      {"live group win", 16, "LiveTour", 0, true, Shown::VictoryForm, false, false, "Send"},
      {"scheduled group win", 32, "Weekly7Days", 1, true, Shown::NextMatchNotified, false, false,
       "Send"},
      {"live group loss", 16, "LiveTour", 1, false, Shown::DefeatForm, false, true, "Clear"},
      {"live group loss, 32", 32, "LiveTour", 2, false, Shown::DefeatForm, false, false, "Clear"},
      {"scheduled third group loss", 16, "Daily48Hours", 2, false, Shown::NextMatchNotified, false,
       false, "Send"},
      {"live knockout win", 16, "LiveTour", 3, true, Shown::VictoryForm, false, false, "Send"},
      {"scheduled knockout loss, 16", 16, "Weekly30Days", 4, false, Shown::DefeatForm, true, true,
       "Clear"},
      {"scheduled knockout loss, 32", 32, "Weekly30Days", 4, false, Shown::DefeatForm, true, false,
       "Clear"},
  };
  for (const Case& c : cases) {
    ResultFixture t(c.players, c.mode);
    // The earlier matches are all won, so the player is still in the tournament when a knockout
    // row reaches its own match.
    for (int i = 0; i < c.played_before; ++i) t.win();
    // Set again after those matches, so that the status checked below comes from the last result
    // alone.
    t.prefs().set_text(keys::NotificationStatus, "Send");
    const Outcome o = c.won ? t.win() : t.lose();
    EXPECT_EQ(o.shown, c.shown) << c.what;
    EXPECT_EQ(o.tournament_over, c.over) << c.what;
    EXPECT_EQ(o.cancel_notifications, c.cancels) << c.what;
    EXPECT_EQ(o.matches_played, c.played_before + 1) << c.what;
    EXPECT_EQ(t.prefs().get_text(keys::NotificationStatus), c.status) << c.what;
    EXPECT_EQ(knocked_out(t.prefs(), t.f), c.over && !c.won) << c.what;
    EXPECT_EQ(t.prefs().get_int(keys::TotalGames), 0) << c.what << ": the match counts defeats";
  }
}

TEST(GroupStageResults, TheFinalIsWonOnceAndOnlyItCountsAsAWin) {
  for (int players : {16, 32}) {
    ResultFixture t(players, "LiveTour");
    // With three group days, 16 players need 3 + 3 = 6 matches and 32 need 3 + 4 = 7. The loop
    // stops one short of the final.
    const int matches = kGroupMatchDays + t.f.wins_to_win;
    for (int i = 1; i < matches; ++i) {
      const Outcome o = t.win();
      ASSERT_EQ(o.shown, Shown::VictoryForm) << "match " << i;
      ASSERT_EQ(t.prefs().get_int(keys::WinGames), 0) << "match " << i;
      ASSERT_EQ(t.prefs().get_int(keys::TotalGames), 0) << "match " << i;
    }
    const Outcome final_won = t.win();
    EXPECT_EQ(final_won.shown, Shown::TournamentWon) << players;
    EXPECT_TRUE(final_won.tournament_over);
    EXPECT_EQ(t.prefs().get_int(keys::TotalGames), 1);
    EXPECT_EQ(t.prefs().get_int(keys::WinGames), 1);
    EXPECT_EQ(t.prefs().get_text(keys::NotificationStatus), "Clear");
    // Results can still arrive after the title, and this one must not count or pay a second time.
    EXPECT_EQ(t.win().shown, Shown::Nothing) << "a result after the title changes nothing";
    EXPECT_EQ(t.prefs().get_int(keys::WinGames), 1);
  }
}

// --- whole tournaments

// Checks the tables after match day `day`: everybody has played `day` matches, won or lost each,
// and after the third day the qualifiers are every group's top two (the player's group seating
// the player first).
void expect_consistent(const PrefStore& prefs, const GroupFormat& f, int day) {
  for (int i = 1; i <= f.players; ++i) {
    const Record r = read_record(prefs, f, i);
    ASSERT_EQ(r.total, day) << "entrant " << i << " after day " << day;
    ASSERT_EQ(r.wins + r.losses, r.total) << "entrant " << i << " after day " << day;
    ASSERT_GE(r.points, 0);
  }
  // The first knockout column is filled on the third day, so there is nothing to compare before
  // it.
  if (day < kGroupMatchDays) return;
  for (int g = 0; g < f.groups(); ++g) {
    std::vector<int> members = {0, 1, 2, 3};
    // The sort has to be stable: members start in the order 0 to 3, so equal points leave the
    // lower one in front, the same rule that top_two follows.
    std::stable_sort(members.begin(), members.end(), [&](int a, int b) {
      return read_record(prefs, f, 4 * g + a + 1).points >
             read_record(prefs, f, 4 * g + b + 1).points;
    });
    const std::string first = prefs.get_text(name_key(f, 4 * g + members[0]));
    const std::string second = prefs.get_text(name_key(f, 4 * g + members[1]));
    const std::string q0 = prefs.get_text(column_key(f, f.qualifiers(), 2 * g));
    const std::string q1 = prefs.get_text(column_key(f, f.qualifiers(), 2 * g + 1));
    if (g > 0) {
      EXPECT_EQ(q0, first) << "group " << g;
      EXPECT_EQ(q1, second) << "group " << g;
    } else {
      EXPECT_EQ(q0, prefs.get_text(name_key(f, 0)));
      // If the player won the group, the runner-up stands opposite; otherwise the winner does,
      // even when the player came second.
      EXPECT_EQ(q1, members[0] == 0 ? second : first) << "the best placed other member";
    }
  }
}

void play_whole_tournament(int players, std::uint64_t seed) {
  ResultFixture t(players, "Daily24Hours", "TokyoMode");
  // Reseeded before the first draw, so names, simulated matches and knockout columns all follow
  // from the seed and a failure can be repeated.
  t.app.random().reseed(seed);
  const GroupFormat& f = t.f;
  PrefStore& prefs = t.prefs();
  // The group tables and the two counters are cleared separately; a leftover played count would
  // start the tournament at a later stage.
  reset_group_stage(prefs, f);
  prefs.set_int(f.played_key, 0);
  prefs.set_int(f.wins_key, 0);
  // Draw as the bracket screen does: name key k from slice k.
  std::set<std::string> names = {"Me"};
  prefs.set_text(name_key(f, 0), "Me");
  for (int k = 1; k < players; ++k) {
    const Slice s = draw_slice(f, k);
    const std::string name = "T" + std::to_string(t.app.random().range(s.first, s.end));
    prefs.set_text(name_key(f, k), name);
    names.insert(name);
  }
  // Names are made from table indices, so a number drawn from two slices would shrink the set. The
  // count includes "Me".
  ASSERT_EQ(static_cast<int>(names.size()), players);

  for (int day = 1; day <= kGroupMatchDays; ++day) {
    // The points of the player's match are stored before the result is reported: 100, 200 and 300
    // against 300 each day.
    prefs.set_int(keys::MyPoints, 100 * day);
    prefs.set_int(keys::OpponentPoints, 300);
    // The second day is lost to show that a group defeat in a scheduled tournament still leads to
    // the next match.
    const Outcome o = day == 2 ? t.lose() : t.win();
    EXPECT_EQ(o.shown, Shown::NextMatchNotified) << "day " << day;
    expect_consistent(prefs, f, day);
  }
  const std::set<std::string> column_names = [&] {
    std::set<std::string> s;
    for (int q = 0; q < f.qualifiers(); ++q)
      s.insert(prefs.get_text(column_key(f, f.qualifiers(), q)));
    return s;
  }();
  // A name placed in two slots would appear once in the set and leave it below 8 or 16.
  EXPECT_EQ(static_cast<int>(column_names.size()), f.qualifiers()) << "no entrant twice";

  Random& random = t.app.random();
  for (int stage = f.qualifiers(); stage >= 2; stage /= 2) {
    // The stage comes from the played count alone, so the loop and the stored count must halve in
    // step, each win moving the count on by one.
    ASSERT_EQ(next_stage(f, prefs.get_int(f.played_key)), stage);
    EXPECT_NE(prefs.get_text(column_key(f, stage, 1)), prefs.get_text(column_key(f, stage, 0)));
    const Outcome o = t.win();
    if (stage > 2) {
      EXPECT_EQ(o.shown, Shown::NextMatchNotified);
      // The next column is drawn only after the win and before the next round reads its opponent.
      // The final has no column after it.
      draw_column(prefs, random, f, stage / 2);
    } else {
      EXPECT_EQ(o.shown, Shown::TournamentWon);
    }
  }
  EXPECT_EQ(next_stage(f, prefs.get_int(f.played_key)), -1);
}

TEST(GroupStageWholeTournament, SixteenPlayersFromTheDrawToThePrize) {
  // Each seed gives a different draw and different simulated results, so the checks see several
  // group tables.
  for (std::uint64_t seed : {1u, 2u, 3u}) play_whole_tournament(16, seed);
}

TEST(GroupStageWholeTournament, ThirtyTwoPlayersFromTheDrawToThePrize) {
  for (std::uint64_t seed : {1u, 2u, 3u}) play_whole_tournament(32, seed);
}

}  // namespace
}  // namespace pawnrise::tournament
