#pragma once

// The pin of every match mode: its record, the tap, the walk, the finish, and its reactions to
// meeting other pins. A mode's pin class is `class Pin : public MatchPin<Pin, OfflineMode>` and
// adds nothing but its name; the mode's differences come from the traits (match_mode.h).

#include <string>
#include <vector>

#include "game/keys.h"
#include "game/volume.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "rules/match_mode.h"
#include "rules/move_rules.h"
#include "rules/pin_look.h"
#include "rules/roll_record.h"
#include "rules/types.h"

namespace pawnrise::rules {

// Tags of the board objects a pin does not take for another pin.
inline constexpr std::string_view kStopPositionTag = "Stop_Position";
inline constexpr std::string_view kDontKillAreaTag = "Dont_Kill_Area";
inline constexpr std::string_view kBlinkerTag = "blinker";

// Children of a pin with fixed roles: 1 the highlight, 2 to 4 the stack badges "2" to "4".
inline constexpr int kHighlightChild = 1;
inline constexpr int kFirstBadgeChild = 2;

// Plays one sound effect at the stored effect volume, on the given player when there is one.
inline void play_effect(App& app, const Ref<AudioSource>& source, const std::string& clip) {
  const float volume = game::saved_volume(app, keys::SoundSavedValue);
  if (AudioSource* s = source.get())
    s->play_one_shot(clip, volume);
  else
    app.audio().play_one_shot(clip, volume);
}

inline Ref<AudioSource> shared_sound_player(App& app) {
  if (GameObject* o = app.find_any("SoundManager")) return Ref<AudioSource>(*o);
  return {};
}

template <class Self, class Mode>
class MatchPin : public Controller<Self> {
 public:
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

  // Fields and operations every mode's pin shows; `extra_turn_name` is the mode's name for
  // the extra-turn picture.
  static void describe_pin(Describer<Self>& d, const char* extra_turn_name = "ExtraTurnImage") {
    d.field("Path", &MatchPin::Path)
        .field("PinAtHome", &MatchPin::PinAtHome)
        .field("PinCurrentValue", &MatchPin::PinCurrentValue)
        .field("HomePositionSaver", &MatchPin::HomePositionSaver)
        .field("PinFinalValue", &MatchPin::PinFinalValue)
        .field("Roll", &MatchPin::Roll)
        .field("PinIsMoving", &MatchPin::PinIsMoving)
        .field("FindColor", &MatchPin::FindColor)
        .field("PinOnFinalPosition", &MatchPin::PinOnFinalPosition)
        .field("PinsCollide", &MatchPin::PinsCollide)
        .field("PinJumpingSource", &MatchPin::PinJumpingSource)
        .field("PinJumpingClip", &MatchPin::PinJumpingClip)
        .field("PinKillSource", &MatchPin::PinKillSource)
        .field("PinKillClip", &MatchPin::PinKillClip)
        .field(extra_turn_name, &MatchPin::ExtraTurnImage)
        .field("AlreadySmall", &MatchPin::AlreadySmall);
    d.op("PinClick", &MatchPin::PinClick)
        .op("CheckPinisMoveable", &MatchPin::check_pin_op)
        .op("BigInSize", &MatchPin::BigInSize)
        .op("BigInSize_WhenKill", &MatchPin::BigInSize_WhenKill);
  }

  typename Mode::Dice& dice() const { return Roll->template need<typename Mode::Dice>(); }
  bool highlighted() const {
    GameObject* h = this->object().child(kHighlightChild);
    return h && h->active_self();
  }
  std::optional<Colour> colour() const { return colour_from_letter(this->object().tag()); }

  // --- the screen start
  void on_start() override {
    PinJumpingSource = shared_sound_player(this->app());
    PinOnFinalPosition = false;
    PinsCollide = 1;
  }

  bool handles_tap() const override { return true; }
  void on_tap() override { PinClick(); }

  // May this pin move with the value now played? Shows or hides the highlight to match.
  bool CheckPinisMoveable() {
    using Dice = typename Mode::Dice;
    const std::optional<Colour> c = colour();
    const bool killer = c && this->app().prefs().get_int(killer_key<Mode>(*c)) == 1;
    const bool may = may_move({PinAtHome, PinCurrentValue, PinFinalValue, PinOnFinalPosition},
                              Dice::DiceCurrentValue, killer);
    if (GameObject* h = this->object().child(kHighlightChild)) h->set_active(may);
    return may;
  }

