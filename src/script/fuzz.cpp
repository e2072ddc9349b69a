/*
 * Plays random script lines against the game, tests its invariants after them and cuts a failing
 * run down to a short script. Generator reads the live app to write the next line, play runs it in
 * a ScriptSession, and check judges the result with a Watch carried from line to line. run does
 * this in a forked child that sends each line through a pipe before running it, so the parent
 * still holds the script when the child dies. shrink then drops lines for as long as replays, in
 * children of their own, still fail the same way.
 */
#include "script/fuzz.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>

#include "game/counters.h"
#include "game/keys.h"
#include "game/wallet.h"
#include "net/friends_room.h"
#include "net/protocol.h"
#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/journal.h"
#include "platform/prefs.h"
#include "platform/reflect.h"
#include "platform/scheduler.h"
#include "platform/ui.h"
#include "platform/value.h"
#include "script/session.h"

namespace pawnrise::fuzz {
namespace {

// The largest value check accepts for a pin's current and final value; the smallest is 0.
constexpr int kFinish = 56;

// Writes a word so that it stays one argument of a script line. A word without blanks, quotes,
// backslashes or # goes out bare, and an empty one becomes a pair of quotes so that it does not
// vanish from the line.
std::string quoted(const std::string& w) {
  if (!w.empty() && w.find_first_of(" \t\"\\#") == std::string::npos) return w;
  std::string q = "\"";
  for (char c : w) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

// A reference the session resolves to exactly this object: its root's name, then child indices.
std::string ref_of(const GameObject& o) {
  // The indices are gathered from the object upward and written in reverse. For the second child
  // of the first child of root "Hud", path holds 1, 0 and the result is "Hud#0#1"; a root gives
  // its bare name. Indices tell apart siblings that share a name, but hold only while the children
  // keep their order.
  std::vector<int> path;
  const GameObject* at = &o;
  while (const GameObject* up = at->parent()) {
    for (int i = 0; i < up->child_count(); ++i)
      if (up->child(i) == at) path.push_back(i);
    at = up;
  }
  std::string ref = at->name();
  for (auto it = path.rbegin(); it != path.rend(); ++it) ref += "#" + std::to_string(*it);
  return ref;
}

// Tells whether an operation's name can follow the dot in a "call" line without being mistaken for
// part of the reference; call falls back to a wait when it cannot.
bool plain_name(const std::string& n) {
  return !n.empty() && n.find_first_of(" \t\"#./[]") == std::string::npos;
}

// Visits parents before children and cuts off the whole branch at an inactive object, so from a
// root it reaches exactly what is active all the way up. The callback must not add or remove
// children during the walk; those used here just collect pointers.
template <class F>
void walk_shown(GameObject& o, F&& f) {
  if (!o.active_self()) return;
  f(o);
  for (const auto& c : o.children()) walk_shown(*c, f);
}

// Writes one script line at a time from the seed and the state of the app. All its draws come from
// one engine, so an added, removed or reordered draw changes every later line that a given seed
// produces.
class Generator {
 public:
  Generator(std::uint64_t seed, bool room_messages) : rng_(seed), room_(room_messages) {}

  // The bounds are running totals out of 100: 28 taps, 8 taps at a point, 4 back, 18 waits, 8 keys
  // or mouse, 12 calls, 6 slides or typing, 10 prefs and 6 screens. With room messages on, one
  // line in five is a room line instead; with them off, the short circuit spends no draw on that
  // question.
  std::string next(App& app) {
    if (room_ && range(0, 4) == 0) return room_line(app);
    const int pick = range(0, 100);
    if (pick < 28) return tap(app);
    if (pick < 36) return tapat();
    if (pick < 40) return "back";
    if (pick < 58) return wait();
    if (pick < 66) return keys_or_mouse();
    if (pick < 78) return call(app);
    if (pick < 84) return slide_or_type(app);
    if (pick < 94) return damaged_pref();
    return screen();
  }

 private:
  // Draws from lo up to hi_excl - 1. lo must be below hi_excl, because the distribution is
  // undefined for an upside-down range.
  int range(int lo, int hi_excl) {
    return std::uniform_int_distribution<int>(lo, hi_excl - 1)(rng_);
  }
  // The list must not be empty, since that would ask range for a number from 0 to -1. The result
  // refers into the list, so the list has to outlive its use.
  template <class T>
  const T& one_of(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(range(0, static_cast<int>(v.size())))];
  }

  std::string tap(App& app) {
    std::vector<GameObject*> targets;
    for (GameObject* root : app.roots())
      walk_shown(*root, [&](GameObject& o) {
        // An object enters the list once for an interactable button and once more for each
        // behaviour that handles taps, so one with both is drawn more often.
        if (const Button* b = o.get<Button>(); b && b->interactable) targets.push_back(&o);
        for (const auto& c : o.components())
          if (auto* bh = dynamic_cast<Behaviour*>(c.get()); bh && bh->handles_tap())
            targets.push_back(&o);
      });
    if (targets.empty()) return tapat();
    return "tap " + ref_of(*one_of(targets));
  }

  // On the 1080 by 1920 canvas with its origin at the centre, the edges lie at 540 and 960. Points
  // reach 20 units past them, so some taps land outside.
  std::string tapat() {
    return "tapat " + std::to_string(range(-560, 561)) + " " + std::to_string(range(-980, 981));
  }

  // The keys, a controller's buttons and the mouse at rest or turning its wheel, as a player
  // without a finger plays.
  std::string keys_or_mouse() {
    static const std::vector<std::string> keys = {"tab",   "shift+tab", "up",    "down",   "left",
                                                  "right", "enter",     "space", "escape", "1",
                                                  "2",     "3",         "4"};
    static const std::vector<std::string> pads = {"up", "down",  "left", "right", "a",
                                                  "b",  "start", "lb",   "rb"};
    // Two of the five cases press a key; the pad, the hover and the wheel have one each.
    switch (range(0, 5)) {
      case 0:
      case 1:
        return "key " + one_of(keys);
      case 2:
        return "pad " + one_of(pads);
      case 3:
        return "hover " + std::to_string(range(-560, 561)) + " " + std::to_string(range(-980, 981));
      default:
        return "wheel " + std::to_string(range(-6, 7));
    }
  }

  // Half of the waits are 0.02, four in ten run from 0.05 to 1.19, and one in ten is a whole
  // number from 2 to 25. The long ones let timed sequences run out, the short ones catch them
  // midway.
  std::string wait() {
    const int kind = range(0, 10);
    if (kind < 5) return "wait 0.02";
    if (kind < 9) return "wait " + format_float(static_cast<float>(range(5, 120)) / 100.0f);
    return "wait " + std::to_string(range(2, 26));
  }

  std::string int_arg() {
    static const std::vector<int> edges = {0, 1,  -1, 2,  3,   5,       6,
                                           7, 13, 50, 56, 100, INT_MAX, INT_MIN};
    // One time in three a plain number from -3 to 59, otherwise one of the edges, which include
    // both ends of int.
    return std::to_string(range(0, 3) == 0 ? range(-3, 60) : one_of(edges));
  }
  // Covers what float code tends to miss: not-a-number, the infinities, a value below the smallest
  // normal float (1e-40) and 2 to the power of 24, past which a float cannot hold every whole
  // number.
  std::string float_arg() {
    static const std::vector<std::string> edges = {
        "0", "1", "-1", "0.5", "20", "nan", "inf", "-inf", "1e30", "-1e30", "1e-40", "16777216"};
    return one_of(edges);
  }
  std::string text_arg() {
    static const std::vector<std::string> edges = {"",
                                                   "x",
                                                   "Blue",
                                                   "Green",
                                                   "Red",
                                                   "Yellow",
                                                   "Expert",
                                                   "BlueColoreIndicator",
                                                   "nothing",
                                                   "TOP",
                                                   "BOTTOM",
                                                   "000",
                                                   "663",
                                                   "9z9",
                                                   std::string(200, 'w'),
                                                   "a \"quoted\" word"};
    return quoted(one_of(edges));
  }

  // Calls an operation of a behaviour by name, whether or not a control on the screen leads to it.
  // Just behaviours that are active in the hierarchy and have operations qualify, and the argument
  // follows the kind the operation declares.
  std::string call(App& app) {
    std::vector<Behaviour*> shown;
    for (Behaviour* b : app.behaviours())
      if (b->object().active_in_hierarchy() && !b->class_info().ops.empty()) shown.push_back(b);
    if (shown.empty()) return wait();
    Behaviour& b = *one_of(shown);
    const OpInfo& op = one_of(b.class_info().ops);
    if (!plain_name(op.name)) return wait();
    std::string line = "call " + ref_of(b.object()) + "." + op.name;
    switch (op.arg) {
      case ArgKind::None:
        break;
      case ArgKind::Int:
        line += " " + int_arg();
        break;
      case ArgKind::Float:
        line += " " + float_arg();
        break;
      case ArgKind::Text:
        line += " " + text_arg();
        break;
    }
    return line;
  }

  std::string slide_or_type(App& app) {
    std::vector<GameObject*> sliders, fields;
    for (GameObject* root : app.roots())
      walk_shown(*root, [&](GameObject& o) {
        if (o.get<Slider>()) sliders.push_back(&o);
        if (o.get<InputField>()) fields.push_back(&o);
      });
    // With both sliders and fields on show a draw picks between them; with one kind present that
    // kind is used, and with neither the line becomes a tap at a point.
    if (!sliders.empty() && (fields.empty() || range(0, 2) == 0))
      return "slide " + ref_of(*one_of(sliders)) + " " + float_arg();
    if (!fields.empty()) return "type " + ref_of(*one_of(fields)) + " " + text_arg();
    return tapat();
  }

  // The type is drawn without regard to the one the game keeps under that key, so a number may
  // replace a text and the reverse. play tells check about such lines, so the script's own value
  // is not held against the game.
  std::string damaged_pref() {
    std::vector<std::string> keys(game_keys().begin(), game_keys().end());
    const std::string& key = one_of(keys);
    switch (range(0, 3)) {
      case 0:
        return "pref set " + key + " int " + int_arg();
      case 1:
        return "pref set " + key + " float " + float_arg();
      default:
        return "pref set " + key + " text " + text_arg();
    }
  }

  static const std::vector<std::string>& game_keys() {
    static const std::vector<std::string> all = [] {
      std::vector<std::string> out;
      for (std::string_view k : keys::fixed) out.emplace_back(k);
      for (int i = 1; i <= 5; ++i) out.push_back(keys::Board(i));
      for (int i = 1; i <= 7; ++i) out.push_back(keys::playerImage(i));
      return out;
    }();
    return all;
  }

  std::string screen() { return "screen " + one_of(ScreenRegistry::names()); }

  // A room to host, or an outsider's message to the room this game hosts.
  std::string room_line(App& app) {
    net::FriendsRoom* friends = net::FriendsRoom::of(app);
    const net::Room* room = friends ? friends->room() : nullptr;
    // With no open room hosted by this game there is nothing to send messages to, so the line
    // hosts one.
    if (!room || !room->is_host() || room->phase() == net::Room::Phase::Closed) {
      static const std::vector<std::string> rooms = {"2 Quick here,friend",
                                                     "4 Classic here,friend,friend,basic",
                                                     "3 Master friend,here,standard"};
      return "room host " + one_of(rooms) + " 0";
    }
    if (range(0, 12) == 0) return "room start";
    std::vector<std::uint8_t> bytes = net::encode(message(*room));
    // A valid message is encoded first and then, four times in six, damaged: one byte overwritten,
    // the end cut off, 1 to 699 random bytes added, or everything replaced by up to 599 random
    // bytes. Starting from a valid one lets the damage reach past the first checks of a decoder.
    switch (range(0, 6)) {
      case 0:
        if (!bytes.empty())
          bytes[static_cast<std::size_t>(range(0, static_cast<int>(bytes.size())))] =
              static_cast<std::uint8_t>(range(0, 256));
        break;
      case 1:
        // The new length is at most one less than the old, so at least one byte is lost.
        bytes.resize(static_cast<std::size_t>(range(0, static_cast<int>(bytes.size()))));
        break;
      case 2:
        for (int i = range(1, 700); i > 0; --i)
          bytes.push_back(static_cast<std::uint8_t>(range(0, 256)));
        break;
      case 3:
        bytes.assign(static_cast<std::size_t>(range(0, 600)), 0);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(range(0, 256));
        break;
      default:
        break;  // whole and valid
    }
    static const char* const kHex = "0123456789abcdef";
    std::string hex;
    // Two digits for each byte, the high half first: the byte 63 becomes "3f".
    for (std::uint8_t b : bytes) {
      hex.push_back(kHex[b >> 4]);
      hex.push_back(kHex[b & 15]);
    }
    // An empty message still needs a word.
    return "room probe " + (hex.empty() ? std::string("00") : hex);
  }

  // Builds a well-formed message whose contents may still make no sense to the room, such as an
  // intent for a colour that is not the sender's. Two cases in nine carry the room's own code; one
  // uses a fixed code in its place. `colour` and `small` are drawn before the switch, so they cost
  // the same draws for all kinds.
  net::Message message(const net::Room& room) {
    const auto colour = static_cast<rules::Colour>(range(0, rules::kColourCount));
    const auto small = static_cast<std::uint8_t>(range(0, 14));
    switch (range(0, 9)) {
      case 0:
      case 1:
        return net::Hello{room.code(),
                          PAWNRISE_VERSION,
                          text_arg(),
                          small,
                          static_cast<std::uint64_t>(range(0, 3)),
                          1,
                          0};
      case 2:
        return net::Hello{"ZZZZZZ", PAWNRISE_VERSION, "x", 0, 0, 0, 0};
      case 3:
        return net::Intent{net::IntentKind::Roll, colour, 0};
      case 4:
        return net::Intent{net::IntentKind::Pin, colour, static_cast<std::uint8_t>(range(1, 5))};
      case 5:
        return net::Intent{net::IntentKind::Emoji, colour, small};
      case 6:
        return net::Drift{small};
      case 7:
        return net::Event{1, small, net::EventKind::Rolled, colour, 6};
      default:
        return net::Closing{};
    }
  }

  std::mt19937_64 rng_;
  bool room_ = false;
};

// Matches by part of the line, and a line that holds several of the words still counts as one
// result.
bool is_result_event(const std::string& line) {
  for (const char* word : {"_Win", "_win", "_Lose", "_lose", "_Draw", "Winning"})
    if (line.find(word) != std::string::npos) return true;
  return false;
}

// Finds the controller by two fields it shows through reflection instead of by class, so no mode
// has to be named here. Null means that no match is on.
Behaviour* match_controller(App& app) {
  for (Behaviour* b : app.behaviours())
    if (b->class_info().field("GameWin") && b->class_info().field("DicePosition")) return b;
  return nullptr;
}

// Empty when the field is missing, has no getter or holds something other than an int. check
// relies on this to pass over behaviours that are not pins.
std::optional<int> int_field(Behaviour& b, std::string_view name) {
  const FieldInfo* f = b.class_info().field(name);
  if (!f || !f->get) return std::nullopt;
  const Value v = f->get(b);
  if (const int* i = std::get_if<int>(&v)) return *i;
  return std::nullopt;
}

// Three characters from 0 to 6: "663" passes, "9z9" fails at its first character and an empty
// record fails by length.
bool record_ok(const std::string& r) {
  if (r.size() != 3) return false;
  for (char c : r)
    if (c < '0' || c > '6') return false;
  return true;
}

}  // namespace

// Returns the first broken invariant in words, or nothing. The same Watch must be passed after
// each line of a session, because the record, the coins and the result count are judged against
// what the previous check saw.
std::optional<std::string> check(App& app, Watch& watch, bool store_written_by_script) {
  PrefStore& prefs = app.prefs();
  // Pins of every mode, through the names every mode's pin shows.
  for (Behaviour* b : app.behaviours()) {
    std::optional<int> current = int_field(*b, "PinCurrentValue");
    std::optional<int> final_value = int_field(*b, "PinFinalValue");
    if (!current || !final_value) continue;
    if (*current < 0 || *current > kFinish || *final_value < 0 || *final_value > kFinish)
      return b->object().name() + " stands at " + std::to_string(*current) + " going to " +
             std::to_string(*final_value);
  }
  // Values the game wrote must be sound; values the script damaged are the game's input.
  const std::optional<std::string> record = prefs.type(keys::DataBase) == PrefType::Text
                                                ? std::optional(prefs.get_text(keys::DataBase))
                                                : std::nullopt;
  // A bad record is reported only when it differs from the last one seen. If the script sets
  // "9z9", that check lets it pass and remembers it, the next line finds it unchanged, and a later
  // "7" written by the game is reported.
  if (!store_written_by_script && record && record != watch.record && !record_ok(*record))
    return "the roll record was written as \"" + *record + "\"";
  watch.record = record;
  const std::optional<float> coins = prefs.type(keys::Coins) == PrefType::Float
                                         ? std::optional(prefs.get_float(keys::Coins))
                                         : std::nullopt;
  // Compares the bits, because a NaN is unequal to itself: with != a NaN set by the script would
  // look freshly written on the next line and be blamed on the game.
  const bool coins_changed = coins.has_value() != watch.coins.has_value() ||
                             (coins && watch.coins && std::memcmp(&*coins, &*watch.coins, 4) != 0);
  if (!store_written_by_script && coins && coins_changed && !(std::isfinite(*coins) && *coins >= 0))
    return "the balance was written as " + format_float(*coins);
  watch.coins = coins;
  // Holds even right after the script damaged the stored coins: whatever the store contains, the
  // balance the game reads must be finite and not negative.
  const float balance = game::balance(app);
  if (!std::isfinite(balance) || balance < 0) return "the balance reads " + format_float(balance);

  // One result per match.
  Behaviour* match = match_controller(app);
  // The controller's address joins the screen's name, so a new controller on the same screen
  // starts a new count of results.
  const std::string screen =
      app.current_screen() + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(match));
  if (screen != watch.screen) {
    watch.screen = screen;
    watch.results = 0;
  }
  for (const std::string& e : app.journal().take("events"))
    if (match && is_result_event(e)) ++watch.results;
  if (watch.results > 1)
    return std::to_string(watch.results) + " results in one match on " + app.current_screen();

