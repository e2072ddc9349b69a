/*
 * Runs script lines against one game, each ending as fine, failed or unreadable. run and run_line
 * split a line with split_words and pass the words to execute, which carries out commands and
 * leaves the rest to query; query's answer is printed, or compared by expect. app() makes the game
 * when something first needs it, so settings given earlier wait in seed_ and pending_ until then.
 * A later setting goes straight to the running game. An exception from a command becomes a failure
 * that begins "the game stopped".
 */
#include "script/session.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/error.h"
#include "platform/png_io.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "script/resolve.h"

namespace pawnrise {

// Device settings from the script, kept because there may be no device yet to give them to. An
// empty one means the script has not set it.
struct ScriptSession::Pending {
  std::optional<bool> network;
  std::optional<LocalTime> today;
};

namespace {

constexpr const char* kSocialUsage =
    "social ready on|off | account in|out | login success|cancel|error | requests ok|fail | "
    "name TEXT | picture FILE|none | friends JSON";

const std::vector<std::string> kOps = {"==", "!=", "<", "<=", ">", ">="};

// Compares whole words, so "a==b" written without blanks holds no operator.
bool is_op(const std::string& w) {
  for (const auto& o : kOps)
    if (w == o) return true;
  return false;
}

// A backslash alone does not call for quotes, because split_words takes it literally outside them;
// inside quotes it must be doubled.
std::string quote_if_needed(const std::string& w) {
  if (!w.empty() && w.find_first_of(" \t\"") == std::string::npos) return w;
  std::string q = "\"";
  for (char c : w) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

// Joins the words from `from` up to but not including `to`, quoting where needed, so a printed
// query can be put back into a script.
std::string join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to && i < words.size(); ++i) {
    if (!out.empty()) out += ' ';
    out += quote_if_needed(words[i]);
  }
  return out;
}

// Two numbers compare by value, so 10 is above 9 and 1.0 equals 1. If either side is no number
// both compare as text, byte by byte, so "10" comes before "Red".
bool compare(const std::string& seen, const std::string& op, const std::string& expected) {
  const auto a = parse_number(seen), b = parse_number(expected);
  int c = 0;
  if (a && b)
    c = *a < *b ? -1 : *a > *b ? 1 : 0;
  else
    c = seen < expected ? -1 : seen > expected ? 1 : 0;
  if (op == "==") return c == 0;
  if (op == "!=") return c != 0;
  if (op == "<") return c < 0;
  if (op == "<=") return c <= 0;
  if (op == ">") return c > 0;
  // What is left is ">=", since expect passes on just the words is_op accepts.
  return c >= 0;
}

// A comment is skipped whatever it holds, an unmatched quote included.
bool is_comment(const std::string& line) {
  const auto first = line.find_first_not_of(" \t");
  return first != std::string::npos && line[first] == '#';
}

// Takes any number whose value is whole, 7.0 as well as 7, but not 7.5. Both ends of the 32-bit
// range are included.
std::optional<int> to_int(const std::string& s) {
  auto d = parse_number(s);
  if (!d || *d != static_cast<double>(static_cast<long long>(*d)) || *d < -2147483648.0 ||
      *d > 2147483647.0)
    return std::nullopt;
  return static_cast<int>(*d);
}

// "YYYY-MM-DD" and optional "HH:MM".
std::optional<LocalTime> parse_today(const std::string& date, const std::string& time) {
  int y = 0, m = 0, d = 0, hh = 0, mm = 0;
  char extra = 0;
  // The final %c is there to catch leftovers: "2024-05-01x" fills four places instead of three and
  // is refused.
  if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &extra) != 3) return std::nullopt;
  if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  if (!time.empty() &&
      (std::sscanf(time.c_str(), "%2d:%2d%c", &hh, &mm, &extra) != 2 || hh > 23 || mm > 59))
    return std::nullopt;
  // Without a time the clock starts at midnight.
  return make_local_time(y, m, d, hh, mm, 0);
}