  // The tap: enter the board on a six, or walk the value now played.
  void PinClick() {
    using Dice = typename Mode::Dice;
    if (!highlighted()) return;
    Dice& d = dice();
    // A complete match takes no more moves, whatever still shows.
    if (d.match_complete()) return;
    d.BlinkerOffAllPins();
    Dice::RemainingTime = kMoveTime;
    const int v = Dice::DiceCurrentValue;
    if (PinAtHome) {
      if (v != kSix) return;
      play_effect(this->app(), PinJumpingSource, PinJumpingClip);
      moving(PinMove::Enter, [&] {
        place_on_waypoint(kEntryIndex);
        set_scale(kBoardScale);
      });
      PinAtHome = false;
      PinCurrentValue = PinFinalValue = kEntryIndex;
      d.check_after_move();
      d.on_pin_left_yard();
      d.BlinkerOffAllPins();
      this->start_sequence(Set_Dice_Current_Value_For_Next(static_cast<float>(kEnterHandBack)));
      return;
    }
    PinFinalValue += v;
    this->start_sequence(PinMoveble());
    d.BlinkerOffAllPins();
    // A six never ends the turn; nor does reaching the finish.
    if (v < kSix && PinFinalValue != kFinishIndex) this->start_sequence(AA());
  }

  // --- drawing
  void BigInSize() {
    moving(PinMove::Layout, [&] { place_normally(); });
  }
  void SmallInSize(float x, float y, float z) {
    if (AlreadySmall) return;
    moving(PinMove::Layout, [&] {
      set_scale(kSharedScale);
      Transform& t = this->object().transform();
      t.x += x;
      t.y += y;
      t.z += z;
    });
    AlreadySmall = true;
  }
  void BigInSize_WhenKill() {
    moving(PinMove::Layout, [&] { place_in_yard(); });
  }

  // --- meetings
  void on_overlap_enter(GameObject& other) override {
    if (is_area(other)) return;
    Self* q = other.get<Self>();
    if (!q) return;
    if (q->FindColor == FindColor) {
      PinAtHome = false;
      show_badge(badge_after_growing(PinsCollide));
      ++PinsCollide;
      return;
    }
    const FoeMeeting meeting = foe_meeting({PinIsMoving, PinOnFinalPosition, PinsCollide},
                                           {q->PinCurrentValue, q->PinFinalValue});
    if (meeting == FoeMeeting::Nothing) return;
    using Dice = typename Mode::Dice;
    Dice& d = dice();
    if (meeting == FoeMeeting::Capture) {
      PinAtHome = true;
      play_effect(this->app(), PinKillSource, PinKillClip);
      moving(PinMove::Captured, [&] { place_in_yard(); });
      q->PinAtHome = false;
      d.ExtraTurn = true;
      this->start_sequence(ExtraTurn_ImageShow());
      if (std::optional<Colour> killer = q->colour()) {
        d.colour_became_killer(*killer);
        d.on_capture(*killer);
      }
    }
    Dice::RemainingTime = kMoveTime;
    d.BlinkerOffAllPins();
    SmallInSize(kShareShift, kShareShift, 0);
    q->SmallInSize(-kShareShift, -kShareShift, 0);
  }

  void on_overlap_exit(GameObject& other) override {
    if (is_area(other)) return;
    Self* q = other.get<Self>();
    if (!q || q->FindColor != FindColor) return;
    show_badge(badge_after_shrinking(PinsCollide));
    --PinsCollide;
  }

  // --- timed sequences
  // The walk, one square per pass.
  Task PinMoveble() {
    using Dice = typename Mode::Dice;
    for (;;) {
      PinOnFinalPosition = false;
      PinIsMoving = true;
      co_await wait_real(kHalfStep);
      ++PinCurrentValue;
      moving(PinMove::Step, [&] { place_normally(); });
      play_effect(this->app(), PinJumpingSource, PinJumpingClip);
      co_await wait_real(kHalfStep);
      if (PinFinalValue == kFinishIndex && PinCurrentValue == kFinishIndex) {
        co_await finish();
        co_return;
      }
      if (PinCurrentValue < PinFinalValue) {
        Dice::Diceclick = false;
        continue;
      }
      // The walk ends short of the finish.
      Dice& d = dice();
      d.BlinkerOffAllPins();
      BigInSize();
      PinOnFinalPosition = true;
      d.check_after_move();
      co_await wait_real(kWalkEndPause);
      if constexpr (Mode::kWalkEndRestartsTimer) Dice::RemainingTime = kMoveTime;
      if (record::is_empty(d.record())) d.DataBaseReset();
      PinIsMoving = false;
      this->start_sequence(Set_Dice_Current_Value_For_Next(static_cast<float>(kHandBack)));
      co_return;
    }
  }

