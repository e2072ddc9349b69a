#pragma once

// The store's copy of the running match, and the way back into it after the process ended in
// the middle of a match. The match controllers keep their snapshot at every stable point; every
// way a match ends on purpose (a result, Home, Quit, playing again, closing the window) forgets
// it, so a snapshot found when the game starts is a match the process lost.

#include <optional>
#include <string>

#include "rules/match_snapshot.h"

namespace pawnrise {
class App;
}

namespace pawnrise::rules {

// Said when the kept snapshot cannot be read; it is dropped.
inline constexpr const char* kUnreadableMatchToast = "Your last match could not be continued";

// Is a snapshot kept, readable or not?
bool match_kept(App& app);
// The kept snapshot; nothing when none is kept or it cannot be read.
std::optional<MatchSnapshot> kept_match(App& app);
// Keeps `s` as the running match's snapshot: one write, none when it is already kept.
void keep_match(App& app, const MatchSnapshot& s);
// Drops the kept snapshot, if any.
void forget_match_snapshot(App& app);

// The window is closed. From a match that is quitting it: nothing is kept to continue.
// Anywhere else (the menu still offering a kept match) the kept match stays for the next start.
void window_closed(App& app);

// Continue: sets the seats, the rule and the difficulty the snapshot names, then asks for the
// mode's match screen, whose controller applies the snapshot once the screen has started. A
// snapshot that cannot be read is dropped with a toast instead, and false returned.
bool continue_kept_match(App& app);
// Give up: the snapshot is dropped and nothing else changes.
void give_up_kept_match(App& app);

// Plays `s` on a freshly loaded match screen of its mode, as continue_kept_match() does with
// the kept one (a friends' room uses it for the host's snapshot).
void resume_match(App& app, const MatchSnapshot& s);
// The controller of a `kind` match screen takes the snapshot it is to apply, once.
std::optional<MatchSnapshot> take_resume(App& app, MatchKind kind);

// A few words on the kept match for the offer to continue it: "Vs Computer, Blue to move".
std::string describe_match(const MatchSnapshot& s);

}  // namespace pawnrise::rules
