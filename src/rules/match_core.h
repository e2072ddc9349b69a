#pragma once

// The match controller every mode shares: the match start, the die, the roll record, the offer
// of pins, the turn change and hand-over, the no-move check and the move timer's building blocks.
// It is written once, here and in match_core.cpp; a mode's controller reaches it through
// rules/match_dice.h (`class Dice2D_Rotation : public MatchDice<Dice2D_Rotation, OfflineMode>`),
// which gives it the mode's class-wide values and traits, and adds its results and its timer
// callback.
//
// What a mode's controller supplies or may replace:
//
//   void prepare_seats();            its part of the match start: killer flags, unused seats
//   Seating seating() const;         who sits at the board
//   std::array<bool, kColourCount> finished_flags() const;   colours done, in colour order
//   void give_turn_to(Colour);       the hand-over of the turn the turn change chose
//   void Check_For_Winning();        a pin reached the finish: the result, if there is one
//   void end_in_draw();              no pin can ever move again: the match ends without a winner
//
// Those two are found on the mode's class by name (MatchDice calls them for the core), so a
// class between the core and a controller may offer its own that the controller replaces.
//   void on_turn_given(Colour);      after the shared hand-over of the turn
//   bool may_roll_now();             the die answers a finger now
//   bool match_complete() const;     nothing more is rolled or moved (default: GameWin)
//   void on_six_rolled();            the die showed a six, for the colour whose turn it is
//   void on_pin_left_yard();         a pin of the colour whose turn it is entered the board
//   void on_capture(Colour);         a pin of that colour captured one of another colour
//   void on_pin_finished();          a pin of the colour whose turn it is reached the finish;
//                                    called before the result is checked

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/ui.h"
#include "rules/match_mode.h"
#include "rules/match_snapshot.h"
#include "rules/move_rules.h"
#include "rules/types.h"

namespace pawnrise::rules {

class PinCore;

class MatchCore : public Behaviour {
 public:
  explicit MatchCore(const ModeInfo& mode) : mode_(mode) {}

  // --- fields; each mode describes those of the colours it seats
  ObjRef BluePin_1, BluePin_2, BluePin_3, BluePin_4;
  ObjRef RedPin_1, RedPin_2, RedPin_3, RedPin_4;
  ObjRef GreenPin_1, GreenPin_2, GreenPin_3, GreenPin_4;
  ObjRef YellowPin_1, YellowPin_2, YellowPin_3, YellowPin_4;
  ObjRef Dice_BD_Image1, Dice_BD_Image2, Dice_BD_Image3;
  ObjRef spriteRenderer;
  std::vector<std::string> spriteArray;  // face pictures by value; entry 0 is never shown
  ObjRef anim;
  Ref<AudioSource> Audiosound;
  std::string DiceClip;
  std::string CurrentColor;
  ObjRef DicePosition;
  ObjRef Blue_ArrowDice_Image, Red_ArrowDice_Image, Green_ArrowDice_Image, Yellow_ArrowDice_Image;
  ObjRef DataBase_Dices_Holder_Position;
  ObjRef timerImage;
  ObjRef QuickActionPanel;
  std::string blue, red, green, yellow;  // the timer ring's look per colour
  ObjRef gamePanelsManager;
  bool ExtraTurn = false;
  ObjRef Blue_Lock_Image, Green_Lock_Image, Red_Lock_Image, Yellow_Lock_Image;
  int countertotalvalueBlinker = 0;

  // --- the match start, when the screen starts: Blue to move with an empty record
  void on_start() override;

  // --- the die
  bool handles_tap() const override { return true; }
  // The die's tap handler; the move timer calls it too.
  void on_tap() override;
  Task Rolling();
  // Forces every following roll to `num`; 0 returns to random rolls. Anything else is not a
  // face of the die and is refused, so it can never reach the record.
  void SpecificNumberShow(int num);

  // --- the roll record
  std::string record() const;
  void write_record(const std::string& r);
  void DataBaseReset();
  // A move of a stored value is complete: use up its slot and offer the next, or release the die.
  void SetDice_CurrentValue_ForNext();

  // --- offers
  void ActivatePins();
  void BlinkerOffAllPins();
  // The no-move check, one second after every offer. It answers for its own offer only: a pin
  // tapped at once may finish and hand back before the second is up, and the count it would
  // read then is the next offer's, whose own check comes later.
  Task Delay_Is_ExtraTurn(int offer);

  // --- the turn
  void start_turn_change(float wait);
  Task ChangeColorToNextColor(float Timevalue);
  // No pin of any colour still playing can move with any value of the die, so nothing will
  // ever change again: a match that cannot end. The turn change asks before every hand-over.
  bool position_dead() const;
  // Debug builds check every pin after every move, so a fault shows at the move that made it
  // rather than frames later; Release builds, which players run, skip the walk.
  void check_after_move() const;
  // Gives the turn to colour `to`: what every colour-switch operation and every mode's hand-over
  // does for its colour.
  void switch_to(Colour to);
  // Draws a colour's four pins in front of the other pieces of their layer, pin 1 first.
  void bring_to_front(Colour c);
  void show_only_arrow(Colour c);
  // Makes one colour indicator blink and fades the other three out.
  void ColorIndicatorBlinker(const std::string& str);
  static const std::string& indicator_tag(Colour c);