  // No timed sequence outlives its object, nor runs on while it is hidden.
  const std::vector<Behaviour*>& alive = app.behaviours();
  for (const Behaviour* owner : app.scheduler().owners()) {
    if (!owner) continue;
    // The pointer is looked up among the living behaviours before it is followed; for a destroyed
    // owner, reading the object first would touch freed memory.
    if (std::find(alive.begin(), alive.end(), owner) == alive.end())
      return "a timed sequence runs on for a destroyed object";
    if (!owner->object().active_in_hierarchy())
      return "a timed sequence runs on for the hidden " + owner->object().name();
  }
  return std::nullopt;
}

namespace {

// Runs lines in a fresh session until one breaks an invariant; the failure, and how many lines
// ran. The generator, when given, makes lines up to `events` as it goes; `before` hears each
// line before it runs, `fault` after.
struct Played {
  std::optional<std::string> failure;
  std::size_t lines = 0;
};

using LineHook = std::function<void(const std::string&)>;

// Lines already in `lines` run first, and the generator appends its own until `events` lines in
// total have run, so the caller ends up holding the full script. Without a generator `events` is
// ignored and the given lines run once.
Played play(std::vector<std::string>& lines, Generator* generator, long events,
            const LineHook& before = {}, const LineHook& fault = {}) {
  // No data folder is named, so a replay starts from a fresh temporary one and inherits no prefs
  // from the run before.
  ScriptSession session({std::nullopt, true});
  Watch watch;
  std::ostringstream sink;
  Played out;
  for (std::size_t i = 0; generator ? static_cast<long>(i) < events : i < lines.size(); ++i) {
    // Written just before it runs, so its references fit the objects as they stand now.
    if (generator && i >= lines.size()) lines.push_back(generator->next(session.app()));
    const std::string& line = lines[i];
    if (before) before(line);
    std::string why;
    const ScriptSession::Result r = session.run_line(line, sink, why);
    // Emptied after each line, or the output of a long run would pile up in memory.
    sink.str("");
    out.lines = i + 1;
    if (fault) fault(line);
    // A reference that no longer resolves or a refused argument is the script's, not a fault.
    if (r == ScriptSession::kExpectFailed && why.rfind("the game stopped", 0) == 0) {
      out.failure = why;
      return out;
    }
    if (!session.has_app()) continue;
    if (auto broken = check(session.app(), watch, line.rfind("pref set", 0) == 0)) {
      out.failure = *broken;
      return out;
    }
  }
  return out;
}

// --- play in a child process
// A crash (a signal, a sanitizer's report) ends the process it happens in, so every run is made
// in a child: the parent hears each line before it runs, and when the child dies, knows the
// script that killed it and can shrink it by running shorter ones in children of their own.

// A child's exit statuses; any other end is a crash.
constexpr int kHeld = 10;
// Both values stay clear of 0 and 1, so game code that ends the process with an ordinary exit
// status is counted as a crash.
constexpr int kBroken = 11;

// A pipe may take less than it is offered, so the rest is sent in further rounds. A signal leads
// to another try; other errors end the writing without a report.
void write_all(int fd, const std::string& data) {
  for (std::size_t done = 0; done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// One line of the pipe: no newline inside.
std::string escaped(const std::string& s) {
  // A newline becomes a backslash and an n, and a backslash is doubled, so a raw newline on the
  // pipe can only be the end of a record.
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '\n') out += '\\';
    out += c == '\n' ? 'n' : c;
  }
  return out;
}

// Reverses escaped; a single backslash at the very end is kept as it is.
std::string unescaped(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      ++i;
      out += s[i] == 'n' ? '\n' : s[i];
    } else {
      out += s[i];
    }
  }
  return out;
}

