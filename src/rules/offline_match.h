#pragma once

// The offline pass-and-play match on "OffLine_GP": two to four colours share the device. It is
// the first user of the shared match rules and the reference for the other modes.

#include <string>
#include <vector>

#include "rules/area_counters.h"
#include "rules/match_dice.h"
#include "rules/match_mode.h"
#include "rules/match_pin.h"
#include "rules/seat_gate.h"

namespace pawnrise::rules {

class Pin;
class Dice2D_Rotation;

struct OfflineMode {
  using Dice = Dice2D_Rotation;
  using PinClass = Pin;
  static constexpr std::string_view kKillerSuffix = keys::mode_suffix::Offline;
  static constexpr MatchKind kKind = MatchKind::Offline;
  static constexpr bool kFinishShowsExtraTurn = false;
  static constexpr bool kWalkEndRestartsTimer = false;
  static constexpr bool kRandomTimeoutPick = true;

  static TurnLayout layout(Colour c) {
    switch (c) {
      case Colour::Blue:
        return {0.04f, -3.74f, -270, -645, -449.1f, -716};
      case Colour::Red:
        return {0.04f, 4.85f, -270, 500, -449.1f, 575};
      case Colour::Green:
        return {0.04f, 4.85f, 270, 500, 449.1f, 575};
      case Colour::Yellow:
        break;
    }
    return {0.04f, -3.74f, 270, -645, 449.1f, -716};
  }

  // Four colours share a stop square diagonally, one per corner.
  static Shift corner(Colour c) {
    switch (c) {
      case Colour::Blue:
        return {kShareShift, kShareShift};
      case Colour::Green:
        return {-kShareShift, -kShareShift};
      case Colour::Red:
        return {kShareShift, -kShareShift};
      case Colour::Yellow:
        break;
    }
    return {-kShareShift, kShareShift};
  }
};

class Pin : public MatchPin<Pin, OfflineMode> {
 public:
  static constexpr const char* kClassName = "Pin";
  static void describe(Describer<Pin>& d) { describe_pin(d); }

  // A finger asks the match's seat gate first, when there is one.
  void on_tap() override;
  // The tap's move, as the shared pin plays it; a gate hears of it first. The move timer
  // reaches this one too.
  void PinClick();
  // 1 to 4 among its colour's pins; 0 when the match does not hold it.
  int number();
};

class At_StopPosition : public StopSquareCounter<At_StopPosition, OfflineMode> {
 public:
  static constexpr const char* kClassName = "At_StopPosition";
  static void describe(Describer<At_StopPosition>& d) { describe_counts(d, true); }
};

class Offline_Dont_KillArea : public SafeSquareCounter<Offline_Dont_KillArea, OfflineMode> {
 public:
  static constexpr const char* kClassName = "Offline_Dont_KillArea";
  static void describe(Describer<Offline_Dont_KillArea>& d) { describe_counts(d, true); }
};

class Oflline_Pin_Original_PositionSize
    : public YardArea<Oflline_Pin_Original_PositionSize, OfflineMode> {
 public:
  static constexpr const char* kClassName = "Oflline_Pin_Original_PositionSize";
  static void describe(Describer<Oflline_Pin_Original_PositionSize>&) {}
};

class Dice2D_Rotation : public MatchDice<Dice2D_Rotation, OfflineMode> {
 public:
  static constexpr const char* kClassName = "Dice2D_Rotation";
  static void describe(Describer<Dice2D_Rotation>& d);

  ObjRef Blue_PlayerVictoryPanel, Red_PlayerVictoryPanel, Green_PlayerVictoryPanel,
      Yellow_PlayerVictoryPanel;
  bool BluePlayer_Win = false, RedPlayer_Win = false, GreenPlayer_Win = false,
       YellowPlayer_Win = false;
  int TotalPlayerwin = 0;
  ObjRef Blue_WinStatus_Text, Red_WinStatus_Text, Green_WinStatus_Text, Yellow_WinStatus_Text;
  std::vector<std::string> ArrayForWinners = std::vector<std::string>(3);
  ObjRef WinnerPanel;
  std::vector<ObjRef> Winners_Position;
  int TotalPlayerwin_3p = 0;
  std::vector<std::string> ArrayForWinners_3p = std::vector<std::string>(3);
  ObjRef WinnerPanel_3p;
  std::vector<ObjRef> Winners_Position_3p;

  // This mode's part of the match start: the rule's killer flags and opening, the unused seats.
  void prepare_seats() override;
  // The move timer, on fixed steps of game time.
  void fixed_update() override;

  // A pin has reached the finish: rank its colour, and end the match when the ranking is full.
  void Check_For_Winning();
  // No pin can ever move again: the match ends as a draw and the entry fee comes back.
  void end_in_draw();

  void Blue_to_Red_ColorSwitch() { switch_to(Colour::Red); }
  void Red_to_Green_ColorSwitch() { switch_to(Colour::Green); }
  void Green_to_Yellow_ColorSwitch() { switch_to(Colour::Yellow); }
  void Yellow_to_Blue_ColorSwitch() { switch_to(Colour::Blue); }
  void Blue_to_Green_ColorSwitch() { switch_to(Colour::Green); }
  void Green_to_Blue_ColorSwitch() { switch_to(Colour::Blue); }
  void Blue_ArrowIndicator_On_Only() { show_only_arrow(Colour::Blue); }
  void Red_ArrowIndicator_On_Only() { show_only_arrow(Colour::Red); }
  void Green_ArrowIndicator_On_Only() { show_only_arrow(Colour::Green); }
  void Yellow_ArrowIndicator_On_Only() { show_only_arrow(Colour::Yellow); }
  void Blue_Sibling_OnTopLayerShow() { bring_to_front(Colour::Blue); }
  void Red_Sibling_OnTopLayerShow() { bring_to_front(Colour::Red); }
  void Green_Sibling_OnTopLayerShow() { bring_to_front(Colour::Green); }
  void Yellow_Sibling_OnTopLayerShow() { bring_to_front(Colour::Yellow); }

  // A room of friends' gate; null for a match played wholly on this computer.
  static inline ClassWide<SeatGate*> seat_gate{nullptr};
  bool may_roll_now();
  void on_turn_given(Colour to);
  bool keeps_snapshot() const override { return seat_gate.get() == nullptr; }

  // --- what the shared turn change asks of this mode
  Seating seating() const override;
  std::array<bool, kColourCount> finished_flags() const override {
    return {BluePlayer_Win, RedPlayer_Win, GreenPlayer_Win, YellowPlayer_Win};
  }
  void give_turn_to(Colour to) override;

  // --- the match snapshot: the rule, the fee and the ranks so far
  void capture_mode(MatchSnapshot& s) const override;
  void restore_mode(const MatchSnapshot& s) override;

 private:
  bool& win_flag(Colour c);
  const ObjRef& win_status_text(Colour c) const;
  void rank(Colour c, int& total, std::vector<std::string>& order);
  void complete_match(const ObjRef& panel, const std::string& caption);
};

}  // namespace pawnrise::rules
