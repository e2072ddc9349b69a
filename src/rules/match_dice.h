#pragma once

// The match controller every mode shares: the match start, the die, the roll record, the offer
// of pins, the turn change and hand-over, the no-move check and the move timer's building blocks.
// A mode's controller is `class Dice2D_Rotation : public MatchDice<Dice2D_Rotation, OfflineMode>`
// and adds its results and its timer callback; its class-wide values are its own because each
// mode is its own instantiation.
//
// What a mode's controller supplies or may replace (found on the mode's class, never virtual):
//
//   void prepare_seats();            its part of the match start: killer flags, unused seats
//   void on_turn_given(Colour);      after the shared hand-over of the turn
//   bool may_roll_now();             the die answers a finger now
//   bool match_complete() const;     nothing more is rolled or moved (default: GameWin)
//   void on_six_rolled();            the die showed a six, for the colour whose turn it is
//   void on_pin_left_yard();         a pin of the colour whose turn it is entered the board
//   void on_capture(Colour);         a pin of that colour captured one of another colour
//   void on_pin_finished();          a pin of the colour whose turn it is reached the finish;
//                                    called before the result is checked
//   void end_in_draw();              no pin can ever move again: the match ends without a winner

#include <array>
#include <span>
#include <string>
#include <vector>

#include "game/keys.h"
#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "rules/game_panels_manager.h"
#include "rules/match_mode.h"
#include "rules/match_pin.h"
#include "rules/move_rules.h"
#include "rules/roll_record.h"
#include "rules/types.h"

namespace pawnrise::rules {

template <class Self, class Mode>
class MatchDice : public Controller<Self> {
 public:
  using PinClass = typename Mode::PinClass;

  // --- class-wide values, one set per mode
  static inline ClassWide<bool> Diceclick{false};
  static inline ClassWide<int> DiceCurrentValue{0};
  static inline ClassWide<int> specificNumber{0};
  static inline ClassWide<float> RemainingTime{kMoveTime};
  static inline ClassWide<bool> GameWin{false};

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

  // The fields every mode's controller shows under the same names, for the colours it seats; a
  // mode adds its own fields after these.
  static void describe_common_fields(Describer<Self>& d, std::span<const Colour> colours) {
    for (Colour c : colours)
      for (int i = 0; i < kPinsPerColour; ++i)
        d.field(std::string(colour_text(c)) + "Pin_" + std::to_string(i + 1),
                pin_fields()[static_cast<std::size_t>(index_of(c) * kPinsPerColour + i)]);
    d.field("Dice_BD_Image1", &MatchDice::Dice_BD_Image1)
        .field("Dice_BD_Image2", &MatchDice::Dice_BD_Image2)
        .field("Dice_BD_Image3", &MatchDice::Dice_BD_Image3)
        .field("spriteRenderer", &MatchDice::spriteRenderer)
        .field("spriteArray", &MatchDice::spriteArray)
        .shared("Diceclick", &Diceclick)
        .field("anim", &MatchDice::anim)
        .shared("DiceCurrentValue", &DiceCurrentValue)
        .field("Audiosound", &MatchDice::Audiosound)
        .field("DiceClip", &MatchDice::DiceClip)
        .field("CurrentColor", &MatchDice::CurrentColor)
        .field("DicePosition", &MatchDice::DicePosition)
        .shared("specificNumber", &specificNumber);
    for (Colour c : colours)
      d.field(std::string(colour_text(c)) + "_ArrowDice_Image", colour_fields(c).arrow);
    d.field("DataBase_Dices_Holder_Position", &MatchDice::DataBase_Dices_Holder_Position)
        .field("timerImage", &MatchDice::timerImage)
        .shared("RemainingTime", &RemainingTime)
        .field("QuickActionPanel", &MatchDice::QuickActionPanel);
    for (Colour c : colours) d.field(colour_fields(c).look_name, colour_fields(c).look);
    d.field("gamePanelsManager", &MatchDice::gamePanelsManager)
        .field("ExtraTurn", &MatchDice::ExtraTurn);
    for (Colour c : colours)
      d.field(std::string(colour_text(c)) + "_Lock_Image", colour_fields(c).lock);
    d.shared("GameWin", &GameWin)
        .field("countertotalvalueBlinker", &MatchDice::countertotalvalueBlinker);
  }