// `text` with the characters that print as nothing (the byte-order mark, zero-width and
// direction marks, control characters but tab and newline) written as <U+XXXX>, so a message
// about a line shows what is really in it. All other text is left as it is.
std::string visible(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // -1 means the byte is copied as it is; otherwise `code` is what to write out and `len` how
    // many bytes it takes up in the text.
    long code = -1;
    std::size_t len = 1;
    if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
      code = c;
    } else if ((c == 0xE2 || c == 0xEF) && i + 2 < text.size()) {
      const auto b1 = static_cast<unsigned char>(text[i + 1]);
      const auto b2 = static_cast<unsigned char>(text[i + 2]);
      // Three-byte UTF-8: four bits from the first byte and six from each of the others. EF BB BF
      // gives FEFF, and E2 80 8B gives 200B. The marks looked for begin with E2 or EF, so other
      // lead bytes need no decoding.
      const long cp = (c & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F);
      const bool marks = cp == 0xFEFF || (cp >= 0x200B && cp <= 0x200F) || cp == 0x2060;
      // Both following bytes must be continuation bytes, or the arithmetic above means nothing and
      // the text is left alone.
      if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && marks) {
        code = cp;
        len = 3;
      }
    }
    if (code < 0) {
      out += text[i];
      continue;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "<U+%04lX>", code);
    out += buf;
    // The loop's own step covers the first byte.
    i += len - 1;
  }
  return out;
}

// Turns the singular word of a count query into the journal's name for that log; null for an
// unknown word, which query answers with its usage.
const char* log_of(const std::string& kind) {
  if (kind == "toast") return "toasts";
  if (kind == "event") return "events";
  if (kind == "sound") return "sounds";
  if (kind == "notification") return "notifications";
  if (kind == "ad") return "ads";
  if (kind == "link") return "links";
  return nullptr;
}

}  // namespace

// Nothing comes back when a quote is left open. A quote counts as one only at the start of a word,
// so a"b is a plain word, while text straight after a closing quote starts a new word. A pair of
// quotes gives an empty word, which is how an empty argument is written.
std::optional<std::vector<std::string>> split_words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // The character after a backslash is taken as it stands, so \n inside quotes is the letter
        // n, not a newline.
        if (c == '\\' && i < line.size()) {
          w += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          w += c;
        }
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
    }
    words.push_back(std::move(w));
  }
  return words;
}

ScriptSession::ScriptSession(Options options)
    : options_(std::move(options)), pending_(std::make_unique<Pending>()) {}

// The game goes first because it runs on the data folder, and the files go last, when nothing uses
// them. temp_folder_ is set only for a folder made here, so one the script named is kept. The
// error code keeps a failed removal from throwing out of the destructor.
ScriptSession::~ScriptSession() {
  app_.reset();
  folder_.reset();
  if (!temp_folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp_folder_, ec);
  }
}

// Starts the game on the first call and returns the same one afterwards. The seed, date and
// network set before that are applied here, so lines that set them must not call this themselves.
App& ScriptSession::app() {
  if (app_) return *app_;
  if (options_.in_memory) {
    AppConfig config;
    if (seed_) config.seed = *seed_;
    app_ = std::make_unique<App>(config);
    // The device's real network is not consulted here either: unless the script says otherwise, it
    // is on.
    app_->device().override_network(pending_->network ? pending_->network : true);
    if (pending_->today) app_->device().override_now(pending_->today);
    return *app_;
  }
  std::filesystem::path dir;
  if (options_.data_folder) {
    dir = *options_.data_folder;
  } else {
    // mkdtemp writes the chosen name over the X characters, so afterwards `pattern` holds the real
    // path.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pawnrise-script-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fail("cannot make a temporary data folder");
    temp_folder_ = dir = pattern;
  }
  DataFolder::Opened opened = DataFolder::open(dir);
  if (!opened.folder) fail(opened.error);
  // Held by the session, because the game works in this folder for as long as it lives.
  folder_ = std::move(opened.folder);
  AppConfig config;
  config.data_folder = folder_->path();
  if (seed_) config.seed = *seed_;
  app_ = std::make_unique<App>(config);
  if (pending_->network) app_->device().override_network(pending_->network);
  // A session is the same on every machine: no real network unless the script says so.
  else
    app_->device().override_network(true);
  if (pending_->today) app_->device().override_now(pending_->today);
  return *app_;
}

// Runs a single line for a caller that handles failures itself: the reason goes into `why` and
// nothing is written to the error stream. `why` is left as it was when the line succeeds.
ScriptSession::Result ScriptSession::run_line(const std::string& line, std::ostream& out,
                                              std::string& why) {
  if (is_comment(line)) return kOk;
  auto words = split_words(line);
  if (!words) {
    why = "a quote is left open";
    return kParseError;
  }
  // A first word that is quoted and begins with # is skipped as well. An empty first word is no
  // trouble, since position 0 of an empty string reads as the null character.
  if (words->empty() || (*words)[0][0] == '#') return kOk;
  std::optional<Failure> failure;
  try {
    failure = execute(*words, line, out);
  } catch (const std::exception& e) {
    // The fuzzer knows a failure of the game from one of the script by these opening words;
    // changing them here would make it overlook exceptions.
    failure = Failure{kExpectFailed, std::string("the game stopped: ") + e.what()};
  }
  if (!failure) return kOk;
  why = failure->message;
  return failure->result;
}

