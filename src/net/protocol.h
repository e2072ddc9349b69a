#pragma once

// What the computers of a room say to each other. Every message is one small binary value:
//
//   'P' 'R'  version  type  payload...
//
// Everything a peer sends is outside input: decode() is the only way in, and it either yields a
// whole, valid message of the version this game speaks or refuses the bytes. Limits live here,
// next to the schema, and nothing past decode() checks them again.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "rules/types.h"

namespace pawnrise::net {

// Moves whenever a message changes shape; computers of two versions refuse each other at once.
inline constexpr std::uint8_t kProtocolVersion = 2;  // 2: the Expert's seats
// No message is larger: the longest, a match snapshot, is under 1050 bytes; every other one
// under 150.
inline constexpr std::size_t kMaxMessage = 1100;
// A match snapshot's text as a room sends it (rules/match_snapshot.h decodes and checks it).
inline constexpr std::size_t kMaxSnapshotText = 1024;
// A room code: six letters and digits, drawn from the system's secure random source.
inline constexpr std::size_t kCodeLength = 6;
// The game's version as text, as a joining computer states it.
inline constexpr std::size_t kMaxVersionText = 16;
// A name as sent: 15 UTF-16 units of at most 4 bytes each, before it is cleaned on arrival.
inline constexpr std::size_t kMaxNameBytes = 60;
// Seats of a room: one per colour.
inline constexpr int kSeats = rules::kColourCount;

// What sits in a colour's seat.
enum class SeatKind : std::uint8_t {
  Empty = 0,   // nobody plays that colour
  Host = 1,    // the hosting computer (pass-and-play seats may be several)
  Friend = 2,  // a friend's computer, open until one joins
  Basic = 3,   // the computer, at one of its difficulties
  Standard = 4,
  Advance = 5,
  Expert = 6,  // the computer's searching player, beyond the three difficulties
};
inline bool is_computer(SeatKind k) {
  return k == SeatKind::Basic || k == SeatKind::Standard || k == SeatKind::Advance ||
         k == SeatKind::Expert;
}

// Why a host turned a computer away.
enum class Refusal : std::uint8_t {
  WrongCode = 1,
  Full = 2,
  Started = 3,
  Version = 4,
  Malformed = 5,
};

enum class IntentKind : std::uint8_t { Roll = 1, Pin = 2, Emoji = 3 };
enum class EventKind : std::uint8_t { Rolled = 1, Moved = 2, Emoji = 3 };
// Emoji a player may send: the match screens' set.
inline constexpr int kEmojiCount = 12;

// --- a friend's computer to the host
struct Hello {
  std::string code;          // exactly kCodeLength letters and digits
  std::string version;       // the game's version text
  std::string name;          // cleaned on arrival
  std::uint8_t picture = 0;  // an avatar of the set
  std::uint64_t token = 0;   // the seat's token when taking a seat back, else 0
  std::uint32_t game = 0;    // when taking a seat back: the game it was in, and
  std::uint32_t have = 0;    // how many of its events it has already played
};
struct Intent {
  IntentKind kind = IntentKind::Roll;
  rules::Colour colour = rules::Colour::Blue;  // the colour it is meant for
  std::uint8_t arg = 0;                        // pin 1-4, or emoji 0..kEmojiCount-1
};
// A screen's checksum disagreed with the host's after a turn.
struct Drift {
  std::uint32_t turn = 0;
};

// --- the host to its friends
struct Welcome {
  std::uint64_t token = 0;  // keeps the seat across a dropped connection
  std::uint8_t seats = 0;   // bit i: colour i is this computer's
};
struct Refused {
  Refusal reason = Refusal::Malformed;
};
struct SeatInfo {
  SeatKind kind = SeatKind::Empty;
  bool taken = false;      // a friend's seat with a friend in it
  bool connected = false;  // that friend is still there
  std::string name;
  std::uint8_t picture = 0;
};
struct RoomState {
  std::uint8_t rule = 0;                 // 0 Classic, 1 Master, 2 Quick
  std::array<SeatInfo, kSeats> seats{};  // by colour index
};
struct Start {
  std::uint32_t game = 0;
};
struct Event {
  std::uint32_t game = 0;
  std::uint32_t index = 0;  // events of a game are numbered from 0, without gaps
  EventKind kind = EventKind::Rolled;
  rules::Colour colour = rules::Colour::Blue;
  std::uint8_t value = 0;  // the die's face, the pin 1-4 or the emoji
};
struct Check {
  std::uint32_t game = 0;
  std::uint32_t turn = 0;  // turns handed over so far in the game
  std::uint32_t sum = 0;
};
struct Closing {};
// The match as it stood at a stable point, just before event `from` of the game: a screen that
// drifted or joins afresh plays on from it, then from that event on.
struct Snapshot {
  std::uint32_t game = 0;
  std::uint32_t from = 0;
  std::uint32_t turn = 0;  // turns handed over before it
  std::string text;
};

using Message = std::variant<Hello, Intent, Drift, Welcome, Refused, RoomState, Start, Event, Check,
                             Closing, Snapshot>;

std::vector<std::uint8_t> encode(const Message& m);
// The one way in: the whole message, or nothing for anything short, long, of another version,
// of an unknown type, with a value out of range or with bytes left over.
std::optional<Message> decode(std::span<const std::uint8_t> bytes);
// Only the version of a message that may be of another version: a Hello from an older or newer
// game still says which it is, so the host can tell the player why it refused.
std::optional<std::uint8_t> version_of(std::span<const std::uint8_t> bytes);

// A name as every screen shows it: control and direction characters and broken UTF-8 removed,
// cut to 15 UTF-16 units between characters.
std::string clean_name(const std::string& raw);
// A room code as typed: letters upper-cased, spaces dropped. Nothing else is changed, so a code
// with other characters stays wrong.
std::string normal_code(const std::string& typed);
bool is_code(const std::string& code);

}  // namespace pawnrise::net