  // The operations every mode's controller shows under the same names.
  static void describe_common_ops(Describer<Self>& d) {
    d.op("SpecificNumberShow", &MatchDice::SpecificNumberShow)
        .op("SetDice_CurrentValue_ForNext", &MatchDice::SetDice_CurrentValue_ForNext)
        .op("DataBaseReset", &MatchDice::DataBaseReset)
        .op("ActivateQuickAction", &MatchDice::quick_action_op)
        .op("ShowToastMsg", &MatchDice::ShowToastMsg)
        .op("ActivatePins", &MatchDice::ActivatePins)
        .op("BlinkerOffAllPins", &MatchDice::BlinkerOffAllPins)
        .op("ChangeColorToNextColor", &MatchDice::start_turn_change)
        .op("ColorIndicatorBlinker", &MatchDice::ColorIndicatorBlinker);
  }

  Self& self() { return static_cast<Self&>(*this); }
  const Self& self() const { return static_cast<const Self&>(*this); }

  // --- the match start, when the screen starts: Blue to move with an empty record
  void on_start() override {
    App& a = this->app();
    GamePanelsManager::pauseBool = false;
    // The way here from a complete match may have left game time stopped; a match that starts
    // frozen would never run its timer or its board.
    a.set_time_scale(1);
    GameWin = false;
    ExtraTurn = false;
    Diceclick = true;
    set_spinning(false);
    RemainingTime = kMoveTime;
    write_record(std::string(record::kEmpty));
    self().prepare_seats();
    place_holder(Colour::Blue);
    for (int slot = 0; slot < kRecordSlots; ++slot)
      if (GameObject* img = record_image(slot)) img->set_active(false);
    Audiosound = shared_sound_player(a);
    CurrentColor = std::string(colour_text(Colour::Blue));
    place_die(Colour::Blue);
    place_ring(Colour::Blue);
    show_only_arrow(Colour::Blue);
    ColorIndicatorBlinker(indicator_tag(Colour::Blue));
  }

  // --- the die
  bool handles_tap() const override { return true; }
  // The die's tap handler; the move timer calls it too.
  void on_tap() override {
    if (!Diceclick) return;
    if (self().match_complete()) return;  // a complete match rolls no more
    // A turn change may release the die again while it still spins (a pin that finishes with
    // the record empty releases it at once and the extra turn 0.25 s later): one roll at a time,
    // or two values would land in one record.
    if (spinning_) return;
    if (!self().may_roll_now()) return;
    RemainingTime = kTimerSpinning;
    set_spinning(true);
    play_effect(this->app(), Audiosound, DiceClip);
    this->start_sequence(Rolling());
  }

  Task Rolling() {
    Diceclick = false;
    set_spinning(true);
    spinning_ = true;
    const std::string roller = CurrentColor;
    co_await wait_real(kSpinTime);
    spinning_ = false;
    set_spinning(false);
    // The die is released for a moment after a pin finishes; if the turn passed while it spun,
    // the value belongs to nobody and must not land in the next colour's record.
    if (CurrentColor != roller) co_return;
    const int value = specificNumber != 0 ? specificNumber : this->app().random().range(1, 7);
    DiceCurrentValue = value;
    RemainingTime = kMoveTime;
    show_face(spriteRenderer, value);
    if (DicePosition) {
      Transform& t = DicePosition->transform();
      t.rotation = 0;
      t.sx = t.sy = kDieFaceScale;
    }
    if (value == kSix) self().on_six_rolled();
    std::string r = record();
    if (std::optional<int> slot = record::store(r, value)) {
      write_record(r);
      if (GameObject* img = record_image(*slot)) {
        show_face(*img, value);
        img->set_active(true);
      }
    }
    if (record::forfeits_turn(r)) {
      this->start_sequence(ActivateQuickAction("6*6*6 Turn Missed"));
      start_turn_change(static_cast<float>(kTripleSixTurnChange));
      DataBaseReset();
      co_return;
    }
    if (value == kSix) {
      Diceclick = true;
      co_return;
    }
    DiceCurrentValue = record::value_at(r, record::leftmost_filled(r).value_or(0));
    ActivatePins();
  }

  // Forces every following roll to `num`; 0 returns to random rolls. Anything else is not a
  // face of the die and is refused, so it can never reach the record.
  void SpecificNumberShow(int num) {
    if (num < 0 || num > kDieFaces) return;
    specificNumber = num;
  }

  // --- the roll record
  std::string record() const {
    return record::normalised(this->app().prefs().get_text(keys::DataBase));
  }
  void write_record(const std::string& r) { this->app().prefs().set_text(keys::DataBase, r); }

  void DataBaseReset() {
    write_record(std::string(record::kEmpty));
    for (int slot = 0; slot < kRecordSlots; ++slot)
      if (GameObject* img = record_image(slot)) img->set_active(false);
  }