struct Child {
  bool crashed = false;
  std::string how;  // for a crash: how it ended
  int status = 0;   // the exit status of one that did not crash
};

Child wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  Child c;
  if (WIFEXITED(status) && (WEXITSTATUS(status) == kHeld || WEXITSTATUS(status) == kBroken)) {
    c.status = WEXITSTATUS(status);
    return c;
  }
  c.crashed = true;
  if (WIFSIGNALED(status))
    c.how = "the game was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
            strsignal(WTERMSIG(status)) + ")";
  else
    c.how = "the game ended with exit status " + std::to_string(WEXITSTATUS(status)) +
            " (a sanitizer's report, if any, is above)";
  return c;
}

// Replays `script` in a child whose output goes nowhere: how it ended.
Child replay_in_child(const std::vector<std::string>& script, const LineHook& fault) {
  const pid_t pid = ::fork();
  // Without a child the script is played in this process, where a crash would end the shrinking
  // too.
  if (pid < 0) {
    Child c;
    std::vector<std::string> lines = script;
    c.status = play(lines, nullptr, 0, {}, fault).failure ? kBroken : kHeld;
    return c;
  }
  if (pid == 0) {
    // Shrinking replays many scripts, and their output would bury the report.
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
    }
    std::vector<std::string> lines = script;
    // The child leaves through _exit: returning would carry it on into the parent's shrinking
    // loop, and a normal exit could flush output buffers copied at the fork a second time.
    const bool broken = play(lines, nullptr, 0, {}, fault).failure.has_value();
    ::_exit(broken ? kBroken : kHeld);
  }
  return wait_for(pid);
}

}  // namespace

