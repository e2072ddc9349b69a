// The device's choice as a match makes it: the versus-computer match reads its difficulty at
// every choice, the one-versus-one opponent always plays its own strategy.

#include <set>

#include "two_colour_fixture.h"

namespace pawnrise::testing {
namespace {

using modes::Computer_Dice;
using modes::One_Vs_One_Ludo_Dice;

// Roll 1.5 s into the turn, the spin, then 1.5 s of thought before the pin moves.
constexpr double kRollSpinAndThink = 1.5 + 0.5 + 1.5 + 0.2;

template <class Dice>
struct ChoiceStage : TwoColourMatch<Dice> {
  // Green's pins 1 and 2 on its 2 and 9, a Blue pin on Blue's 30: with a 4 nothing captures
  // or arrives; pin 2 would land on the safe 13.
  void set_up_position() {
    this->start();
    this->place(Colour::Green, 1, 2);
    this->place(Colour::Green, 2, 9);
    this->place(Colour::Blue, 4, 30);
  }
  void green_plays(int value) {
    this->give_green_the_turn();
    Dice::specificNumber = value;
    this->wait(kRollSpinAndThink);
  }
};

TEST(DeviceChoiceInMatch, TheComputerReadsItsDifficultyAtEveryChoice) {
  ChoiceStage<Computer_Dice> s;
  s.set_up_position();
  s.prefs().set_text(keys::Computer_mode, "Basic");
  s.green_plays(4);
  EXPECT_EQ(s.pin(Colour::Green, 1).PinFinalValue, 6) << "Basic: the first pin";
  s.wait(2);
  s.prefs().set_text(keys::Computer_mode, "Standard");
  s.green_plays(4);
  EXPECT_EQ(s.pin(Colour::Green, 1).PinFinalValue, 6);
  EXPECT_EQ(s.pin(Colour::Green, 2).PinFinalValue, 13) << "Standard: the safe landing";
}

TEST(DeviceChoiceInMatch, TheOneVersusOneOpponentIgnoresTheComputersDifficulty) {
  ChoiceStage<One_Vs_One_Ludo_Dice> s;
  s.set_up_position();
  s.prefs().set_text(keys::Computer_mode, "Basic");
  s.green_plays(4);
  EXPECT_EQ(s.pin(Colour::Green, 1).PinFinalValue, 2);
  EXPECT_EQ(s.pin(Colour::Green, 2).PinFinalValue, 13);
}

// Which of Green's pins 1 and 2 moves when neither passes a test, over several seeded matches.
template <class Dice>
std::set<int> pins_moved_without_a_passing_test() {
  std::set<int> moved;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    ChoiceStage<Dice> s;
    s.start();
    s.app.random().reseed(seed);
    s.place(Colour::Green, 1, 40);
    s.place(Colour::Green, 2, 41);
    s.green_plays(2);
    for (int n : {1, 2})
      if (s.pin(Colour::Green, n).PinFinalValue != 39 + n) moved.insert(n);
  }
  return moved;
}

TEST(DeviceChoiceInMatch, WithNoTestPassingTheComputerMovesTheFirstPinAndTheOpponentAnyOne) {
  EXPECT_EQ(pins_moved_without_a_passing_test<Computer_Dice>(), (std::set<int>{1}));
  EXPECT_EQ(pins_moved_without_a_passing_test<One_Vs_One_Ludo_Dice>(), (std::set<int>{1, 2}));
}

}  // namespace
}  // namespace pawnrise::testing
