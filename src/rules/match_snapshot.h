#pragma once

// A match of any mode at a stable point (the start of a colour's turn, the die released, the
// roll record empty, no pin walking and no turn change on its way) as one plain versioned value.
// It is what the store keeps while a match runs, so a match survives the process, and what a
// friends' room sends to bring a computer up to date.
//
// How to use it:
//   - Take it: `MatchCore::take_snapshot()` on the running match's controller (any mode's,
//     found with `app.find_behaviour<MatchCore>()`) gives the value at a stable point, nothing
//     elsewhere. The controllers keep their own in the store at every stable point
//     (rules/match_resume.h).
//   - Send or keep it: `encode(s)` gives one line of text, under kMaxEncodedSize bytes.
//   - Read it: `decode(text)` gives the value only when the text is a whole, valid snapshot of
//     this version (checksum, ranges, seats and pins that agree with each other); anything
//     else gives nothing, so a value is never half applied.
//   - Play it: `resume_match(app, s)` (rules/match_resume.h) sets the seats, the rule and the
//     difficulty, then loads the mode's match screen, whose controller applies `s` in its first
//     frame (`MatchCore::apply_snapshot`): pins, flags, ranks, points, opponent and the random
//     source's state, the colour to move with the die released, the record empty and the timer
//     full. Restoring and playing on gives the same match as never stopping.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/types.h"

namespace pawnrise::rules {

enum class MatchKind { Offline, Computer, OneVsOne, Tournament };

// The match screen of a mode.
std::string_view match_screen(MatchKind kind);
// The mode whose match the screen holds; nothing for any other screen.
std::optional<MatchKind> match_kind_of_screen(std::string_view screen);

// What a pin's record holds at a stable point. A captured pin is back in its yard but keeps the
// index it was taken on, as the device's choice reads it.
struct PinSnapshot {
  bool at_home = true;
  int index = 0;          // `PinCurrentValue` and `PinFinalValue`, equal when no pin walks
  bool on_final = false;  // `PinOnFinalPosition`: at rest after a walk
  bool operator==(const PinSnapshot&) const = default;
};

struct MatchSnapshot {
  static constexpr int kVersion = 1;

  MatchKind mode = MatchKind::Offline;
  std::array<bool, kColourCount> playing{};  // the colours taking part, by colour index
  std::string rule;        // the offline rule: "Classic", "Master", "Quick", or empty for none
  std::string difficulty;  // versus computer: "Basic", "Standard", "Advance", "Expert"
  std::array<std::array<PinSnapshot, kPinsPerColour>, kColourCount> pins{};
  std::array<bool, kColourCount> killer{};  // may enter its home column
  std::vector<Colour> finish_order;         // ranked colours, first place first
  Colour to_move = Colour::Blue;
  bool extra_turn = false;  // the colour to move has an extra turn still to come
  int fee_paid = 0;         // coins this match took at entry
  int balance = 0;          // the coins when it was taken; a resumed match changes nothing
  int my_points = 0, opponent_points = 0;  // tournament
  std::string opponent_name, opponent_picture;
  int emoji_replies_owed = 0;  // the opponent's answers to emoji the player sent
  std::uint64_t random_state = 0;

  bool operator==(const MatchSnapshot&) const = default;
};

// Limits of the value, for the store and for a room's messages alike.
inline constexpr std::size_t kMaxEncodedSize = 1024;
inline constexpr std::size_t kMaxSnapshotText = 96;  // a name or a picture's resource name
inline constexpr int kMaxEmojiRepliesOwed = 64;
inline constexpr int kMaxFee = 1'000'000;

std::string encode(const MatchSnapshot& s);
std::optional<MatchSnapshot> decode(std::string_view text);

// Does the value hold together: seats of its mode, pins at rest on their paths, ranks of
// finished colours, a colour to move that still plays? decode() refuses what fails this.
bool well_formed(const MatchSnapshot& s);

}  // namespace pawnrise::rules