// Plays in the calling process, so a crash ends the caller as well; nothing is returned when the
// invariants held.
std::optional<std::string> replay(const std::vector<std::string>& script) {
  std::vector<std::string> lines = script;
  return play(lines, nullptr, 0).failure;
}

std::vector<std::string> shrink(std::vector<std::string> lines,
                                const std::function<bool(const std::vector<std::string>&)>& fails) {
  std::size_t chunk = lines.size() / 2;
  while (chunk >= 1) {
    bool removed = false;
    for (std::size_t at = 0; at + chunk <= lines.size();) {
      std::vector<std::string> fewer;
      fewer.reserve(lines.size() - chunk);
      fewer.insert(fewer.end(), lines.begin(), lines.begin() + static_cast<long>(at));
      fewer.insert(fewer.end(), lines.begin() + static_cast<long>(at + chunk), lines.end());
      if (fails(fewer)) {
        // `at` stays where it is, because the lines after the gap have moved up to it.
        lines = std::move(fewer);
        removed = true;
      } else {
        at += chunk;
      }
    }
    if (!removed) chunk /= 2;
  }
  return lines;
}

Outcome run(const Options& options) {
  Outcome out;
  std::vector<std::string> lines = {"seed " + std::to_string(options.seed)};
  if (options.counters_at_ceiling)
    for (const std::string& key : game::counter_keys())
      lines.push_back("pref set " + key + " int " + std::to_string(game::kCounterCeiling));
  // The lines before the first random one: they are no events of their own.
  const long preset = static_cast<long>(lines.size()) - 1;
  bool crashed = false;
  const auto started = std::chrono::steady_clock::now();
  int channel[2];
  const pid_t pid = ::pipe(channel) == 0 ? ::fork() : -1;
  if (pid < 0) {
    // No child to be had: play here; a crash then ends this process with its own report.
    Generator generator(options.seed, options.room_messages);
    // The limit counts the seed line and the preset lines as well. With 100 events and 3 counters
    // preset, 104 lines run, and the subtraction below brings the count back to 100.
    Played played = play(lines, &generator, options.events + 1 + preset, {}, options.fault);
    out.events = std::max(0L, static_cast<long>(played.lines) - 1 - preset);
    if (played.failure) out.failure = *played.failure;
  } else if (pid == 0) {
    ::close(channel[0]);
    // The generator lives in the child because it reads the app, which exists only there; the
    // parent learns the lines from the pipe.
    Generator generator(options.seed, options.room_messages);
    Played played = play(
        lines, &generator, options.events + 1 + preset,
        [&](const std::string& line) { write_all(channel[1], "L" + escaped(line) + "\n"); },
        options.fault);
    // Sent after the last line. A child that crashes during play never gets here, so its records
    // end with the line that killed it.
    write_all(channel[1], "F" + escaped(played.failure.value_or("")) + "\n");
    ::_exit(played.failure ? kBroken : kHeld);
  } else {
    ::close(channel[1]);
    // The parent has just closed its own write end; while that stayed open, read would not report
    // the end after the child is gone.
    std::string heard;
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(channel[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      heard.append(buf, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    // Waiting comes after the pipe is drained, since a child blocked on a full pipe would never
    // end.
    const Child child = wait_for(pid);
    // The child reports the seed and preset lines too, so the parent's copies go first or they
    // would stand twice.
    lines.clear();
    std::optional<std::string> failure;
    for (std::size_t from = 0; from < heard.size();) {
      std::size_t to = heard.find('\n', from);
      if (to == std::string::npos) break;  // a line cut off by the crash
      const std::string record = unescaped(heard.substr(from + 1, to - from - 1));
      if (heard[from] == 'L') lines.push_back(record);
      if (heard[from] == 'F') failure = record;
      from = to + 1;
    }
    out.events = std::max(0L, static_cast<long>(lines.size()) - 1 - preset);
    if (child.crashed) {
      crashed = true;
      out.failure = child.how;
    } else if (child.status == kBroken && failure) {
      out.failure = *failure;
    }
  }
  // Taken before the shrinking, so the rate covers the random play alone.
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (out.failure.empty()) return out;
  // A child that dies before its first record leaves no lines, and lines[0] is needed below.
  if (lines.empty()) lines = {"seed " + std::to_string(options.seed)};

  // A crash is shrunk to the shortest script that still crashes, a broken invariant to the
  // shortest that still breaks one. The seed line stays first: the game's own random draws
  // depend on it.
  std::vector<std::string> body(lines.begin() + 1, lines.end());
  // Any crash or any broken invariant will do, so the short script may end in a different one from
  // out.failure, which keeps the words of the first run. The preset counter lines belong to the
  // body and are dropped when the failure does not need them.
  body = shrink(body, [&](const std::vector<std::string>& candidate) {
    std::vector<std::string> script = {lines[0]};
    script.insert(script.end(), candidate.begin(), candidate.end());
    const Child c = replay_in_child(script, options.fault);
    return crashed ? c.crashed : !c.crashed && c.status == kBroken;
  });
  out.script = {lines[0]};
  out.script.insert(out.script.end(), body.begin(), body.end());
  return out;
}

}  // namespace pawnrise::fuzz
