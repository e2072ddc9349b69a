// The device's pick among its highlighted pins, over the four strategies at once: each row is a
// position and the pin every strategy moves there.

#include "modes/computer_choice.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace pawnrise::modes {
namespace {

// The same value first_passing returns when nothing passes; being negative, it can't be mistaken
// for an index into the candidates.
constexpr int kRandom = -1;  // no test passes: the simulated opponent draws

// A pick of 0 has two readings: the first pin passed a test, or nothing passed and
// choose_candidate fell back to the first pin.
struct Row {
  std::string story;
  std::vector<Candidate> candidates;
  int die;
  // Blue's count runs 26 ahead of the moving pins' count: a pin at 10 rolling 3 lands on 13, and
  // 13 + 26 = 39 meets the Blue pin of the first row.
  std::array<int, 4> blue;
  // Expected pick for Basic, Standard, Advance, simulated opponent.
  std::array<int, 4> pick;
};

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"a later pin capturing at T = 39 beats an earlier pin that passes nothing",
       {{20, false}, {10, false}},
       3,
       {0, 0, 0, 39},
       {1, 1, 1, 1}},
      {"no capture: Basic moves the first, the others land B on 13",
       {{2, false}, {9, false}},
       4,
       {0, 0, 0, 30},
       {0, 1, 1, 1}},
      {"a landing still behind a Blue pin is chosen by Advance only",
       {{30, false}, {6, false}},
       3,
       {40, 0, 0, 0},
       {0, 0, 1, 1}},
      {"landing on Green's 34 is no safe landing; 13 is",
       {{31, false}, {10, false}},
       3,
       {0, 0, 0, 0},
       {0, 1, 1, 1}},
      {"landing on Green's 34 alone passes nothing",
       {{40, false}, {31, false}},
       3,
       {0, 0, 0, 0},
       {0, 0, 0, kRandom}},
      {"a six takes the yard pin first, even before a capture",
       {{20, true}, {7, false}},
       6,
       {39, 0, 0, 0},
       {0, 0, 0, 0}},
      {"a captured Blue pin still counts where it was taken",
       {{30, false}, {5, false}},
       4,
       {35, 0, 0, 0},
       {1, 1, 1, 1}},
      {"reaching the finish is an arrival",
       {{30, false}, {51, false}},
       5,
       {0, 0, 0, 0},
       {1, 1, 1, 1}},
  };
  return table;
}

constexpr std::array<Strategy, 4> kStrategies = {Strategy::Basic, Strategy::Standard,
                                                 Strategy::Advance, Strategy::SimulatedOpponent};

TEST(ComputerChoice, EachStrategyMovesTheFirstPinThatPassesOneOfItsTests) {
  Random random(7);
  for (const Row& row : rows()) {
    const BoardView view{row.candidates, row.die, row.blue};
    for (std::size_t s = 0; s < kStrategies.size(); ++s) {
      const int expected = row.pick[s];
      SCOPED_TRACE(row.story + ", strategy " + std::to_string(s));
      // A draw can't be compared with one number, so this cell checks only that no test passed;
      // the spread of the draws has its own test below.
      if (expected == kRandom) {
        EXPECT_EQ(first_passing(kStrategies[s], view), -1);
      } else {
        EXPECT_EQ(choose_candidate(kStrategies[s], view, random), expected);
      }
    }
  }
}

TEST(ComputerChoice, WithNothingPassingTheDifficultiesMoveTheFirstPinAndTheOpponentAnyOne) {
  const std::vector<Candidate> three = {{40, false}, {41, false}, {42, false}};
  // The pins would land on 42, 43 and 44 with the Blue pins all at 0, so no test passes and only
  // the fallback decides.
  const BoardView view{three, 2, {0, 0, 0, 0}};
  Random random(11);
  for (Strategy s : {Strategy::Basic, Strategy::Standard, Strategy::Advance})
    EXPECT_EQ(choose_candidate(s, view, random), 0);
  std::array<int, 3> moved{};
  constexpr int kDraws = 3000;
  // at() throws on a bad index, so a stray -1, huge once cast, fails the test rather than writing
  // outside the array.
  for (int i = 0; i < kDraws; ++i)
    ++moved.at(
        static_cast<std::size_t>(choose_candidate(Strategy::SimulatedOpponent, view, random)));
  // An even draw gives each pin about 1000 of the 3000, with a standard deviation near 26; the
  // allowed 851 to 1149 leaves more than five of those on each side.
  for (int count : moved) {
    EXPECT_GT(count, kDraws / 3 - 150);
    EXPECT_LT(count, kDraws / 3 + 150);
  }
}

// The match is exact, case included, so "advance" doesn't count as "Advance".
TEST(ComputerChoice, AnyDifficultyButStandardOrAdvancePlaysAsBasic) {
  EXPECT_EQ(strategy_from_text("Standard"), Strategy::Standard);
  EXPECT_EQ(strategy_from_text("Advance"), Strategy::Advance);
  for (const char* other : {"Basic", "", "advance", "Expert"})
    EXPECT_EQ(strategy_from_text(other), Strategy::Basic) << other;
}

}  // namespace
}  // namespace pawnrise::modes