  // A move of a stored value is complete: use up its slot and offer the next, or release the die.
  void SetDice_CurrentValue_ForNext() {
    std::string r = record();
    const std::optional<int> played = record::leftmost_filled(r);
    if (!played) return;
    r[static_cast<std::size_t>(*played)] = '0';
    write_record(r);
    if (GameObject* img = record_image(*played)) img->set_active(false);
    RemainingTime = kMoveTime;
    if (std::optional<int> next = record::leftmost_filled(r)) {
      DiceCurrentValue = record::value_at(r, *next);
      ActivatePins();
    } else {
      Diceclick = true;
    }
  }

  // --- offers
  void ActivatePins() {
    countertotalvalueBlinker = 0;
    if (std::optional<Colour> c = colour_from_text(CurrentColor))
      for (int i = 0; i < kPinsPerColour; ++i)
        if (PinClass* p = pin(*c, i); p && p->CheckPinisMoveable()) ++countertotalvalueBlinker;
    this->start_sequence(Delay_Is_ExtraTurn(++offers_));
  }

  void BlinkerOffAllPins() {
    for (Colour c : kTurnOrder)
      for (int i = 0; i < kPinsPerColour; ++i)
        if (GameObject* o = pin_object(c, i))
          if (GameObject* h = o->child(kHighlightChild)) h->set_active(false);
  }

  // The no-move check, one second after every offer. It answers for its own offer only: a pin
  // tapped at once may finish and hand back before the second is up, and the count it would
  // read then is the next offer's, whose own check comes later.
  Task Delay_Is_ExtraTurn(int offer) {
    co_await wait_real(kNoMoveCheck);
    if (offer != offers_) co_return;
    if (countertotalvalueBlinker != 0) co_return;
    if (!ExtraTurn) {
      start_turn_change(static_cast<float>(kTurnChangeWait));
      RemainingTime = 0;
    } else {
      Diceclick = true;
      ExtraTurn = false;
      RemainingTime = kMoveTime;
      DataBaseReset();
    }
  }

  // --- the turn
  void start_turn_change(float wait) { this->start_sequence(ChangeColorToNextColor(wait)); }

  Task ChangeColorToNextColor(float Timevalue) {
    for (;;) {
      DataBaseReset();
      co_await wait_real(Timevalue);
      if (!self().match_complete() && position_dead()) {
        self().end_in_draw();
        co_return;
      }
      if (ExtraTurn) {
        ExtraTurn = false;
        // A pin that finished with the record empty has already released the die, and the
        // player may have rolled it since: releasing it again mid-roll, or with a value on
        // offer, would let a second roll into the turn while a pin still walks.
        if (!spinning_ && record() == record::kEmpty) {
          RemainingTime = kMoveTime;
          Diceclick = true;
        }
        co_return;
      }
      const Seating seating = self().seating();
      const std::optional<Colour> current = colour_from_text(CurrentColor);
      if (seating == Seating::None || !current) co_return;
      const NextTurn next = next_turn(seating, *current, self().finished_flags());
      if (!next.colour) co_return;
      if (!next.wrapped_onto_finished_blue) {
        self().give_turn_to(*next.colour);
        co_return;
      }
      // The search came round to a finished Blue: it goes on from Blue, at once.
      CurrentColor = std::string(colour_text(Colour::Blue));
      Timevalue = 0;
    }
  }

  // No pin of any colour still playing can move with any value of the die, so nothing will
  // ever change again: a match that cannot end. The turn change asks before every hand-over.
  bool position_dead() const {
    const Seating seating = self().seating();
    const std::array<bool, kColourCount> finished = self().finished_flags();
    bool playing = false;
    for (Colour c : kTurnOrder) {
      if (!seats(seating, c) || finished[static_cast<std::size_t>(index_of(c))]) continue;
      playing = true;
      const bool killer = this->app().prefs().get_int(killer_key<Mode>(c)) == 1;
      for (int i = 0; i < kPinsPerColour; ++i)
        if (const PinClass* p = pin(c, i))
          if (may_ever_move(
                  {p->PinAtHome, p->PinCurrentValue, p->PinFinalValue, p->PinOnFinalPosition},
                  killer))
            return false;
    }
    return playing;
  }

  // Debug builds check every pin after every move, so a fault shows at the move that made it
  // rather than frames later; Release builds, which players run, skip the walk.
  void check_after_move() const {
#ifndef NDEBUG
    for (Colour c : kTurnOrder)
      for (int i = 0; i < kPinsPerColour; ++i)
        if (const PinClass* p = pin(c, i))
          check(p->PinCurrentValue >= 0 && p->PinCurrentValue <= p->PinFinalValue &&
                    p->PinFinalValue <= kFinishIndex,
                [p] {
                  return p->object().name() + " stands at " + std::to_string(p->PinCurrentValue) +
                         " on its way to " + std::to_string(p->PinFinalValue);
                });
#endif
  }

