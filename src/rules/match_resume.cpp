/*
 * Keeps the running match as one encoded text under a single preference key, where an empty text
 * counts as none, and passes a match on to the next match screen. resume_match() sets the seats or
 * the difficulty, parks the snapshot in a slot that lives as long as the process, then asks for
 * the screen. take_resume() empties that slot when the screen's controller calls it, so a request
 * serves one start at most.
 */
#include "rules/match_resume.h"

#include "game/keys.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "rules/player_selection.h"

namespace pawnrise::rules {
namespace {

// The snapshot a requested match screen is to apply, for the App that asked.
struct PendingResume {
  // Only compared with the asking App, never followed.
  const App* app = nullptr;
  std::optional<MatchSnapshot> snapshot;
};

PendingResume& pending() {
  static PendingResume p;
  return p;
}

}  // namespace

bool match_kept(App& app) {
  return !app.prefs().get_text(keys::MatchSnapshot).empty();
}

std::optional<MatchSnapshot> kept_match(App& app) {
  return decode(app.prefs().get_text(keys::MatchSnapshot));
}

void keep_match(App& app, const MatchSnapshot& s) {
  const std::string text = encode(s);
  if (app.prefs().get_text(keys::MatchSnapshot) != text)
    app.prefs().set_text(keys::MatchSnapshot, text);
}

void forget_match_snapshot(App& app) {
  // The key stays in the store with an empty text, and nothing is written when there is nothing to
  // drop.
  if (app.prefs().has(keys::MatchSnapshot) && match_kept(app))
    app.prefs().set_text(keys::MatchSnapshot, "");
}

void window_closed(App& app) {
  if (match_kind_of_screen(app.current_screen())) forget_match_snapshot(app);
}

bool continue_kept_match(App& app) {
  if (!match_kept(app)) return false;
  const std::optional<MatchSnapshot> s = kept_match(app);
  if (!s) {
    forget_match_snapshot(app);
    app.device().toast(kUnreadableMatchToast);
    return false;
  }
  resume_match(app, *s);
  return true;
}

void give_up_kept_match(App& app) {
  forget_match_snapshot(app);
}

void resume_match(App& app, const MatchSnapshot& s) {
  // The match screen reads the seats and the rule as it starts.
  if (s.mode == MatchKind::Offline) {
    PlayerSelection::BluePlayerEnable = s.playing[0];
    PlayerSelection::RedPlayerEnable = s.playing[1];
    PlayerSelection::GreenPlayerEnable = s.playing[2];
    PlayerSelection::YellowPlayerEnable = s.playing[3];
    app.prefs().set_text(keys::Rule, s.rule);
  }
  if (s.mode == MatchKind::Computer) app.prefs().set_text(keys::Computer_mode, s.difficulty);
  // Parked before the screen is asked for, so the request is already there when the controller
  // looks for it.
  pending() = {&app, s};
  app.load_screen(std::string(match_screen(s.mode)));
}

std::optional<MatchSnapshot> take_resume(App& app, MatchKind kind) {
  PendingResume& p = pending();
  std::optional<MatchSnapshot> out;
  // A Computer snapshot waiting while an Offline screen asks is not handed out, and the reset
  // below still drops it.
  if (p.app == &app && p.snapshot && p.snapshot->mode == kind) out = std::move(p.snapshot);
  // Whatever match starts next, an older request is void.
  p = {};
  return out;
}

std::string describe_match(const MatchSnapshot& s) {
  std::string mode;
  switch (s.mode) {
    case MatchKind::Offline:
      mode = "Pass & Play";
      break;
    case MatchKind::Computer:
      mode = "Vs Computer";
      break;
    case MatchKind::OneVsOne:
      mode = "1 vs 1";
      break;
    case MatchKind::Tournament:
      mode = "Tournament";
      break;
  }
  return mode + ", " + std::string(colour_text(s.to_move)) + " to move";
}

}  // namespace pawnrise::rules
