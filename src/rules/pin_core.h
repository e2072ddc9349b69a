#pragma once

// The pin of every match mode: its record, the tap, the walk, the finish, and its reactions to
// meeting other pins. It is written once, here and in pin_core.cpp; a mode's pin class reaches it
// through rules/match_pin.h (`class Pin : public MatchPin<Pin, OfflineMode>`) and adds nothing
// but its name; the mode's differences come from the traits (match_mode.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/ui.h"
#include "rules/match_mode.h"
#include "rules/match_snapshot.h"
#include "rules/move_rules.h"
#include "rules/pin_look.h"
#include "rules/types.h"

namespace pawnrise::rules {

class MatchCore;

// Tags of the board objects a pin does not take for another pin.
inline constexpr std::string_view kStopPositionTag = "Stop_Position";
inline constexpr std::string_view kDontKillAreaTag = "Dont_Kill_Area";
inline constexpr std::string_view kBlinkerTag = "blinker";

// Children of a pin with fixed roles: 1 the highlight, 2 to 4 the stack badges "2" to "4".
inline constexpr int kHighlightChild = 1;
inline constexpr int kFirstBadgeChild = 2;

// Plays one sound effect at the stored effect volume, on the given player when there is one.
void play_effect(App& app, const Ref<AudioSource>& source, const std::string& clip);
Ref<AudioSource> shared_sound_player(App& app);

class PinCore : public Behaviour {
 public:
  explicit PinCore(const ModeInfo& mode) : mode_(mode) {}

  // The pin record, in the game's order.
  ObjRef Path;
  bool PinAtHome = true;
  int PinCurrentValue = 0;
  std::vector<float> HomePositionSaver{0, 0, 0};
  int PinFinalValue = 0;
  ObjRef Roll;
  bool PinIsMoving = false;
  std::string FindColor;
  bool PinOnFinalPosition = false;
  int PinsCollide = 1;
  Ref<AudioSource> PinJumpingSource;
  std::string PinJumpingClip;
  Ref<AudioSource> PinKillSource;
  std::string PinKillClip;
  ObjRef ExtraTurnImage;

  // Draws the pin's way between its places; none draws nothing. Not part of the record.
  PinLook* look = nullptr;

  bool highlighted() const;
  std::optional<Colour> colour() const;

  // --- the screen start
  void on_start() override;

  bool handles_tap() const override { return true; }
  void on_tap() override { PinClick(); }

  // May this pin move with the value now played? Shows or hides the highlight to match.
  bool CheckPinisMoveable();
  // The tap: enter the board on a six, or walk the value now played.
  void PinClick();

  // --- drawing
  void BigInSize();
  void SmallInSize(float x, float y, float z);
  void BigInSize_WhenKill();

  // --- a match snapshot's pin
  // Puts the pin where the snapshot says at once, and not yet at rest: the meetings its new
  // place brings (its own colour's pins, a foe on the square) count its stack but take nobody,
  // until settle().
  void restore(const PinSnapshot& p);
  void settle() { PinIsMoving = false; }

  // --- meetings
  void on_overlap_enter(GameObject& other) override;
  void on_overlap_exit(GameObject& other) override;

  // --- timed sequences
  // The walk, one square per pass.
  Task PinMoveble();
  // Ends the turn after a move that does not continue it.
  Task AA();
  // Hands control back to the match controller after `val` seconds.
  Task Set_Dice_Current_Value_For_Next(float val);
  Task ExtraTurn_ImageShow();

 protected:
  bool AlreadySmall = false;

  void check_pin_op() { (void)CheckPinisMoveable(); }

  // The match controller this pin's `Roll` names, and another pin of this pin's own class on
  // that object, if it carries one.
  virtual MatchCore& match() const = 0;
  virtual PinCore* same_kind(GameObject& other) const = 0;

 private:
  static bool is_area(const GameObject& o);
  PinSpot place() const;
  // Makes a change of place or size and tells the look how the pin came there.
  template <class Change>
  void moving(PinMove how, Change&& change);
  void place_normally();
  void place_in_yard();
  void set_scale(float s);
  void place_on_waypoint(int index);
  // 0 hides every badge; 2 to 4 shows that one only; nothing leaves them as they are.
  void show_badge(std::optional<int> badge);
  Task finish();

  const ModeInfo& mode_;
};

}  // namespace pawnrise::rules