  // Gives the turn to colour `to`: what every colour-switch operation and every mode's hand-over
  // does for its colour.
  void switch_to(Colour to) {
    RemainingTime = kMoveTime;
    bring_to_front(to);
    DataBaseReset();
    place_die(to);
    CurrentColor = std::string(colour_text(to));
    place_holder(to);
    show_only_arrow(to);
    Diceclick = true;
    place_ring(to);
    ColorIndicatorBlinker(indicator_tag(to));
    self().on_turn_given(to);
  }

  // Draws a colour's four pins in front of the other pieces of their layer, pin 1 first.
  void bring_to_front(Colour c) {
    for (int i = 0; i < kPinsPerColour; ++i)
      if (GameObject* o = pin_object(c, i)) o->set_as_last_sibling();
  }

  void show_only_arrow(Colour c) {
    for (Colour other : kTurnOrder)
      if (GameObject* a = arrow(other)) a->set_active(other == c);
  }

  // Makes one colour indicator blink and fades the other three out.
  void ColorIndicatorBlinker(const std::string& str) {
    bool known = false;
    for (Colour c : kTurnOrder) known = known || indicator_tag(c) == str;
    if (!known) return;
    for (Colour c : kTurnOrder) {
      GameObject* o = this->app().find_with_tag(indicator_tag(c));
      if (!o) continue;
      const bool on = indicator_tag(c) == str;
      if (AnimationSwitch* a = o->get<AnimationSwitch>()) a->playing = on;
      if (!on)
        if (Image* img = o->get<Image>()) img->color = Color{0, 0, 0, 0};
    }
  }

  // Looked up on every change of turn: the four tags are put together once.
  static const std::string& indicator_tag(Colour c) {
    static const std::array<std::string, kColourCount> tags = [] {
      std::array<std::string, kColourCount> t;
      for (Colour x : kTurnOrder)
        t[static_cast<std::size_t>(index_of(x))] = std::string(colour_text(x)) + "ColoreIndicator";
      return t;
    }();
    return tags[static_cast<std::size_t>(index_of(c))];
  }

  // --- short messages
  Task ActivateQuickAction(std::string MessageValue) {
    if (QuickActionPanel) {
      QuickActionPanel->set_active(true);
      if (GameObject* t = QuickActionPanel->child(0))
        if (Text* text = t->get<Text>()) text->text = MessageValue;
    }
    if (spriteRenderer) spriteRenderer->set_active(false);
    co_await wait_real(kQuickMessageTime);
    if (QuickActionPanel) QuickActionPanel->set_active(false);
    if (spriteRenderer) spriteRenderer->set_active(true);
  }

  void ShowToastMsg(std::string str) {
    this->app().device().toast(std::move(str));
  }

  // --- the move timer
  void show_timer_fill() {
    if (timerImage)
      if (Image* ring = timerImage->get<Image>()) ring->fill_amount = RemainingTime / kMoveTime;
  }

  // The timer ran out: roll for the player, or move an offered pin for them. Shown highlights
  // are found in the scene's order, which is always the colour's pins 1 to 4: bringing a
  // colour to the front moves its pins to the back of the layer in that order.
  void act_for_the_player(bool random_pick) {
    const std::span<GameObject* const> shown = this->app().find_all_with_tag(kBlinkerTag);
    if (shown.empty()) {
      on_tap();
      return;
    }
    const int pick =
        random_pick ? this->app().random().range(0, static_cast<int>(shown.size())) : 0;
    if (GameObject* owner = shown[static_cast<std::size_t>(pick)]->parent())
      if (PinClass* p = owner->template get<PinClass>()) p->PinClick();
  }

  // --- kills
  void colour_became_killer(Colour c) {
    this->app().prefs().set_int(killer_key<Mode>(c), 1);
    if (GameObject* lock = lock_image(c)) lock->set_active(false);
  }

  // --- lookups
  GameObject* pin_object(Colour c, int i) const {
    return (this->*pin_fields()[static_cast<std::size_t>(index_of(c) * kPinsPerColour + i)]).get();
  }
  PinClass* pin(Colour c, int i) const {
    GameObject* o = pin_object(c, i);
    return o ? o->template get<PinClass>() : nullptr;
  }
  GameObject* arrow(Colour c) const {
    return (this->*colour_fields(c).arrow).get();
  }
  GameObject* lock_image(Colour c) const {
    return (this->*colour_fields(c).lock).get();
  }
  const std::string& ring_look(Colour c) const {
    return this->*colour_fields(c).look;
  }
  GameObject* record_image(int slot) const {
    switch (slot) {
      case 0:
        return Dice_BD_Image1.get();
      case 1:
        return Dice_BD_Image2.get();
      case 2:
        return Dice_BD_Image3.get();
      default:
        return nullptr;
    }
  }