// Stops at the first failure, whose result it returns, and gives kOk if the input ends without
// one. Failures are reported on the error stream with the line's number.
ScriptSession::Result ScriptSession::run(std::istream& in, std::ostream& out,
                                         const std::string& name, bool interactive) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before anything is skipped, so blank lines and comments keep the number in step with
    // the script's own lines.
    ++number;
    // getline leaves the carriage return of a script with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Editors may begin a file with a byte-order mark; it is no part of the first command.
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    if (is_comment(line)) continue;
    auto words = split_words(line);
    std::optional<Failure> failure;
    if (!words) {
      failure = Failure{kParseError, "a quote is left open"};
    } else if (words->empty() || (*words)[0][0] == '#') {
      continue;
    } else {
      try {
        // Collected first, to tell whether the command said anything: an interactive session
        // answers "ok" for one that did not. If the command throws, what it had written is
        // dropped.
        std::ostringstream answer;
        failure = execute(*words, line, answer);
        if (interactive && answer.str().empty() && !failure) answer << "ok\n";
        out << answer.str();
      } catch (const std::exception& e) {
        failure = Failure{kExpectFailed, std::string("the game stopped: ") + e.what()};
      }
    }
    if (failure) {
      // Earlier answers go out before the message, so the two streams read in the right order on a
      // terminal.
      out.flush();
      std::cerr << name << ":" << number << ": " << visible(line) << "\n  "
                << visible(failure->message) << std::endl;
      // A program driving the session waits for one answer per command on standard output, so the
      // failure is told there too.
      if (interactive) std::cout << "error " << visible(failure->message) << std::endl;
      return failure->result;
    }
    // Without this, the other side could wait for an answer still sitting in a buffer.
    if (interactive) out.flush();
  }
  return kOk;
}

