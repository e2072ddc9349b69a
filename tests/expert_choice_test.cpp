// The Expert's pick on positions where one move is plainly best, and what it may look at.
//
// Two colours: Green's path index g stands on the square of Blue's index g + 26 (g - 26 from 26
// on), so a Blue pin at b is b - g - 26 squares ahead of a Green pin, counted round the loop.

#include "modes/expert_choice.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "modes/computer_choice.h"
#include "platform/random.h"

namespace pawnrise::modes::expert_test {
namespace {

using rules::Colour;

constexpr int kYard = -1;

// A pin by its path index, kYard for one in its yard; every pin on the board has walked there.
rules::PinPlace at(int index) {
  if (index == kYard) return {};
  return {false, index, index, true};
}

SeatView seat(Colour c, std::array<int, 4> pins, bool killer) {
  SeatView s{c, {}, killer, false};
  for (std::size_t i = 0; i < pins.size(); ++i) s.pins[i] = at(pins[i]);
  return s;
}

// The Green pins the die offers, by the game's own rule.
std::vector<int> offered(const SeatView& green, int die) {
  std::vector<int> out;
  for (int i = 0; i < rules::kPinsPerColour; ++i)
    if (rules::may_move(green.pins[static_cast<std::size_t>(i)], die, green.killer))
      out.push_back(i);
  return out;
}

struct Row {
  std::string story;
  std::array<int, 4> blue;
  std::array<int, 4> green;
  bool green_killer;
  int die;
  std::array<int, 2> later;
  int best;  // the Green pin (0 to 3) to move
};

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"pin 1 at 30 has a Blue pin 2 squares behind it; pin 2 takes that Blue pin with a 1",
       {2, kYard, kYard, kYard},
       {30, 27, 10, kYard},
       false,
       1,
       {},
       1},
      {"pin 2 at 46 walks into the home column with a 5 instead of pin 1 landing on a square "
       "3 ahead of a Blue pin",
       {17, 33, kYard, kYard},
       {5, 46, kYard, kYard},
       true,
       5,
       {},
       1},
      {"pins 1 and 2 hold a block at 30 with a Blue pin 3 behind; the 2 goes to pin 3",
       {1, kYard, kYard, kYard},
       {30, 30, 14, kYard},
       false,
       2,
       {},
       2},
      {"a 6 with a 2 stored after it: rather than bring a pin out, the 6 walks pin 2 to 26 so "
       "that the 2 lands it on the lone Blue pin at 2",
       {2, kYard, kYard, kYard},
       {kYard, 20, kYard, kYard},
       false,
       6,
       {2, 0},
       1},
      {"pin 2 at 3, 3 squares ahead of a Blue pin, runs to the safe square 8 rather than pin 1 "
       "stopping 3 squares ahead of another",
       {26, 17, kYard, kYard},
       {41, 3, kYard, kYard},
       false,
       5,
       {},
       1},
  };
  return table;
}

// As the game plays it, and scoring its own turn's end without the foe's turn: the chance of a
// foe's roll must show in the score alone, and the foe's turn played out must not undo it.
TEST(ExpertChoice, PicksThePlainlyBestMove) {
  Random random(3);
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.story);
    const std::array<SeatView, 2> seats = {seat(Colour::Blue, row.blue, false),
                                           seat(Colour::Green, row.green, row.green_killer)};
    const std::vector<int> pins = offered(seats[1], row.die);
    ASSERT_GT(pins.size(), 1u) << "a table row needs a choice";
    MatchView view{seats, Colour::Green, pins, row.die, row.later};
    const int pick = choose_pin(Strategy::Expert, view, random);
    ASSERT_GE(pick, 0);
    ASSERT_LT(pick, static_cast<int>(pins.size()));
    EXPECT_EQ(pins[static_cast<std::size_t>(pick)], row.best);
    const int own_turn_only = expert_pick(view, {0});
    ASSERT_GE(own_turn_only, 0);
    ASSERT_LT(own_turn_only, static_cast<int>(pins.size()));
    EXPECT_EQ(pins[static_cast<std::size_t>(own_turn_only)], row.best) << "own turn only";
  }
}

TEST(ExpertChoice, DependsOnTheBoardAloneAndNeverDrawsFromTheRandomSource) {
  const std::array<SeatView, 2> seats = {seat(Colour::Blue, {12, 40, kYard, 3}, true),
                                         seat(Colour::Green, {7, 19, 33, kYard}, false)};
  const std::vector<int> pins = offered(seats[1], 4);
  const MatchView view{seats, Colour::Green, pins, 4};
  Random a(1), b(99);
  const int first = choose_pin(Strategy::Expert, view, a);
  EXPECT_EQ(choose_pin(Strategy::Expert, view, b), first);
  Random untouched(1);
  EXPECT_EQ(a.range(0, 1 << 30), untouched.range(0, 1 << 30));
}

TEST(ExpertChoice, IsStoredAsExpertBesideTheThreeDifficulties) {
  EXPECT_EQ(difficulty_from_text("Expert"), Strategy::Expert);
  for (const char* text : {"Basic", "Standard", "Advance", "", "expert", "Expert "})
    EXPECT_EQ(difficulty_from_text(text), strategy_from_text(text)) << text;
}

}  // namespace
}  // namespace pawnrise::modes::expert_test