  // --- short messages
  Task ActivateQuickAction(std::string MessageValue);
  void ShowToastMsg(std::string str);

  // --- the move timer
  void show_timer_fill();
  // The timer ran out: roll for the player, or move an offered pin for them.
  void act_for_the_player(bool random_pick);

  // --- kills
  void colour_became_killer(Colour c);

  // --- lookups
  GameObject* pin_object(Colour c, int i) const;
  PinCore* pin(Colour c, int i) const;
  GameObject* arrow(Colour c) const;
  GameObject* lock_image(Colour c) const;
  const std::string& ring_look(Colour c) const;
  GameObject* record_image(int slot) const;

  // --- layout of a turn
  void place_die(Colour c);
  void place_holder(Colour c);
  void place_ring(Colour c);

  // --- the match snapshot (match_core_snapshot.cpp, rules/match_snapshot.h)
  // A stable point: the match runs, the die is released with the roll record empty for the
  // colour to move, no pin walks and no turn change is on its way. From here on nothing
  // depends on how the match came here, so a snapshot taken here plays on the same.
  bool at_stable_point() const;
  // The match as a snapshot; nothing away from a stable point. A stable point lasts until the
  // die is rolled, and its snapshot is the one of its first moment: the device's think time
  // drawn while it waits is drawn again by a match continued from it.
  std::optional<MatchSnapshot> take_snapshot() const;
  // Plays on from `s` on this screen, which has just started a match of its mode: the pins,
  // flags, ranks and random source as `s` says, its colour to move with the die released, the
  // record empty and the timer full. A snapshot of another mode changes nothing (false).
  bool apply_snapshot(const MatchSnapshot& s);
  // Once a frame, before the rest of the frame's update: plays on from the snapshot the screen
  // was loaded to continue (true in that frame), lets restored pins come to rest, and keeps the
  // snapshot in the store at every stable point (rules/match_resume.h).
  bool watch_snapshot();
  void update() override { (void)watch_snapshot(); }

  // --- what the mode supplies
  virtual void prepare_seats() = 0;
  virtual Seating seating() const = 0;
  virtual std::array<bool, kColourCount> finished_flags() const = 0;
  virtual void give_turn_to(Colour to) = 0;
  // The mode's Check_For_Winning and end_in_draw.
  virtual void check_result() = 0;
  virtual void end_without_winner() = 0;

  // --- what a mode may replace
  virtual void on_turn_given(Colour /*to*/) {}
  virtual bool may_roll_now() { return true; }
  virtual bool match_complete() const { return mode_.GameWin; }
  virtual void on_six_rolled() {}
  virtual void on_pin_left_yard() {}
  virtual void on_capture(Colour /*capturer*/) {}
  virtual void on_pin_finished() {}
  // Whether the store keeps this match's snapshot to continue it after the process ends; a
  // friends' match lives on the host, not in any one computer's store.
  virtual bool keeps_snapshot() const { return true; }
  // What a mode adds to its snapshot (fee, rule, ranks, points, opponent) and takes from it.
  virtual void capture_mode(MatchSnapshot& /*s*/) const {}
  virtual void restore_mode(const MatchSnapshot& /*s*/) {}

 protected:
  // Keeps the snapshot when the match has come to a stable point since the die was last taken.
  void keep_snapshot_at_stable_point();
  // Something a snapshot holds changed while the die waits (an emoji sent): keep it again.
  void snapshot_changed() {
    kept_since_release_ = false;
    kept_.reset();
  }
  using PinField = ObjRef MatchCore::*;
  // A colour's arrow, ring look and lock among the fields.
  struct ColourFields {
    ObjRef MatchCore::*arrow;
    std::string MatchCore::*look;
    const char* look_name;
    ObjRef MatchCore::*lock;
  };
  static ColourFields colour_fields(Colour c);
  static const std::array<PinField, kColourCount * kPinsPerColour>& pin_fields();

  // The mode's pin on that object, if it carries one.
  virtual PinCore* pin_on(GameObject& o) const = 0;

  void quick_action_op(std::string message);
  void set_spinning(bool on);
  Sprite sprite_for(const std::string& path) const;
  void show_face(GameObject& holder, int value);
  void show_face(const ObjRef& holder, int value);

 private:
  const ModeInfo& mode_;
  bool spinning_ = false;
  int offers_ = 0;  // offers made so far; tells a no-move check whether its offer is the latest
  int turn_changes_on_the_way_ = 0;
  bool resume_looked_for_ = false;
  bool kept_since_release_ = false;    // the snapshot of this release of the die is in the store
  std::optional<MatchSnapshot> kept_;  // and that snapshot
  bool forgotten_ = false;             // a complete match has dropped its snapshot
  double settled_after_ = -1;  // game time of the last fixed step before restored pins moved in
};

}  // namespace pawnrise::rules