// Returns nothing on success. `pref`, `screen`, `type` and `notification` depend on their further
// words: the first three are also queries, so their branches take just the command form and let
// the other fall through to query at the end.
std::optional<ScriptSession::Failure> ScriptSession::execute(const std::vector<std::string>& w,
                                                             const std::string& line,
                                                             std::ostream& out) {
  const std::string& cmd = w[0];
  const std::size_t n = w.size();
  // The two kinds of failure end in different exit statuses: a line that cannot be read gives 2, a
  // reference that does not resolve gives 1.
  auto usage = [&](const std::string& form) { return Failure{kParseError, "usage: " + form}; };
  auto unresolved = [](const std::string& why) { return Failure{kExpectFailed, why}; };
  // Sets `o` only on success, and treats a reference that ends in a plain value as a failure. It
  // starts the game if none is running.
  auto object_of = [&](const std::string& ref, GameObject*& o) -> std::optional<Failure> {
    Resolved r = resolve(app(), ref);
    if (!r.error.empty()) return unresolved(r.error);
    if (!r.object) return unresolved("'" + ref + "' is a value, not an object");
    o = r.object;
    return std::nullopt;
  };

  if (cmd == "seed") {
    // A whole number from 0 up; anything else has no seed to give.
    std::uint64_t seed = 0;
    const std::string& text = n == 2 ? w[1] : std::string();
    // from_chars takes no blanks and no sign for an unsigned number, and reports one that is too
    // large. The test on r.ptr refuses text after the digits, as in 12x.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (n != 2 || text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
      return usage("seed N (a whole number from 0 to 18446744073709551615)");
    seed_ = seed;
    // A running game is reseeded at once; otherwise app() hands the seed over when it starts the
    // game.
    if (app_) app_->random().reseed(*seed_);
    return std::nullopt;
  }
  if (cmd == "fps") {
    auto f = n == 2 ? to_int(w[1]) : std::nullopt;
    // The lower limit also keeps the frame length 1.0 / fps_ from dividing by zero.
    if (!f || *f < 1 || *f > 1000) return usage("fps N (1 to 1000)");
    fps_ = *f;
    return std::nullopt;
  }
  if (cmd == "today") {
    if (n != 2 && n != 3) return usage("today YYYY-MM-DD [HH:MM]");
    auto t = parse_today(w[1], n == 3 ? w[2] : "");
    if (!t) return usage("today YYYY-MM-DD [HH:MM]");
    // Kept and, if the game runs, applied as well; `network` below works the same way.
    pending_->today = t;
    if (app_) app_->device().override_now(t);
    return std::nullopt;
  }
  if (cmd == "network") {
    if (n != 2 || (w[1] != "on" && w[1] != "off")) return usage("network on|off");
    pending_->network = w[1] == "on";
    if (app_) app_->device().override_network(pending_->network);
    return std::nullopt;
  }
  if (cmd == "data") {
    if (n != 2) return usage("data DIR");
    if (app_)
      return Failure{kParseError, "data must come before the first command that starts the game"};
    options_.data_folder = w[1];
    return std::nullopt;
  }
  // With "set" as its second word the line is always a write, so a key of that name cannot be
  // asked for with `pref`.
  if (cmd == "pref" && n >= 2 && w[1] == "set") {
    if (n != 5) return usage("pref set KEY int|float|text VALUE");
    PrefStore& prefs = app().prefs();
    if (w[3] == "int") {
      auto v = to_int(w[4]);
      if (!v) return usage("pref set KEY int WHOLE-NUMBER");
      prefs.set_int(w[2], *v);
    } else if (w[3] == "float") {
      auto v = parse_number(w[4]);
      if (!v) return usage("pref set KEY float NUMBER");
      // The number is read as a double and stored as a float, so it may be rounded.
      prefs.set_float(w[2], static_cast<float>(*v));
    } else if (w[3] == "text") {
      prefs.set_text(w[2], w[4]);
    } else {
      return usage("pref set KEY int|float|text VALUE");
    }
    return std::nullopt;
  }
  // Needs exactly one name. `screen` alone is the question, and with more words query answers with
  // the usage.
  if (cmd == "screen" && n == 2) {
    if (!ScreenRegistry::find(w[1]))
      return unresolved("no screen named '" + w[1] + "' in this build");
    app().load_screen_now(w[1]);
    return std::nullopt;
  }
  if (cmd == "wait") {
    auto s = n == 2 ? parse_number(w[1]) : std::nullopt;
    // An infinite or NaN time is refused, as no number of frames would make it up.
    if (!s || !std::isfinite(*s) || *s < 0) return usage("wait SECONDS (a number from 0 up)");
    app().run_for(*s, fps_);
    return std::nullopt;
  }
  // A tap, like a finger, lands in the input step of the next frame; the session runs that frame.
  if (cmd == "tap") {
    if (n != 2) return usage("tap REF");
    GameObject* o = nullptr;
    // Resolved before anything happens, so a wrong reference runs no frame.
    if (auto f = object_of(w[1], o)) return f;
    app().tap(*o);
    app().frame(1.0 / fps_);
    return std::nullopt;
  }
  if (cmd == "tapat") {
    auto x = n == 3 ? parse_number(w[1]) : std::nullopt;
    auto y = n == 3 ? parse_number(w[2]) : std::nullopt;
    if (!x || !y) return usage("tapat X Y");
    app().tap_at(static_cast<float>(*x), static_cast<float>(*y));
    app().frame(1.0 / fps_);
    return std::nullopt;
  }
  // A finger held down: the button under it is drawn pressed until `release` lifts it, which
  // taps where it went down, as `tapat` does, unless a control took the press.
  if (cmd == "press") {
    auto x = n == 3 ? parse_number(w[1]) : std::nullopt;
    auto y = n == 3 ? parse_number(w[2]) : std::nullopt;
    if (!x || !y) return usage("press X Y");
    // A new press replaces the old finger, so pressing twice without a release forgets the first
    // point.
    finger_ = {static_cast<float>(*x), static_cast<float>(*y), true, false};
    // Remembers whether a control took the press; release needs the answer to decide whether to
    // tap.
    finger_.took = pointer_.press(app(), finger_.x, finger_.y);
    return std::nullopt;
  }
  if (cmd == "release") {
    if (n != 1) return usage("release");
    // Without a finger down this does nothing, and no frame runs.
    if (!finger_.down) return std::nullopt;
    finger_.down = false;
    // pointer_.release must run in either case, so it stands first. The tap follows only if
    // neither it nor the earlier press was taken.
    if (!pointer_.release(app()) && !finger_.took) app().tap_at(finger_.x, finger_.y);
    app().frame(1.0 / fps_);
    return std::nullopt;
  }
  if (cmd == "back") {
    if (n != 1) return usage("back");
    app().press_back();
    app().frame(1.0 / fps_);
    return std::nullopt;
  }
  if (cmd == "call") {
    if (n != 2 && n != 3) return usage("call Controller.Operation [ARG]");
    // The last dot divides them, so the target may be a path with dots of its own: Panel/Row.Go is
    // Go on Panel/Row. A leading dot leaves no target and is refused.
    const auto dot = w[1].rfind('.');
    if (dot == std::string::npos || dot == 0) return usage("call Controller.Operation [ARG]");
    const std::string target = w[1].substr(0, dot), op_name = w[1].substr(dot + 1);
    Behaviour* b = nullptr;
    // A bare name is tried as a controller class first. If one is found it is final: a missing
    // operation is then reported, and no object of that name is looked at.
    if (target.find_first_of("./#[") == std::string::npos) b = find_controller(app(), target);
    if (!b) {
      GameObject* o = nullptr;
      if (auto f = object_of(target, o))
        return unresolved("no controller '" + target + "' on screen '" + app().current_screen() +
                          "'");
      // The loop does not stop at a match, so of several controllers on the object with this
      // operation the last is used.
      for (const auto& c : o->components())
        if (auto* cb = dynamic_cast<Behaviour*>(c.get()); cb && cb->class_info().op(op_name))
          b = cb;
      if (!b) return unresolved("'" + target + "' has no operation " + op_name);
    }
    const OpInfo* op = b->class_info().op(op_name);
    if (!op) return unresolved(b->class_info().name + " has no operation " + op_name);
    // An argument must be given exactly when the operation takes one. None with three words and
    // Int with two both make the sides differ.
    if ((op->arg == ArgKind::None) != (n == 2))
      return usage(op->arg == ArgKind::None ? w[1] + " takes no argument" : w[1] + " ARG");
    // Stays at its default for an operation without an argument.
    Value arg;
    if (n == 3) {
      if (op->arg == ArgKind::Int) {
        auto v = to_int(w[2]);
        if (!v) return usage(w[1] + " WHOLE-NUMBER");
        arg = *v;
      } else if (op->arg == ArgKind::Float) {
        auto v = parse_number(w[2]);
        if (!v) return usage(w[1] + " NUMBER");
        arg = static_cast<float>(*v);
      } else {
        arg = w[2];
      }
    }
    // Runs whether or not the object is shown, unlike `type` and `slide` below, and no frame
    // follows; a script that wants one must wait.
    op->call(*b, arg);
    return std::nullopt;
  }
  // `type KEY` asks a preference's type; `type REF TEXT` types into a field.
  if (cmd == "type" && n != 2) {
    if (n != 3) return usage("type REF TEXT");
    GameObject* o = nullptr;
    if (auto f = object_of(w[1], o)) return f;
    auto* field = o->get<InputField>();
    if (!field) return unresolved("'" + w[1] + "' is not an input field");
    // Text for a hidden or disabled field is dropped and the line still succeeds, as a player's
    // typing would reach nothing. The fuzzer counts on this when it picks fields without looking.
    if (o->active_in_hierarchy() && field->interactable) field->type(w[2]);
    return std::nullopt;
  }
  if (cmd == "slide") {
    auto v = n == 3 ? parse_number(w[2]) : std::nullopt;
    if (!v) return usage("slide REF VALUE");
    GameObject* o = nullptr;
    if (auto f = object_of(w[1], o)) return f;
    auto* slider = o->get<Slider>();
    if (!slider) return unresolved("'" + w[1] + "' is not a slider");
    // The same rule as for `type`: a slider that cannot be used is left alone without an error.
    if (o->active_in_hierarchy() && slider->interactable) slider->set_value(static_cast<float>(*v));
    return std::nullopt;
  }
  // `set Controller.field VALUE` writes a plain value of a controller, as a debugger would: a
  // session can lay out a position (a pin near the finish) without playing up to it.
  if (cmd == "set") {
    // A wrong number of words is given the same result as a missing dot, so one test below refuses
    // both.
    const auto dot = n == 3 ? w[1].rfind('.') : std::string::npos;
    if (dot == std::string::npos || dot == 0) return usage("set Controller.field VALUE");
    const std::string target = w[1].substr(0, dot), field_name = w[1].substr(dot + 1);
    Behaviour* b = nullptr;
    // The target is found as for `call`: a bare name as a class first, then as a reference, where
    // the last controller with the field wins.
    if (target.find_first_of("./#[") == std::string::npos) b = find_controller(app(), target);
    if (!b) {
      GameObject* o = nullptr;
      if (auto f = object_of(target, o)) return f;
      for (const auto& c : o->components())
        if (auto* cb = dynamic_cast<Behaviour*>(c.get()); cb && cb->class_info().field(field_name))
          b = cb;
      if (!b) return unresolved("'" + target + "' has no field " + field_name);
    }
    const FieldInfo* field = b->class_info().field(field_name);
    if (!field) return unresolved(b->class_info().name + " has no field " + field_name);
    // A field without a setter is read-only to scripts.
    if (!field->set) return unresolved(w[1] + " is not a plain value");
    // Handed over as text, whatever the field's type; making sense of it is up to the field's
    // setter.
    field->set(*b, Value(w[2]));
    return std::nullopt;
  }
  // `notification tap [I]`: the player taps displayed notification I (the newest without I) in
  // the phone's tray, which opens the app from it.
  if (cmd == "notification") {
    if ((n != 2 && n != 3) || w[1] != "tap") return usage("notification tap [INDEX]");
    const std::size_t shown = app().device().displayed().size();
    // Must come before the subtraction below, which would wrap round to a huge index for an empty
    // tray.
    if (shown == 0) return unresolved("no notification is displayed");
    std::size_t index = shown - 1;
    if (n == 3) {
      auto i = to_int(w[2]);
      if (!i || *i < 0) return usage("notification tap [INDEX]");
      index = static_cast<std::size_t>(*i);
    }
    // An index past the end is not tested here; open_notification reports it.
    if (!app().device().open_notification(index))
      return unresolved("no displayed notification " + std::to_string(index) + " (" +
                        std::to_string(shown) + " displayed)");
    app().frame(1.0 / fps_);
    return std::nullopt;
  }
  if (cmd == "social") {
    if (n != 3) return usage(kSocialUsage);
    SocialAccount& social = app().device().social();
    const std::string& what = w[1];
    const std::string& v = w[2];
    // Word and value are tested together, so a known word with a wrong value falls through to the
    // usage at the end.
    if (what == "ready" && (v == "on" || v == "off")) {
      social.behaviour().reports_ready = v == "on";
    } else if (what == "account" && (v == "in" || v == "out")) {
      social.set_logged_in(v == "in");
    } else if (what == "login" && (v == "success" || v == "cancel" || v == "error")) {
      social.behaviour().login = v == "success"  ? SocialBehaviour::Login::Success
                                 : v == "cancel" ? SocialBehaviour::Login::Cancel
                                                 : SocialBehaviour::Login::Error;
    } else if (what == "requests" && (v == "ok" || v == "fail")) {
      social.behaviour().requests_fail = v == "fail";
    } else if (what == "name") {
      SocialIdentity& me = social.identity();
      me.full_name = v;
      const std::size_t space = v.find(' ');
      // Splits at the first space: "A B C" gives A and "B C". Without a space substr runs to the
      // end, so the whole text is the first name and the last name is empty.
      me.first_name = v.substr(0, space);
      me.last_name = space == std::string::npos ? "" : v.substr(space + 1);
    } else if (what == "picture") {
      if (v == "none") {
        social.identity().picture.reset();
      } else {
        // Read into a local first, so a file that cannot be read leaves the old picture in place.
        std::optional<Picture> picture = read_png(v);
        if (!picture) return unresolved("'" + v + "' is not a PNG picture that can be read");
        social.identity().picture = std::move(picture);
      }
    } else if (what == "friends") {
      social.identity().friends_json = v;
    } else {
      return usage(kSocialUsage);
    }
    return std::nullopt;
  }
  if (cmd == "review") {
    if (n != 2 || (w[1] != "ok" && w[1] != "fail")) return usage("review ok|fail");
    app().device().store_review().set_requests_fail(w[1] == "fail");
    return std::nullopt;
  }
  if (cmd == "push") {
    // Looked at first because it is the one form with three words. The JSON form must be a single
    // word, so data with blanks has to be quoted.
    if (n == 3 && w[1] == "prerequisites") {
      app().device().push().set_prerequisite_status(w[2]);
      return std::nullopt;
    }
    if (n != 2) return usage("push JSON-OBJECT | push prerequisites STATUS");
    std::optional<PushMessage> message = parse_push_message(w[1]);
    if (!message) return usage("push JSON-OBJECT (the message's data, quoted)");
    app().device().push().deliver(std::move(*message));
    return std::nullopt;
  }
  static const std::vector<std::string> kLogs = {"toasts",        "events", "sounds",
                                                 "notifications", "ads",    "links"};
  // Each log is given out once: the next call starts where this one stopped. The closing "end"
  // tells a reader that no more lines follow, and comes for an empty log too.
  for (const auto& log : kLogs)
    if (cmd == log) {
      if (n != 1) return usage(log);
      for (const auto& l : app().journal().take(log)) out << l << "\n";
      out << "end\n";
      return std::nullopt;
    }
  if (cmd == "expect") {
    std::size_t op = 0;
    // The search starts behind the first word of the query and stops at the first operator, so a
    // VALUE may itself look like one. 0 stands for none found, as position 0 holds `expect`.
    for (std::size_t i = 2; i < n; ++i)
      if (is_op(w[i])) {
        op = i;
        break;
      }
    if (op == 0 || op + 1 >= n) return usage("expect QUERY OP VALUE");
    std::vector<std::string> q(w.begin() + 1, w.begin() + static_cast<long>(op));
    std::string seen;
    // The query runs before the words behind VALUE are counted, so a reference that fails is
    // reported ahead of surplus words.
    if (auto f = query(q, seen)) return f;
    if (n > op + 2) return usage("expect QUERY OP VALUE (quote a VALUE with spaces)");
    const std::string& expected = w[op + 1];
    if (!compare(seen, w[op], expected))
      return Failure{kExpectFailed, "expected " + join(q, 0, q.size()) + " " + w[op] + " " +
                                        quote_if_needed(expected) + ", saw " +
                                        quote_if_needed(seen)};
    return std::nullopt;
  }
  std::string answer;
  // A word no command has claimed is tried as a query, and an unknown one is refused there.
  if (auto f = query(w, answer)) return f;
  (void)line;
  out << join(w, 0, n) << " = " << answer << "\n";
  return std::nullopt;
}

