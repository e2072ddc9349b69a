/*
 * Carries one pin through its life: the highlight, the tap, the walk, meetings with other pins,
 * and the finish. CheckPinisMoveable lights the pins that may move, PinClick takes one of them,
 * and timed sequences walk it square by square before handing back to the match controller.
 * PinCurrentValue is the waypoint the pin stands on and PinFinalValue the one it is heading for;
 * they differ only during a walk. Captures and stacks come from overlap events, which read the
 * flags the walk sets, so the order of those flags matters.
 */
#include "rules/pin_core.h"

#include "game/keys.h"
#include "game/volume.h"
#include "platform/error.h"
#include "platform/prefs.h"
#include "rules/match_core.h"
#include "rules/roll_record.h"

namespace pawnrise::rules {

void play_effect(App& app, const Ref<AudioSource>& source, const std::string& clip) {
  const float volume = game::saved_volume(app, keys::SoundSavedValue);
  if (AudioSource* s = source.get())
    s->play_one_shot(clip, volume);
  else
    app.audio().play_one_shot(clip, volume);
}

// An empty result is fine: play_effect then uses the app's own audio.
Ref<AudioSource> shared_sound_player(App& app) {
  if (GameObject* o = app.find_any("SoundManager")) return Ref<AudioSource>(*o);
  return {};
}

// The highlight is also the permission to move, since PinClick refuses a pin without it. A pin
// lacking that child can therefore not be played.
bool PinCore::highlighted() const {
  GameObject* h = object().child(kHighlightChild);
  return h && h->active_self();
}

std::optional<Colour> PinCore::colour() const {
  return colour_from_letter(object().tag());
}

PinSpot PinCore::place() const {
  const Transform& t = object().transform();
  return {t.x, t.y, t.sx};
}

// The change must be done when the callable returns, because the places are compared at once. The
// comparison covers x, y and the x scale, so a change of z alone tells the look nothing.
template <class Change>
void PinCore::moving(PinMove how, Change&& change) {
  const PinSpot before = place();
  change();
  if (look && place() != before) look->pin_moved(before, how);
}

void PinCore::on_start() {
  PinJumpingSource = shared_sound_player(app());
  PinOnFinalPosition = false;
  // The count includes the pin itself, so a pin standing alone is a stack of 1.
  PinsCollide = 1;
}

bool PinCore::CheckPinisMoveable() {
  const std::optional<Colour> c = colour();
  const bool killer = c && app().prefs().get_int(mode_.killer_key(*c)) == 1;
  // The braces fill PinPlace by position, so this order must follow the order of its fields.
  const bool may = may_move({PinAtHome, PinCurrentValue, PinFinalValue, PinOnFinalPosition},
                            mode_.DiceCurrentValue, killer);
  if (GameObject* h = object().child(kHighlightChild)) h->set_active(may);
  return may;
}

void PinCore::PinClick() {
  if (!highlighted()) return;
  MatchCore& d = match();
  // A complete match takes no more moves, whatever still shows.
  if (d.match_complete()) return;
  // Turning every highlight off before the move starts keeps a second tap from playing the same
  // die value again.
  d.BlinkerOffAllPins();
  mode_.RemainingTime = kMoveTime;
  const int v = mode_.DiceCurrentValue;
  if (PinAtHome) {
    if (v != kSix) return;
    play_effect(app(), PinJumpingSource, PinJumpingClip);
    moving(PinMove::Enter, [&] {
      place_on_waypoint(kEntryIndex);
      set_scale(kBoardScale);
    });
    PinAtHome = false;
    PinCurrentValue = PinFinalValue = kEntryIndex;
    d.check_after_move();
    d.on_pin_left_yard();
    d.BlinkerOffAllPins();
    start_sequence(Set_Dice_Current_Value_For_Next(static_cast<float>(kEnterHandBack)));
    return;
  }
  // Only the target changes here: a pin on 10 with a 4 aims for 14 and still stands on 10. It must
  // be raised before the walk starts, because the walk takes a step before it compares.
  PinFinalValue += v;
  start_sequence(PinMoveble());
  d.BlinkerOffAllPins();
  // A six never ends the turn; nor does reaching the finish.
  if (v < kSix && PinFinalValue != kFinishIndex) start_sequence(AA());
}

void PinCore::BigInSize() {
  moving(PinMove::Layout, [&] { place_normally(); });
}

void PinCore::restore(const PinSnapshot& p) {
  PinAtHome = p.at_home;
  PinCurrentValue = PinFinalValue = p.index;
  PinOnFinalPosition = p.on_final;
  PinIsMoving = true;
  // A jump, not a move the look draws.
  if (p.at_home)
    place_in_yard();
  else
    place_normally();
}

// The shifts are added to the present place, so without AlreadySmall a second meeting would push
// the pin further off its square. Placing the pin normally or in its yard clears the flag.
void PinCore::SmallInSize(float x, float y, float z) {
  if (AlreadySmall) return;
  moving(PinMove::Layout, [&] {
    set_scale(kSharedScale);
    Transform& t = object().transform();
    t.x += x;
    t.y += y;
    t.z += z;
  });
  AlreadySmall = true;
}

void PinCore::BigInSize_WhenKill() {
  moving(PinMove::Layout, [&] { place_in_yard(); });
}

void PinCore::on_overlap_enter(GameObject& other) {
  if (is_area(other)) return;
  PinCore* q = same_kind(other);
  if (!q) return;
  if (q->FindColor == FindColor) {
    PinAtHome = false;
    // The badge is worked out from the old size, so it comes before the count: a lone pin passes 1
    // and then becomes 2.
    show_badge(badge_after_growing(PinsCollide));
    ++PinsCollide;
    return;
  }
  // This pin is the standing one and q the one arriving, so on a capture this pin goes home and
  // q's colour gains the extra turn and the killer flag.
  const FoeMeeting meeting = foe_meeting({PinIsMoving, PinOnFinalPosition, PinsCollide},
                                         {q->PinCurrentValue, q->PinFinalValue});
  if (meeting == FoeMeeting::Nothing) return;
  MatchCore& d = match();
  if (meeting == FoeMeeting::Capture) {
    PinAtHome = true;
    play_effect(app(), PinKillSource, PinKillClip);
    moving(PinMove::Captured, [&] { place_in_yard(); });
    q->PinAtHome = false;
    d.ExtraTurn = true;
    start_sequence(ExtraTurn_ImageShow());
    if (std::optional<Colour> killer = q->colour()) {
      d.colour_became_killer(*killer);
      d.on_capture(*killer);
    }
  }
  mode_.RemainingTime = kMoveTime;
  d.BlinkerOffAllPins();
  // After a block the opposite shifts set the two pins apart, so both can be seen on the shared
  // square.
  SmallInSize(kShareShift, kShareShift, 0);
  q->SmallInSize(-kShareShift, -kShareShift, 0);
}

void PinCore::on_overlap_exit(GameObject& other) {
  if (is_area(other)) return;
  PinCore* q = same_kind(other);
  // A foe that leaves changes nothing, because PinsCollide counts pins of one colour.
  if (!q || q->FindColor != FindColor) return;
  show_badge(badge_after_shrinking(PinsCollide));
  --PinsCollide;
}

Task PinCore::PinMoveble() {
  for (;;) {
    // Cleared on every pass, so a pin on its way is not taken for one at rest.
    PinOnFinalPosition = false;
    PinIsMoving = true;
    co_await wait_real(kHalfStep);
    ++PinCurrentValue;
    moving(PinMove::Step, [&] { place_normally(); });
    play_effect(app(), PinJumpingSource, PinJumpingClip);
    co_await wait_real(kHalfStep);
    // From 10 to 14 the passes land on 11, 12, 13 and 14, and the last one falls through to the
    // end of the walk. Landing on the finish leaves through finish() instead.
    if (PinFinalValue == kFinishIndex && PinCurrentValue == kFinishIndex) {
      co_await finish();
      co_return;
    }
    if (PinCurrentValue < PinFinalValue) {
      mode_.Diceclick = false;
      continue;
    }
    // The walk ends short of the finish.
    MatchCore& d = match();
    d.BlinkerOffAllPins();
    BigInSize();
    // At rest, yet PinIsMoving stays true until the pause is over, so a meeting during the pause
    // still sees this pin as moving.
    PinOnFinalPosition = true;
    d.check_after_move();
    co_await wait_real(kWalkEndPause);
    if (mode_.walk_end_restarts_timer) mode_.RemainingTime = kMoveTime;
    if (record::is_empty(d.record())) d.DataBaseReset();
    PinIsMoving = false;
    start_sequence(Set_Dice_Current_Value_For_Next(static_cast<float>(kHandBack)));
    co_return;
  }
}

Task PinCore::AA() {
  co_await wait_real(kEndOfTurnWait);
  // Clears the highlights first, so the colour giving up the turn cannot start another pin during
  // the change.
  match().BlinkerOffAllPins();
  match().start_turn_change(static_cast<float>(kTurnChangeWait));
}

Task PinCore::Set_Dice_Current_Value_For_Next(float val) {
  co_await wait_real(val);
  match().SetDice_CurrentValue_ForNext();
}

Task PinCore::ExtraTurn_ImageShow() {
  if (ExtraTurnImage) ExtraTurnImage->set_active(true);
  co_await wait_real(kExtraTurnPicture);
  if (ExtraTurnImage) ExtraTurnImage->set_active(false);
}

bool PinCore::is_area(const GameObject& o) {
  return o.tag() == kStopPositionTag || o.tag() == kDontKillAreaTag;
}

void PinCore::place_normally() {
  AlreadySmall = false;
  set_scale(kBoardScale);
  place_on_waypoint(PinCurrentValue);
}

void PinCore::place_in_yard() {
  AlreadySmall = false;
  set_scale(kYardScale);
  Transform& t = object().transform();
  t.x = HomePositionSaver.size() > 0 ? HomePositionSaver[0] : 0;
  t.y = HomePositionSaver.size() > 1 ? HomePositionSaver[1] : 0;
  t.z = HomePositionSaver.size() > 2 ? HomePositionSaver[2] : 0;
}

void PinCore::set_scale(float s) {
  object().transform().sx = s;
  object().transform().sy = s;
}

// The index is the child's number under Path. The two positions are simply added, so a path at x 1
// with a waypoint at 0.5 puts the pin at 1.5; z is left alone. A missing path or waypoint fails
// the check.
void PinCore::place_on_waypoint(int index) {
  check(static_cast<bool>(Path), [this] { return "pin '" + object().name() + "' has no path"; });
  GameObject* w = Path->child(index);
  check(w != nullptr,
        [&] { return "path '" + Path->name() + "' has no waypoint " + std::to_string(index); });
  Transform& t = object().transform();
  t.x = Path->transform().x + w->transform().x;
  t.y = Path->transform().y + w->transform().y;
}

void PinCore::show_badge(std::optional<int> badge) {
  if (!badge) return;
  // Badge 3 sits at child 2 + 3 - 2 = 3. A badge of 0 equals none of them, so all are hidden.
  for (int b = 2; b <= kPinsPerColour; ++b)
    if (GameObject* o = object().child(kFirstBadgeChild + b - 2)) o->set_active(b == *badge);
}

// The hand-back runs beside the pause below. ExtraTurn is set before check_result, so that ranking
// the colour can take it away again.
Task PinCore::finish() {
  MatchCore& d = match();
  start_sequence(Set_Dice_Current_Value_For_Next(static_cast<float>(kHandBack)));
  d.ExtraTurn = true;
  if (mode_.finish_shows_extra_turn) start_sequence(ExtraTurn_ImageShow());
  moving(PinMove::Layout, [&] { set_scale(kBoardScale); });
  d.check_after_move();
  d.on_pin_finished();
  d.check_result();
  co_await wait_real(kFinishPause);
  mode_.RemainingTime = kMoveTime;
  // PinClick starts no AA for a move that reaches the finish, so with an empty record the turn
  // change has to start here.
  if (record::is_empty(d.record())) {
    mode_.Diceclick = true;
    d.BlinkerOffAllPins();
    d.start_turn_change(static_cast<float>(kTurnChangeWait));
  }
  PinIsMoving = false;
}

}  // namespace pawnrise::rules
