// The roll record of one turn, played as the die fills it.

#include "rules/roll_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace pawnrise::rules::record {
namespace {

// Rolls a turn into an empty record and plays it out, returning the values in playing order.
std::vector<int> play_out(std::string& r) {
  std::vector<int> played;
  // Expects the rolls to be stored already, and empties the caller's record as it goes: "630"
  // gives 6 and becomes "030", then gives 3 and becomes "000", which ends the loop.
  while (auto slot = leftmost_filled(r)) {
    played.push_back(value_at(r, *slot));
    r[static_cast<std::size_t>(*slot)] = '0';
  }
  return played;
}

TEST(RollRecord, RollsFillFromTheLeftAndArePlayedLeftmostFirst) {
  struct Case {
    std::vector<int> rolls;
    std::string record;
    std::vector<int> played;
  };
  const std::vector<Case> cases = {
      {{4}, "400", {4}},
      {{6, 3}, "630", {6, 3}},
      {{6, 6, 3}, "663", {6, 6, 3}},
      {{6, 6, 6}, "666", {6, 6, 6}},
  };
  for (const Case& c : cases) {
    std::string r(kEmpty);
    // store returns the slot it filled, so the first roll gives 0, the second 1 and the third 2.
    for (std::size_t i = 0; i < c.rolls.size(); ++i) EXPECT_EQ(store(r, c.rolls[i]), int(i));
    EXPECT_EQ(r, c.record);
    // A full record is not enough to lose the turn: "663" is played, "666" is not.
    EXPECT_EQ(forfeits_turn(r), c.record == "666");
    EXPECT_EQ(play_out(r), c.played);
    EXPECT_TRUE(is_empty(r));
  }
}

TEST(RollRecord, AFullRecordOrAValueThatIsNoDieFaceStoresNothing) {
  std::string full = "663";
  EXPECT_FALSE(store(full, 2).has_value());
  EXPECT_EQ(full, "663");
  for (int bad : {-1, 0, 7, 42}) {
    // There is room for two more rolls here, so only the value can be the reason for refusing.
    std::string r = "600";
    EXPECT_FALSE(store(r, bad).has_value()) << bad;
    EXPECT_EQ(r, "600");
  }
}

TEST(RollRecord, ADamagedStoredRecordIsReadAsEmpty) {
  for (const char* text : {"", "00", "0000", "6a0", "070", "60 "}) {
    EXPECT_FALSE(well_formed(text)) << text;
    EXPECT_EQ(normalised(text), kEmpty) << text;
    // Even "6a0", which begins with a proper 6, offers no roll to play.
    EXPECT_FALSE(leftmost_filled(text).has_value()) << text;
  }
  // A gap on the left is no damage: "660" looks like this once its first 6 is played.
  EXPECT_EQ(normalised("060"), "060");
  EXPECT_EQ(leftmost_filled("060"), 1);
}

}  // namespace
}  // namespace pawnrise::rules::record