  // --- layout of a turn
  void place_die(Colour c) {
    if (!DicePosition) return;
    const TurnLayout l = Mode::layout(c);
    DicePosition->transform().x = l.die_x;
    DicePosition->transform().y = l.die_y;
  }
  void place_holder(Colour c) {
    if (!DataBase_Dices_Holder_Position) return;
    const TurnLayout l = Mode::layout(c);
    DataBase_Dices_Holder_Position->transform().x = l.holder_x;
    DataBase_Dices_Holder_Position->transform().y = l.holder_y;
  }
  void place_ring(Colour c) {
    if (!timerImage) return;
    const TurnLayout l = Mode::layout(c);
    timerImage->transform().x = l.ring_x;
    timerImage->transform().y = l.ring_y;
    if (Image* ring = timerImage->get<Image>()) ring->sprite = sprite_for(ring_look(c));
  }

  // --- hooks a mode may replace
  void on_turn_given(Colour /*to*/) {}
  bool may_roll_now() {
    return true;
  }
  bool match_complete() const {
    return GameWin;
  }
  void on_six_rolled() {}
  void on_pin_left_yard() {}
  void on_capture(Colour /*capturer*/) {}
  void on_pin_finished() {}

 protected:
  void quick_action_op(std::string message) {
    this->start_sequence(ActivateQuickAction(std::move(message)));
  }

  void set_spinning(bool on) {
    if (anim)
      if (AnimationSwitch* a = anim->get<AnimationSwitch>()) a->playing = on;
  }

  Sprite sprite_for(const std::string& path) const {
    if (std::optional<Sprite> s = this->app().resources().picture(path)) {
      s->path = path;
      return *s;
    }
    Image named(path);
    return named.sprite;
  }

  void show_face(GameObject& holder, int value) {
    if (value < 0 || value >= static_cast<int>(spriteArray.size())) return;
    if (Image* img = holder.get<Image>())
      img->sprite = sprite_for(spriteArray[static_cast<std::size_t>(value)]);
  }
  void show_face(const ObjRef& holder, int value) {
    if (holder) show_face(*holder, value);
  }

 private:
  bool spinning_ = false;
  int offers_ = 0;  // offers made so far; tells a no-move check whether its offer is the latest
  using PinField = ObjRef MatchDice::*;
  // A colour's arrow, ring look and lock among the fields.
  struct ColourFields {
    ObjRef MatchDice::*arrow;
    std::string MatchDice::*look;
    const char* look_name;
    ObjRef MatchDice::*lock;
  };
  static ColourFields colour_fields(Colour c) {
    switch (c) {
      case Colour::Blue:
        return {&MatchDice::Blue_ArrowDice_Image, &MatchDice::blue, "blue",
                &MatchDice::Blue_Lock_Image};
      case Colour::Red:
        return {&MatchDice::Red_ArrowDice_Image, &MatchDice::red, "red",
                &MatchDice::Red_Lock_Image};
      case Colour::Green:
        return {&MatchDice::Green_ArrowDice_Image, &MatchDice::green, "green",
                &MatchDice::Green_Lock_Image};
      case Colour::Yellow:
        break;
    }
    return {&MatchDice::Yellow_ArrowDice_Image, &MatchDice::yellow, "yellow",
            &MatchDice::Yellow_Lock_Image};
  }
  static const std::array<PinField, kColourCount * kPinsPerColour>& pin_fields() {
    static const std::array<PinField, kColourCount* kPinsPerColour> fields = {
        &MatchDice::BluePin_1,   &MatchDice::BluePin_2,   &MatchDice::BluePin_3,
        &MatchDice::BluePin_4,   &MatchDice::RedPin_1,    &MatchDice::RedPin_2,
        &MatchDice::RedPin_3,    &MatchDice::RedPin_4,    &MatchDice::GreenPin_1,
        &MatchDice::GreenPin_2,  &MatchDice::GreenPin_3,  &MatchDice::GreenPin_4,
        &MatchDice::YellowPin_1, &MatchDice::YellowPin_2, &MatchDice::YellowPin_3,
        &MatchDice::YellowPin_4,
    };
    return fields;
  }
};

}  // namespace pawnrise::rules
