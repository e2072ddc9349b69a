#pragma once

// The one-versus-one match on "Online_GP": the versus-computer match against an opponent that
// looks like a person found online. It is the same two-colour match with its own class-wide
// values and killer flags, the simulated-opponent strategy whatever "Computer_mode" holds, a
// bigger prize, the emoji exchange and the opponent's card (`ProfilePIc_Name`).

#include <string_view>

#include "game/keys.h"
#include "modes/computer_match.h"
#include "modes/opponent_match.h"
#include "modes/opponent_search.h"
#include "modes/two_colour_match.h"
#include "rules/area_counters.h"

namespace pawnrise::modes {

class One_Vs_One_Ludo_Dice;
class One_Vs_One_Ludo_Pin;

struct OneVsOneMode {
  using Dice = One_Vs_One_Ludo_Dice;
  using PinClass = One_Vs_One_Ludo_Pin;
  static constexpr std::string_view kKillerSuffix = keys::mode_suffix::Online;
  static constexpr rules::MatchKind kKind = rules::MatchKind::OneVsOne;
  static constexpr bool kFinishShowsExtraTurn = ComputerMode::kFinishShowsExtraTurn;
  static constexpr bool kWalkEndRestartsTimer = ComputerMode::kWalkEndRestartsTimer;
  static constexpr bool kRandomTimeoutPick = ComputerMode::kRandomTimeoutPick;
  // No coins change on a loss: the fee was taken at entry.
  static constexpr ResultTerms kResult = {
      game::kOneVsOne,     true,  "A_Online_Win", "A_Online_Lose", "You won the game",
      "You loss the game", false, "A_Online_Draw"};
  static rules::TurnLayout layout(Colour c) { return two_colour_layout(c); }
  static rules::Shift corner(Colour c) { return two_colour_corner(c); }
};

class One_Vs_One_Ludo_Pin : public TwoColourPin<One_Vs_One_Ludo_Pin, OneVsOneMode> {
 public:
  static constexpr const char* kClassName = "One_Vs_One_Ludo_Pin";
  static void describe(Describer<One_Vs_One_Ludo_Pin>& d) { describe_pin(d, "ExtraTurn_Image"); }
};

class One_Vs_One_AtStopPosition
    : public rules::StopSquareCounter<One_Vs_One_AtStopPosition, OneVsOneMode> {
 public:
  static constexpr const char* kClassName = "One_Vs_One_AtStopPosition";
  static void describe(Describer<One_Vs_One_AtStopPosition>& d) { describe_counts(d, false); }
};

class One_Vs_One_DontKillPosition
    : public rules::SafeSquareCounter<One_Vs_One_DontKillPosition, OneVsOneMode> {
 public:
  static constexpr const char* kClassName = "One_Vs_One_DontKillPosition";
  static void describe(Describer<One_Vs_One_DontKillPosition>& d) { describe_counts(d, false); }
};

class One_Vs_One_Pins_Original_Position_And_Size
    : public rules::YardArea<One_Vs_One_Pins_Original_Position_And_Size, OneVsOneMode> {
 public:
  static constexpr const char* kClassName = "One_Vs_One_Pins_Original_Position_And_Size";
  static void describe(Describer<One_Vs_One_Pins_Original_Position_And_Size>&) {}
};

class One_Vs_One_Ludo_Dice : public OpponentDice<One_Vs_One_Ludo_Dice, OneVsOneMode> {
 public:
  static constexpr const char* kClassName = "One_Vs_One_Ludo_Dice";
  static void describe(Describer<One_Vs_One_Ludo_Dice>& d) { describe_opponent_match(d); }

  // The snapshot holds the fee, the opponent on the card and the emoji replies owed.
  void capture_mode(rules::MatchSnapshot& s) const override;
  void restore_mode(const rules::MatchSnapshot& s) override;
};

// The opponent's card: the name and picture the opponent search drew.
class ProfilePIc_Name : public Controller<ProfilePIc_Name> {
 public:
  static constexpr const char* kClassName = "ProfilePIc_Name";
  static void describe(Describer<ProfilePIc_Name>& d) {
    d.field("Opponent_NameText", &ProfilePIc_Name::Opponent_NameText)
        .field("OpponentProfile_Pic", &ProfilePIc_Name::OpponentProfile_Pic);
  }

  ObjRef Opponent_NameText;
  ObjRef OpponentProfile_Pic;

  void on_start() override;
};

}  // namespace pawnrise::modes