  // Ends the turn after a move that does not continue it.
  Task AA() {
    co_await wait_real(kEndOfTurnWait);
    dice().BlinkerOffAllPins();
    dice().start_turn_change(static_cast<float>(kTurnChangeWait));
  }

  // Hands control back to the match controller after `val` seconds.
  Task Set_Dice_Current_Value_For_Next(float val) {
    co_await wait_real(val);
    dice().SetDice_CurrentValue_ForNext();
  }

  Task ExtraTurn_ImageShow() {
    if (ExtraTurnImage) ExtraTurnImage->set_active(true);
    co_await wait_real(kExtraTurnPicture);
    if (ExtraTurnImage) ExtraTurnImage->set_active(false);
  }

 protected:
  bool AlreadySmall = false;

 private:
  void check_pin_op() { (void)CheckPinisMoveable(); }

  static bool is_area(const GameObject& o) {
    return o.tag() == kStopPositionTag || o.tag() == kDontKillAreaTag;
  }

  PinSpot place() const {
    const Transform& t = this->object().transform();
    return {t.x, t.y, t.sx};
  }

  // Makes a change of place or size and tells the look how the pin came there.
  template <class Change>
  void moving(PinMove how, Change&& change) {
    const PinSpot before = place();
    change();
    if (look && place() != before) look->pin_moved(before, how);
  }

  void place_normally() {
    AlreadySmall = false;
    set_scale(kBoardScale);
    place_on_waypoint(PinCurrentValue);
  }

  void place_in_yard() {
    AlreadySmall = false;
    set_scale(kYardScale);
    Transform& t = this->object().transform();
    t.x = HomePositionSaver.size() > 0 ? HomePositionSaver[0] : 0;
    t.y = HomePositionSaver.size() > 1 ? HomePositionSaver[1] : 0;
    t.z = HomePositionSaver.size() > 2 ? HomePositionSaver[2] : 0;
  }

  void set_scale(float s) {
    this->object().transform().sx = s;
    this->object().transform().sy = s;
  }

  void place_on_waypoint(int index) {
    check(static_cast<bool>(Path),
          [this] { return "pin '" + this->object().name() + "' has no path"; });
    GameObject* w = Path->child(index);
    check(w != nullptr,
          [&] { return "path '" + Path->name() + "' has no waypoint " + std::to_string(index); });
    Transform& t = this->object().transform();
    t.x = Path->transform().x + w->transform().x;
    t.y = Path->transform().y + w->transform().y;
  }

  // 0 hides every badge; 2 to 4 shows that one only; nothing leaves them as they are.
  void show_badge(std::optional<int> badge) {
    if (!badge) return;
    for (int b = 2; b <= kPinsPerColour; ++b)
      if (GameObject* o = this->object().child(kFirstBadgeChild + b - 2))
        o->set_active(b == *badge);
  }

  Task finish() {
    using Dice = typename Mode::Dice;
    Dice& d = dice();
    this->start_sequence(Set_Dice_Current_Value_For_Next(static_cast<float>(kHandBack)));
    d.ExtraTurn = true;
    if constexpr (Mode::kFinishShowsExtraTurn) this->start_sequence(ExtraTurn_ImageShow());
    moving(PinMove::Layout, [&] { set_scale(kBoardScale); });
    d.check_after_move();
    d.on_pin_finished();
    d.Check_For_Winning();
    co_await wait_real(kFinishPause);
    Dice::RemainingTime = kMoveTime;
    if (record::is_empty(d.record())) {
      Dice::Diceclick = true;
      d.BlinkerOffAllPins();
      d.start_turn_change(static_cast<float>(kTurnChangeWait));
    }
    PinIsMoving = false;
  }
};

}  // namespace pawnrise::rules
