// The match core's side of the match snapshot (rules/match_snapshot.h): when the match is at a
// stable point, the snapshot taken there, and playing on from one on a freshly started screen.

#include "game/keys.h"
#include "game/wallet.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "rules/match_core.h"
#include "rules/match_resume.h"
#include "rules/pin_core.h"
#include "rules/roll_record.h"

namespace pawnrise::rules {
namespace {

std::size_t slot(Colour c) {
  return static_cast<std::size_t>(index_of(c));
}

}  // namespace

bool MatchCore::at_stable_point() const {
  if (!started() || match_complete()) return false;
  if (!mode_.Diceclick || spinning_ || turn_changes_on_the_way_ != 0 || settled_after_ >= 0)
    return false;
  if (record() != record::kEmpty) return false;
  const Seating seats_now = seating();
  const std::optional<Colour> mover = colour_from_text(CurrentColor);
  if (!mover || !seats(seats_now, *mover)) return false;
  for (Colour c : kTurnOrder) {
    if (!seats(seats_now, c)) continue;
    for (int i = 0; i < kPinsPerColour; ++i) {
      const PinCore* p = pin(c, i);
      if (!p || p->PinIsMoving || p->PinCurrentValue != p->PinFinalValue) return false;
    }
  }
  return true;
}

std::optional<MatchSnapshot> MatchCore::take_snapshot() const {
  if (!at_stable_point()) return std::nullopt;
  if (kept_since_release_ && kept_) return kept_;
  App& a = app();
  MatchSnapshot s;
  s.mode = mode_.kind;
  const Seating seats_now = seating();
  for (Colour c : kTurnOrder) {
    s.playing[slot(c)] = seats(seats_now, c);
    s.killer[slot(c)] = a.prefs().get_int(mode_.killer_key(c)) == 1;
    // The pins of a seat nobody plays are hidden and never move; they stay as the snapshot's
    // plain yard.
    if (!s.playing[slot(c)]) continue;
    for (int i = 0; i < kPinsPerColour; ++i) {
      const PinCore* p = pin(c, i);
      s.pins[slot(c)][static_cast<std::size_t>(i)] = {p->PinAtHome, p->PinCurrentValue,
                                                      p->PinOnFinalPosition};
    }
  }
  s.to_move = *colour_from_text(CurrentColor);
  s.extra_turn = ExtraTurn;
  s.balance = static_cast<int>(game::balance(a));
  s.random_state = a.random().state();
  capture_mode(s);
  // A match in a state the value cannot hold (a damaged rule in the store) keeps no snapshot
  // rather than one that would be refused when it is read.
  if (!well_formed(s)) return std::nullopt;
  return s;
}

bool MatchCore::apply_snapshot(const MatchSnapshot& s) {
  if (s.mode != mode_.kind || !well_formed(s)) return false;
  const Seating seats_now = seating();
  for (Colour c : kTurnOrder)
    if (seats(seats_now, c) != s.playing[slot(c)]) return false;
  for (Colour c : kTurnOrder)
    if (s.playing[slot(c)])
      for (int i = 0; i < kPinsPerColour; ++i)
        if (!pin(c, i)) return false;

  App& a = app();
  for (Colour c : kTurnOrder) {
    if (!s.playing[slot(c)]) continue;
    for (int i = 0; i < kPinsPerColour; ++i)
      pin(c, i)->restore(s.pins[slot(c)][static_cast<std::size_t>(i)]);
  }
  // The offline rules set all four colours' flags; the two-colour modes have their seats' only.
  for (Colour c : kTurnOrder) {
    if (!s.playing[slot(c)] && mode_.kind != MatchKind::Offline) continue;
    a.prefs().set_int(mode_.killer_key(c), s.killer[slot(c)] ? 1 : 0);
    if (s.killer[slot(c)])
      if (GameObject* lock = lock_image(c)) lock->set_active(false);
  }
  restore_mode(s);
  ExtraTurn = s.extra_turn;
  switch_to(s.to_move);
  a.random().set_state(s.random_state);
  // The pins' new places bring their meetings at the next fixed step.
  settled_after_ = a.time().fixed_game;
  snapshot_changed();
  return true;
}

bool MatchCore::watch_snapshot() {
  App& a = app();
  if (!resume_looked_for_) {
    resume_looked_for_ = true;
    if (std::optional<MatchSnapshot> s = take_resume(a, mode_.kind); s && apply_snapshot(*s))
      return true;
  }
  if (settled_after_ >= 0 && a.time().fixed_game > settled_after_) {
    settled_after_ = -1;
    for (Colour c : kTurnOrder)
      for (int i = 0; i < kPinsPerColour; ++i)
        if (PinCore* p = pin(c, i)) p->settle();
  }
  if (match_complete()) {
    // The result dropped it already; this catches a match that ended some other way.
    if (!forgotten_) forget_match_snapshot(a);
    forgotten_ = true;
    return false;
  }
  keep_snapshot_at_stable_point();
  return false;
}

void MatchCore::keep_snapshot_at_stable_point() {
  if (!keeps_snapshot()) return;
  if (!mode_.Diceclick) {
    kept_since_release_ = false;
    kept_.reset();
    return;
  }
  if (kept_since_release_) return;
  if (std::optional<MatchSnapshot> s = take_snapshot()) {
    keep_match(app(), *s);
    kept_ = std::move(s);
    kept_since_release_ = true;
  }
}

}  // namespace pawnrise::rules
