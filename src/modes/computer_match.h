#pragma once

// The versus-computer match on "Computer_GP": the player plays Blue, the device Green with the
// difficulty chosen at entry. Its classes are the shared match rules with this mode's own
// class-wide values and killer flags; everything that differs from the offline match is in
// ComputerMode below and in modes/two_colour_match.h.

#include <string_view>

#include "game/keys.h"
#include "modes/computer_choice.h"
#include "modes/two_colour_match.h"
#include "rules/area_counters.h"
#include "rules/match_mode.h"

namespace pawnrise::modes {

class Computer_Dice;
class Computer_Pin;

// Die, record and ring of the two seats: Blue below the board, Green above it.
inline rules::TurnLayout two_colour_layout(Colour c) {
  if (c == Colour::Green) return {0.04f, 4.85f, 270, 500, 449.1f, 578};
  return {0.04f, -3.74f, -270, -645, -449.1f, -716};
}

// Two colours share a stop square side by side: Blue to the right, Green to the left.
inline rules::Shift two_colour_corner(Colour c) {
  return {c == Colour::Green ? -rules::kShareShift : rules::kShareShift, 0};
}

struct ComputerMode {
  using Dice = Computer_Dice;
  using PinClass = Computer_Pin;
  static constexpr std::string_view kKillerSuffix = keys::mode_suffix::Computer;
  static constexpr rules::MatchKind kKind = rules::MatchKind::Computer;
  static constexpr bool kFinishShowsExtraTurn = true;
  // The computer's think time counts from every reset, so the end of a walk restarts the timer.
  static constexpr bool kWalkEndRestartsTimer = true;
  static constexpr bool kRandomTimeoutPick = false;
  static constexpr ResultTerms kResult = {game::kVersusComputer,
                                          false,
                                          "A_Computer_Win",
                                          "A_Computer_lose",
                                          "You won the game",
                                          nullptr,
                                          true,
                                          "A_Computer_Draw"};
  static rules::TurnLayout layout(Colour c) { return two_colour_layout(c); }
  static rules::Shift corner(Colour c) { return two_colour_corner(c); }
};

class Computer_Pin : public TwoColourPin<Computer_Pin, ComputerMode> {
 public:
  static constexpr const char* kClassName = "Computer_Pin";
  static void describe(Describer<Computer_Pin>& d) { describe_pin(d); }
};

class Computer_AtStopPosition
    : public rules::StopSquareCounter<Computer_AtStopPosition, ComputerMode> {
 public:
  static constexpr const char* kClassName = "Computer_AtStopPosition";
  static void describe(Describer<Computer_AtStopPosition>& d) { describe_counts(d, false); }
};

class Computer_DontKillPosition
    : public rules::SafeSquareCounter<Computer_DontKillPosition, ComputerMode> {
 public:
  static constexpr const char* kClassName = "Computer_DontKillPosition";
  static void describe(Describer<Computer_DontKillPosition>& d) { describe_counts(d, false); }
};

class Computer_Pins_Original_Position_And_Size
    : public rules::YardArea<Computer_Pins_Original_Position_And_Size, ComputerMode> {
 public:
  static constexpr const char* kClassName = "Computer_Pins_Original_Position_And_Size";
  static void describe(Describer<Computer_Pins_Original_Position_And_Size>&) {}
};

class Computer_Dice : public TwoColourDice<Computer_Dice, ComputerMode> {
 public:
  static constexpr const char* kClassName = "Computer_Dice";
  static void describe(Describer<Computer_Dice>& d);

  float ComputerDiceTimer = 0;

  void ComputerDiceRolling() { device_roll(); }

  float& think_mark() { return ComputerDiceTimer; }
  // The snapshot holds the fee and the difficulty, which the continued match reads from the
  // store as ever.
  void capture_mode(rules::MatchSnapshot& s) const override;

  // Read at every choice, so a difficulty written mid-match applies to the next move.
  Strategy strategy() const;
};

}  // namespace pawnrise::modes
