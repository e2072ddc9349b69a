#include "rules/match_core.h"

#include <span>

#include "game/keys.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/error.h"
#include "platform/prefs.h"
#include "rules/game_panels_manager.h"
#include "rules/pin_core.h"
#include "rules/roll_record.h"

namespace pawnrise::rules {

void MatchCore::on_start() {
  App& a = app();
  GamePanelsManager::pauseBool = false;
  // The way here from a complete match may have left game time stopped; a match that starts
  // frozen would never run its timer or its board.
  a.set_time_scale(1);
  mode_.GameWin = false;
  ExtraTurn = false;
  mode_.Diceclick = true;
  set_spinning(false);
  mode_.RemainingTime = kMoveTime;
  write_record(std::string(record::kEmpty));
  prepare_seats();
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

void MatchCore::on_tap() {
  // The last moment of a stable point: the roll starts now.
  keep_snapshot_at_stable_point();
  if (!mode_.Diceclick) return;
  if (match_complete()) return;  // a complete match rolls no more
  // A turn change may release the die again while it still spins (a pin that finishes with
  // the record empty releases it at once and the extra turn 0.25 s later): one roll at a time,
  // or two values would land in one record.
  if (spinning_) return;
  if (!may_roll_now()) return;
  mode_.RemainingTime = kTimerSpinning;
  set_spinning(true);
  play_effect(app(), Audiosound, DiceClip);
  start_sequence(Rolling());
}

Task MatchCore::Rolling() {
  mode_.Diceclick = false;
  set_spinning(true);
  spinning_ = true;
  const std::string roller = CurrentColor;
  co_await wait_real(kSpinTime);
  spinning_ = false;
  set_spinning(false);
  // The die is released for a moment after a pin finishes; if the turn passed while it spun,
  // the value belongs to nobody and must not land in the next colour's record.
  if (CurrentColor != roller) co_return;
  const int value = mode_.specificNumber != 0 ? mode_.specificNumber : app().random().range(1, 7);
  mode_.DiceCurrentValue = value;
  mode_.RemainingTime = kMoveTime;
  show_face(spriteRenderer, value);
  if (DicePosition) {
    Transform& t = DicePosition->transform();
    t.rotation = 0;
    t.sx = t.sy = kDieFaceScale;
  }
  if (value == kSix) on_six_rolled();
  std::string r = record();
  if (std::optional<int> slot = record::store(r, value)) {
    write_record(r);
    if (GameObject* img = record_image(*slot)) {
      show_face(*img, value);
      img->set_active(true);
    }
  }
  if (record::forfeits_turn(r)) {
    start_sequence(ActivateQuickAction("6*6*6 Turn Missed"));
    start_turn_change(static_cast<float>(kTripleSixTurnChange));
    DataBaseReset();
    co_return;
  }
  if (value == kSix) {
    mode_.Diceclick = true;
    co_return;
  }
  mode_.DiceCurrentValue = record::value_at(r, record::leftmost_filled(r).value_or(0));
  ActivatePins();
}

void MatchCore::SpecificNumberShow(int num) {
  if (num < 0 || num > kDieFaces) return;
  mode_.specificNumber = num;
}

std::string MatchCore::record() const {
  return record::normalised(app().prefs().get_text(keys::DataBase));
}

void MatchCore::write_record(const std::string& r) {
  // Every match empties it as it starts, and a continued one at its stable point, so a kill
  // that loses its last values costs nothing: it need not reach the disk on its own.
  app().prefs().set_text_deferred(keys::DataBase, r);
}

void MatchCore::DataBaseReset() {
  write_record(std::string(record::kEmpty));
  for (int slot = 0; slot < kRecordSlots; ++slot)
    if (GameObject* img = record_image(slot)) img->set_active(false);
}

void MatchCore::SetDice_CurrentValue_ForNext() {
  std::string r = record();
  const std::optional<int> played = record::leftmost_filled(r);
  if (!played) return;
  r[static_cast<std::size_t>(*played)] = '0';
  write_record(r);
  if (GameObject* img = record_image(*played)) img->set_active(false);
  mode_.RemainingTime = kMoveTime;
  if (std::optional<int> next = record::leftmost_filled(r)) {
    mode_.DiceCurrentValue = record::value_at(r, *next);
    ActivatePins();
  } else {
    mode_.Diceclick = true;
  }
}

void MatchCore::ActivatePins() {
  countertotalvalueBlinker = 0;
  if (std::optional<Colour> c = colour_from_text(CurrentColor))
    for (int i = 0; i < kPinsPerColour; ++i)
      if (PinCore* p = pin(*c, i); p && p->CheckPinisMoveable()) ++countertotalvalueBlinker;
  start_sequence(Delay_Is_ExtraTurn(++offers_));
}

void MatchCore::BlinkerOffAllPins() {
  for (Colour c : kTurnOrder)
    for (int i = 0; i < kPinsPerColour; ++i)
      if (GameObject* o = pin_object(c, i))
        if (GameObject* h = o->child(kHighlightChild)) h->set_active(false);
}

Task MatchCore::Delay_Is_ExtraTurn(int offer) {
  co_await wait_real(kNoMoveCheck);
  if (offer != offers_) co_return;
  if (countertotalvalueBlinker != 0) co_return;
  if (!ExtraTurn) {
    start_turn_change(static_cast<float>(kTurnChangeWait));
    mode_.RemainingTime = 0;
  } else {
    mode_.Diceclick = true;
    ExtraTurn = false;
    mode_.RemainingTime = kMoveTime;
    DataBaseReset();
  }
}

void MatchCore::start_turn_change(float wait) {
  start_sequence(ChangeColorToNextColor(wait));
}

Task MatchCore::ChangeColorToNextColor(float Timevalue) {
  // Counted while it runs: no stable point comes before the turn has changed.
  struct OnTheWay {
    int& count;
    explicit OnTheWay(int& c) : count(++c) {}
    ~OnTheWay() { --count; }
    OnTheWay(const OnTheWay&) = delete;
    OnTheWay& operator=(const OnTheWay&) = delete;
  } on_the_way(turn_changes_on_the_way_);
  for (;;) {
    DataBaseReset();
    co_await wait_real(Timevalue);
    if (!match_complete() && position_dead()) {
      end_without_winner();
      co_return;
    }
    if (ExtraTurn) {
      ExtraTurn = false;
      // A pin that finished with the record empty has already released the die, and the
      // player may have rolled it since: releasing it again mid-roll, or with a value on
      // offer, would let a second roll into the turn while a pin still walks.
      if (!spinning_ && record() == record::kEmpty) {
        mode_.RemainingTime = kMoveTime;
        mode_.Diceclick = true;
      }
      co_return;
    }
    const Seating seats_now = seating();
    const std::optional<Colour> current = colour_from_text(CurrentColor);
    if (seats_now == Seating::None || !current) co_return;
    const NextTurn next = next_turn(seats_now, *current, finished_flags());
    if (!next.colour) co_return;
    if (!next.wrapped_onto_finished_blue) {
      give_turn_to(*next.colour);
      co_return;
    }
    // The search came round to a finished Blue: it goes on from Blue, at once.
    CurrentColor = std::string(colour_text(Colour::Blue));
    Timevalue = 0;
  }
}

bool MatchCore::position_dead() const {
  const Seating seats_now = seating();
  const std::array<bool, kColourCount> finished = finished_flags();
  bool playing = false;
  for (Colour c : kTurnOrder) {
    if (!seats(seats_now, c) || finished[static_cast<std::size_t>(index_of(c))]) continue;
    playing = true;
    const bool killer = app().prefs().get_int(mode_.killer_key(c)) == 1;
    for (int i = 0; i < kPinsPerColour; ++i)
      if (const PinCore* p = pin(c, i))
        if (may_ever_move(
                {p->PinAtHome, p->PinCurrentValue, p->PinFinalValue, p->PinOnFinalPosition},
                killer))
          return false;
  }
  return playing;
}

void MatchCore::check_after_move() const {
#ifndef NDEBUG
  for (Colour c : kTurnOrder)
    for (int i = 0; i < kPinsPerColour; ++i)
      if (const PinCore* p = pin(c, i))
        check(p->PinCurrentValue >= 0 && p->PinCurrentValue <= p->PinFinalValue &&
                  p->PinFinalValue <= kFinishIndex,
              [p] {
                return p->object().name() + " stands at " + std::to_string(p->PinCurrentValue) +
                       " on its way to " + std::to_string(p->PinFinalValue);
              });
#endif
}

void MatchCore::switch_to(Colour to) {
  mode_.RemainingTime = kMoveTime;
  bring_to_front(to);
  DataBaseReset();
  place_die(to);
  CurrentColor = std::string(colour_text(to));
  place_holder(to);
  show_only_arrow(to);
  mode_.Diceclick = true;
  place_ring(to);
  ColorIndicatorBlinker(indicator_tag(to));
  on_turn_given(to);
}

void MatchCore::bring_to_front(Colour c) {
  for (int i = 0; i < kPinsPerColour; ++i)
    if (GameObject* o = pin_object(c, i)) o->set_as_last_sibling();
}

void MatchCore::show_only_arrow(Colour c) {
  for (Colour other : kTurnOrder)
    if (GameObject* a = arrow(other)) a->set_active(other == c);
}

void MatchCore::ColorIndicatorBlinker(const std::string& str) {
  bool known = false;
  for (Colour c : kTurnOrder) known = known || indicator_tag(c) == str;
  if (!known) return;
  for (Colour c : kTurnOrder) {
    GameObject* o = app().find_with_tag(indicator_tag(c));
    if (!o) continue;
    const bool on = indicator_tag(c) == str;
    if (AnimationSwitch* a = o->get<AnimationSwitch>()) a->playing = on;
    if (!on)
      if (Image* img = o->get<Image>()) img->color = Color{0, 0, 0, 0};
  }
}

// Looked up on every change of turn: the four tags are put together once.
const std::string& MatchCore::indicator_tag(Colour c) {
  static const std::array<std::string, kColourCount> tags = [] {
    std::array<std::string, kColourCount> t;
    for (Colour x : kTurnOrder)
      t[static_cast<std::size_t>(index_of(x))] = std::string(colour_text(x)) + "ColoreIndicator";
    return t;
  }();
  return tags[static_cast<std::size_t>(index_of(c))];
}

Task MatchCore::ActivateQuickAction(std::string MessageValue) {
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

void MatchCore::ShowToastMsg(std::string str) {
  app().device().toast(std::move(str));
}

void MatchCore::show_timer_fill() {
  if (timerImage)
    if (Image* ring = timerImage->get<Image>()) ring->fill_amount = mode_.RemainingTime / kMoveTime;
}

// Shown highlights are found in the scene's order, which is always the colour's pins 1 to 4:
// bringing a colour to the front moves its pins to the back of the layer in that order.
void MatchCore::act_for_the_player(bool random_pick) {
  const std::span<GameObject* const> shown = app().find_all_with_tag(kBlinkerTag);
  if (shown.empty()) {
    on_tap();
    return;
  }
  const int pick = random_pick ? app().random().range(0, static_cast<int>(shown.size())) : 0;
  if (GameObject* owner = shown[static_cast<std::size_t>(pick)]->parent())
    if (PinCore* p = pin_on(*owner)) p->PinClick();
}

void MatchCore::colour_became_killer(Colour c) {
  app().prefs().set_int(mode_.killer_key(c), 1);
  if (GameObject* lock = lock_image(c)) lock->set_active(false);
}

GameObject* MatchCore::pin_object(Colour c, int i) const {
  return (this->*pin_fields()[static_cast<std::size_t>(index_of(c) * kPinsPerColour + i)]).get();
}

PinCore* MatchCore::pin(Colour c, int i) const {
  GameObject* o = pin_object(c, i);
  return o ? pin_on(*o) : nullptr;
}

GameObject* MatchCore::arrow(Colour c) const {
  return (this->*colour_fields(c).arrow).get();
}

GameObject* MatchCore::lock_image(Colour c) const {
  return (this->*colour_fields(c).lock).get();
}

const std::string& MatchCore::ring_look(Colour c) const {
  return this->*colour_fields(c).look;
}

GameObject* MatchCore::record_image(int slot) const {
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

void MatchCore::place_die(Colour c) {
  if (!DicePosition) return;
  const TurnLayout l = mode_.layout(c);
  DicePosition->transform().x = l.die_x;
  DicePosition->transform().y = l.die_y;
}

void MatchCore::place_holder(Colour c) {
  if (!DataBase_Dices_Holder_Position) return;
  const TurnLayout l = mode_.layout(c);
  DataBase_Dices_Holder_Position->transform().x = l.holder_x;
  DataBase_Dices_Holder_Position->transform().y = l.holder_y;
}

void MatchCore::place_ring(Colour c) {
  if (!timerImage) return;
  const TurnLayout l = mode_.layout(c);
  timerImage->transform().x = l.ring_x;
  timerImage->transform().y = l.ring_y;
  if (Image* ring = timerImage->get<Image>()) ring->sprite = sprite_for(ring_look(c));
}

void MatchCore::quick_action_op(std::string message) {
  start_sequence(ActivateQuickAction(std::move(message)));
}

void MatchCore::set_spinning(bool on) {
  if (anim)
    if (AnimationSwitch* a = anim->get<AnimationSwitch>()) a->playing = on;
}

Sprite MatchCore::sprite_for(const std::string& path) const {
  if (std::optional<Sprite> s = app().resources().picture(path)) {
    s->path = path;
    return *s;
  }
  Image named(path);
  return named.sprite;
}

void MatchCore::show_face(GameObject& holder, int value) {
  if (value < 0 || value >= static_cast<int>(spriteArray.size())) return;
  if (Image* img = holder.get<Image>())
    img->sprite = sprite_for(spriteArray[static_cast<std::size_t>(value)]);
}

void MatchCore::show_face(const ObjRef& holder, int value) {
  if (holder) show_face(*holder, value);
}

MatchCore::ColourFields MatchCore::colour_fields(Colour c) {
  switch (c) {
    case Colour::Blue:
      return {&MatchCore::Blue_ArrowDice_Image, &MatchCore::blue, "blue",
              &MatchCore::Blue_Lock_Image};
    case Colour::Red:
      return {&MatchCore::Red_ArrowDice_Image, &MatchCore::red, "red", &MatchCore::Red_Lock_Image};
    case Colour::Green:
      return {&MatchCore::Green_ArrowDice_Image, &MatchCore::green, "green",
              &MatchCore::Green_Lock_Image};
    case Colour::Yellow:
      break;
  }
  return {&MatchCore::Yellow_ArrowDice_Image, &MatchCore::yellow, "yellow",
          &MatchCore::Yellow_Lock_Image};
}

const std::array<MatchCore::PinField, kColourCount * kPinsPerColour>& MatchCore::pin_fields() {
  static const std::array<PinField, kColourCount* kPinsPerColour> fields = {
      &MatchCore::BluePin_1,   &MatchCore::BluePin_2,   &MatchCore::BluePin_3,
      &MatchCore::BluePin_4,   &MatchCore::RedPin_1,    &MatchCore::RedPin_2,
      &MatchCore::RedPin_3,    &MatchCore::RedPin_4,    &MatchCore::GreenPin_1,
      &MatchCore::GreenPin_2,  &MatchCore::GreenPin_3,  &MatchCore::GreenPin_4,
      &MatchCore::YellowPin_1, &MatchCore::YellowPin_2, &MatchCore::YellowPin_3,
      &MatchCore::YellowPin_4,
  };
  return fields;
}

}  // namespace pawnrise::rules