// Works out one answer as text, for execute to print or for expect to compare; `w` starts with the
// query's own word. `answer` counts only when nothing is returned.
std::optional<ScriptSession::Failure> ScriptSession::query(const std::vector<std::string>& w,
                                                           std::string& answer) {
  const std::string& q = w.empty() ? std::string() : w[0];
  const std::size_t n = w.size();
  auto usage = [&](const std::string& form) { return Failure{kParseError, "usage: " + form}; };
  auto unknown = [&] {
    return Failure{kParseError, "unknown command '" + q + "' (see pawnrise --help)"};
  };
  // A `screen` line with two or more names ends up here, since the command form takes exactly one.
  if (q == "displayed" && n != 1) return usage("displayed");
  if (q == "screen" && n != 1) return usage("screen NAME (to load one) | screen (to ask)");
  if (q == "displayed" && n == 1) {
    answer = std::to_string(app().device().displayed().size());
    return std::nullopt;
  }
  if (q == "screen" && n == 1) {
    answer = app().current_screen();
    return std::nullopt;
  }
  if (q == "pref" || q == "type") {
    if (n != 2) return usage(q + " KEY");
    PrefStore& prefs = app().prefs();
    // The stored type chooses the getter, and a missing key answers "absent". Only `type` can tell
    // that from a text that happens to be "absent".
    const PrefType t = prefs.type(w[1]);
    if (q == "type") {
      answer = t == PrefType::Int     ? "int"
               : t == PrefType::Float ? "float"
               : t == PrefType::Text  ? "text"
                                      : "absent";
    } else {
      answer = t == PrefType::Int     ? std::to_string(prefs.get_int(w[1]))
               : t == PrefType::Float ? format_float(prefs.get_float(w[1]))
               : t == PrefType::Text  ? prefs.get_text(w[1])
                                      : "absent";
    }
    return std::nullopt;
  }
  if (q == "count") {
    if (n != 3 || !log_of(w[1])) return usage("count toast|event|sound|notification|ad|link NAME");
    answer = std::to_string(app().journal().count(log_of(w[1]), w[2]));
    return std::nullopt;
  }
  static const std::vector<std::string> kRefQueries = {
      "value", "shown", "interactable", "text", "picture", "scale", "pos", "fill", "children"};
  // Tested before the reference is resolved, so an unknown command does not start the game.
  if (std::find(kRefQueries.begin(), kRefQueries.end(), q) == kRefQueries.end()) return unknown();
  if (n != 2) return usage(q + (q == "value" ? " PATH" : " REF"));
  Resolved r = resolve(app(), w[1]);
  if (!r.error.empty()) return Failure{kExpectFailed, r.error};
  if (q == "value") {
    // A path that ends on an object answers with the object's name; resolve gives one whenever it
    // reports neither a value nor an error.
    answer = r.value ? format_value(*r.value) : r.object->name();
    return std::nullopt;
  }
  if (!r.object) return Failure{kExpectFailed, "'" + w[1] + "' is a value, not an object"};
  GameObject& o = *r.object;
  if (q == "shown") {
    answer = o.active_in_hierarchy() ? "1" : "0";
  } else if (q == "interactable") {
    // The first kind found answers, so on an object that has several a button goes before a slider
    // and a slider before an input field.
    if (auto* b = o.get<Button>())
      answer = b->interactable ? "1" : "0";
    else if (auto* s = o.get<Slider>())
      answer = s->interactable ? "1" : "0";
    else if (auto* f = o.get<InputField>())
      answer = f->interactable ? "1" : "0";
    else
      return Failure{kExpectFailed, "'" + w[1] + "' has no button, slider or input field"};
  } else if (q == "text") {
    // A text of the object's own goes before what was typed into its input field.
    if (auto* t = o.get<Text>())
      answer = t->text;
    else if (auto* f = o.get<InputField>())
      answer = f->text;
    else
      return Failure{kExpectFailed, "'" + w[1] + "' has no text"};
  } else if (q == "picture") {
    auto* img = o.get<Image>();
    if (!img) return Failure{kExpectFailed, "'" + w[1] + "' has no image"};
    answer = img->picture();
  } else if (q == "fill") {
    auto* img = o.get<Image>();
    if (!img) return Failure{kExpectFailed, "'" + w[1] + "' has no image"};
    answer = format_float(img->fill_amount);
  } else if (q == "scale") {
    // Gives sx alone, not the scale in other directions.
    answer = format_float(o.transform().sx);
  } else if (q == "pos") {
    // Two numbers in one answer, so an expect must quote them as one VALUE, such as "0 10".
    answer = format_float(o.transform().x) + " " + format_float(o.transform().y);
  } else if (q == "children") {
    answer = std::to_string(o.child_count());
  }
  return std::nullopt;
}

