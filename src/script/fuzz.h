#pragma once

// The fuzzer: a seeded stream of random player actions on a headless game (taps on shown
// objects and on canvas points, Back, waits, the controllers' operations with edge-case
// arguments, damaged preference values, screen loads), each written as a line of a scripted
// session, with the game's invariants checked after every one. The same seed gives the same
// stream; a failure is shrunk to the shortest script that still fails. The play runs in a child
// process, so a crash or a sanitizer's report is a failure shrunk like any other.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pawnrise {
class App;
}

namespace pawnrise::fuzz {

struct Options {
  std::uint64_t seed = 1;
  long events = 10000;
  // Runs after every line; tests plant a crash here to see it reported.
  std::function<void(const std::string& line)> fault;
  // Every counter of the game starts at the largest value it can hold, so each result, point and
  // match day counted on top of it is checked for wrapping round.
  bool counters_at_ceiling = false;
  // The game also hosts rooms of friends, and an outside computer on 127.0.0.1 sends its host
  // messages: valid ones of every kind, with the wrong code or none, and damaged ones (a byte
  // changed, cut short, lengthened, or random bytes of any length).
  bool room_messages = false;
};

struct Outcome {
  long events = 0;                  // actions run
  double seconds = 0;               // wall time they took
  std::string failure;              // empty: every invariant held and nothing crashed
  std::vector<std::string> script;  // on a failure, the shortest script found that fails
};

Outcome run(const Options& options);

// Runs `script` on a fresh game, checking the invariants after every line; the first broken
// one, or nothing.
std::optional<std::string> replay(const std::vector<std::string>& script);

// What must hold after every action, whatever the player did: a broken one, or nothing.
// `before_coins` and `before_record` are the stored balance and roll record before the
// action; only values the game itself wrote are held to the rules.
struct Watch {
  std::optional<float> coins;
  std::optional<std::string> record;
  std::string screen;
  int results = 0;  // results given on the screen now loaded
};
std::optional<std::string> check(App& app, Watch& watch, bool store_written_by_script);

// The shortest sub-list of `lines` (keeping their order) that `fails` still holds for, found by
// removing chunks while it does.
std::vector<std::string> shrink(std::vector<std::string> lines,
                                const std::function<bool(const std::vector<std::string>&)>& fails);

}  // namespace pawnrise::fuzz