// Nothing ties this text to the code: a command or query changed in execute or query must be
// changed here by hand. The result points to a string literal and must not be freed.
const char* script_help() {
  return R"(Scripted sessions run the game headless in virtual time, one command a line:
  # comment                          blank lines and comments are skipped
  seed N                             seed the random source
  fps N                              virtual frames per second (default 60)
  today YYYY-MM-DD [HH:MM]           the device's local date and time
  network on|off                     the device's network reachability (default on)
  data DIR                           use DIR as the data folder (before the game starts)
  pref set KEY int|float|text VALUE  write a preference
  screen NAME                        load a screen by name
  wait SECONDS                       run frames for that much time
  tap REF                            tap that object (runs one frame)
  tapat X Y                          tap the canvas point (1080 x 1920, origin at the centre, y up)
  press X Y                          a finger goes down there: a button is held, a field focused
  release                            the finger comes up: a tap lands where it went down, unless
                                     a field or slider took it (runs one frame)
  call Controller.Operation [ARG]    run a public operation as a bound button would
  type REF TEXT                      type into an input field
  slide REF VALUE                    move a slider
  back                               the Back key (runs one frame)
  set Controller.field VALUE         write a controller's plain value
  notification tap [INDEX]           tap a displayed notification (the newest; runs one frame)
  social ready on|off                the social account's service reports ready (default on)
  social account in|out              whether the service is logged in now
  social login success|cancel|error  how the next logins end (default success)
  social requests ok|fail            whether its requests fail
  social name TEXT                   the account's full name (first word: first name)
  social picture FILE|none           the account's picture (a PNG file) or none
  social friends JSON                the raw reply to the friends request
  review ok|fail                     whether the store refuses review requests
  push JSON                          a push message arrives with that data object
  push prerequisites STATUS          what the messaging service's check answers
Queries print "QUERY = VALUE":
  pref KEY | type KEY | value PATH | screen | shown REF | interactable REF | text REF
  displayed                          notifications now in the phone's tray
  picture REF | scale REF | pos REF | fill REF | children REF
  count toast|event|sound|notification|ad|link NAME
Logs print what happened since their last call, then "end":
  toasts | events | sounds | notifications | ads | links
  expect QUERY OP VALUE              OP is == != < <= > >=; fails the session when false
REF: Controller.field..., an object name, a path of names (Panel/Button), each with #i for
child i and field[i] for an element of a list. Exit: 0 all held, 1 a failed expect or a
reference that does not resolve, 2 a line that cannot be read. With "-" the session reads
standard input and answers every command at once ("ok" for commands without output).
)";
}

}  // namespace pawnrise
