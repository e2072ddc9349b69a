/*
 * Runs the game from text lines: a line is split into words, looked up in one table of commands
 * and queries, and carried out on an App that is started when a handler first asks for it. `run`
 * reads a whole stream and gathers repeat blocks for `run_block`, `run_line` takes a single line,
 * and both go through `execute`, which picks a command row or else falls back to `query`.
 * `run_row` checks the word count and hands the row's handler a Call with the session, the words
 * and the reply. A handler reports trouble as a Failure whose result separates an unreadable line
 * from an unmet one, and the first failure ends a run.
 */
#include "script/session.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <utility>

#include "game/keys.h"
#include "net/friends_room.h"
#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/error.h"
#include "platform/png_io.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "rules/match_resume.h"
#include "screens/keys.h"
#include "script/resolve.h"
#include "script/room_commands.h"

namespace pawnrise {

// Settings a script gives before the game exists. `start_app` hands them to the device of the new
// App; the `today` and `network` commands write here first and then to a running App as well, so
// both orders of lines work. The session holds this by unique_ptr, so the session's destructor has
// to be defined where this type is complete, as it is below.
struct ScriptSession::Pending {
  // Empty means that no `network` line was given, which `start_app` treats as reachable.
  std::optional<bool> network;
  std::optional<LocalTime> today;
};

namespace {

// `expect` finds the end of its query by looking for one of these words. A new operator needs its
// own branch in `compare` too, since there anything not matched earlier is taken as >=.
const std::vector<std::string> kOps = {"==", "!=", "<", "<=", ">", ">="};

bool is_op(const std::string& w) {
  for (const auto& o : kOps)
    if (w == o) return true;
  return false;
}

// The reverse of `split_words` for one word, used when a line is echoed. An empty word must be
// quoted or it would vanish from the line. A word with only a backslash stays bare, because
// `split_words` gives backslashes a meaning inside quotes only. Example: the word say "hi" comes
// out as "say \"hi\"".
std::string quote_if_needed(const std::string& w) {
  if (!w.empty() && w.find_first_of(" \t\"") == std::string::npos) return w;
  std::string q = "\"";
  for (char c : w) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

// Takes the words from `from` up to but not including `to`; a `to` past the end is cut to the
// size, so the range may be empty but is not read out of bounds.
std::string join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to && i < words.size(); ++i) {
    if (!out.empty()) out += ' ';
    out += quote_if_needed(words[i]);
  }
  return out;
}

// Compares by value when both sides parse as numbers, otherwise byte by byte as text. So 10 > 9
// holds, although as text "10" sorts before "9". One side that is no number is enough to make the
// whole comparison textual.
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
  return c >= 0;
}

// A comment is skipped whatever it holds, an unmatched quote included.
bool is_comment(const std::string& line) {
  const auto first = line.find_first_not_of(" \t");
  return first != std::string::npos && line[first] == '#';
}

// A number counts as whole when a round trip through an integer leaves it unchanged: 3.0 becomes 3
// and matches, 2.5 becomes 2 and does not. Callers turn the empty result into their usage message,
// so a fraction is refused and not rounded.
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
  // The trailing %c is there to catch leftovers: a clean date fills three values, while
  // "2024-05-06x" fills four and is refused. The time below uses the same trick with two values.
  if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &extra) != 3) return std::nullopt;
  if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  if (!time.empty() &&
      (std::sscanf(time.c_str(), "%2d:%2d%c", &hh, &mm, &extra) != 2 || hh > 23 || mm > 59))
    return std::nullopt;
  // An empty time leaves hour and minute at 0, so a date alone means midnight.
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
    long code = -1;
    std::size_t len = 1;
    if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
      code = c;
    } else if ((c == 0xE2 || c == 0xEF) && i + 2 < text.size()) {
      // E2 and EF are the UTF-8 lead bytes of the marks looked for. The three bytes are put
      // together as 4 + 6 + 6 bits: EF BB BF gives F000 | EC0 | 3F = FEFF, the byte-order mark. If
      // fewer than two bytes follow, this branch is not entered and the byte is copied as it is.
      const auto b1 = static_cast<unsigned char>(text[i + 1]);
      const auto b2 = static_cast<unsigned char>(text[i + 2]);
      const long cp = (c & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F);
      const bool marks = cp == 0xFEFF || (cp >= 0x200B && cp <= 0x200F) || cp == 0x2060;
      // The code point alone is not enough: the two following bytes must also be continuation
      // bytes (10xxxxxx), or three unrelated bytes could add up to one of the marks.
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
    // The loop adds one itself, so a mark of three bytes moves on by two here and a control
    // character by none.
    i += len - 1;
  }
  return out;
}

// Turns the singular word of `count` into the journal's name for that log. These are the same
// names the log rows carry, since `print_log` passes its row's name to the journal. Null means an
// unknown kind, which `count` answers with its usage.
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

// A quote opens a quoted word only at the start of a word, so a"b is one plain word with a quote
// in it. Inside quotes a backslash takes the next character literally, whatever it is. Text right
// after a closing quote begins a new word: "a"b gives a and b. The result is empty only when a
// quote is never closed; a blank line gives an empty list.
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

// The room setting below is a static member, so it holds for the whole process and not just for
// this session, and the destructor does not put it back.
ScriptSession::ScriptSession(Options options)
    : options_(std::move(options)), pending_(std::make_unique<Pending>()) {
  // A scripted game is a test or a tool: its rooms stay on this machine.
  net::FriendsRoom::this_machine_only = true;
}

// The order matters: the App was given the folder's path, so it goes first, then the folder
// object, and only then the files. `temp_folder_` is set only for a folder made by `start_app`, so
// a folder named by the script or the options is left in place. The error code form of remove_all
// keeps a failed deletion from throwing out of the destructor.
ScriptSession::~ScriptSession() {
  app_.reset();
  folder_.reset();
  if (!temp_folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp_folder_, ec);
  }
}

// The one way for handlers to get the App when it may not exist yet: the first call starts the
// game, later calls return the same App. Calling it therefore closes the time in which `data` is
// accepted. Code that must not start the game tests `app_` instead, as `seed`, `today` and
// `network` do.
App& ScriptSession::app() {
  if (app_) return *app_;
  App& a = start_app();
  // Presets are written once, right after the start and before the command that caused it goes on,
  // so a `pref set` line in the script overrides them.
  for (const auto& [key, value] : options_.preset_ints) a.prefs().set_int(key, value);
  return a;
}

App& ScriptSession::start_app() {
  // An in-memory session opens no data folder at all: `options_.data_folder` is not looked at and
  // `temp_folder_` stays empty, so the destructor has nothing to delete.
  if (options_.in_memory) {
    AppConfig config;
    if (seed_) config.seed = *seed_;
    app_ = std::make_unique<App>(config);
    app_->device().override_network(pending_->network ? pending_->network : true);
    if (pending_->today) app_->device().override_now(pending_->today);
    return *app_;
  }
  std::filesystem::path dir;
  if (options_.data_folder) {
    dir = *options_.data_folder;
  } else {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pawnrise-script-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer it is given, which is why it gets the string's own
    // writable data. After the call `pattern` holds the real path.
    if (!mkdtemp(pattern.data())) fail("cannot make a temporary data folder");
    // Remembered before the folder is opened, so the destructor removes it even when the opening
    // below does not work out.
    temp_folder_ = dir = pattern;
  }
  DataFolder::Opened opened = DataFolder::open(dir);
  if (!opened.folder) fail(opened.error);
  folder_ = std::move(opened.folder);
  AppConfig config;
  config.data_folder = folder_->path();
  if (seed_) config.seed = *seed_;
  app_ = std::make_unique<App>(config);
  if (pending_->network) app_->device().override_network(pending_->network);
  // A session is the same on every machine: no real network unless the script says so.
  else
    app_->device().override_network(true);
  // The overrides are set before the App is returned, so the command that started the game already
  // sees the scripted date and network.
  if (pending_->today) app_->device().override_now(pending_->today);
  return *app_;
}

// For a caller that feeds lines one at a time. Nothing is remembered between lines except the
// session's own state, so a `repeat` line is not collected here and reaches its table row, which
// refuses it. `why` is written only when the result is not kOk. An exception from the game is
// reported as a failed expectation and does not leave this method.
ScriptSession::Result ScriptSession::run_line(const std::string& line, std::ostream& out,
                                              std::string& why) {
  if (is_comment(line)) return kOk;
  auto words = split_words(line);
  if (!words) {
    why = "a quote is left open";
    return kParseError;
  }
  // The first word may be an empty quoted one; reading [0] of an empty std::string is defined and
  // gives the terminating null, so no length check is needed. The test for # also catches a first
  // word that was quoted, which `is_comment` does not see.
  if (words->empty() || (*words)[0][0] == '#') return kOk;
  std::optional<Failure> failure;
  try {
    failure = execute(*words, out);
  } catch (const std::exception& e) {
    failure = Failure{kExpectFailed, std::string("the game stopped: ") + e.what()};
  }
  if (!failure) return kOk;
  why = failure->message;
  return failure->result;
}

// Runs lines until the stream ends or the first failure, whose result it returns. `interactive`
// changes three things: a command without output is answered with "ok", a failure is also written
// to standard output as an "error" line, and `repeat` is not read as a block. It does not keep the
// session going after a failure.
ScriptSession::Result ScriptSession::run(std::istream& in, std::ostream& out,
                                         const std::string& name, bool interactive) {
  std::string line;
  int number = 0;
  auto stop = [&](const SourceLine& at, const Failure& failure) {
    // The regular output is flushed before anything goes to standard error, so when both end up in
    // the same place the message follows the output of the lines before it.
    out.flush();
    std::cerr << name << ":" << at.number << ": " << visible(at.text) << "\n  "
              << visible(failure.message) << std::endl;
    if (interactive) std::cout << "error " << visible(failure.message) << std::endl;
    return failure.result;
  };
  while (std::getline(in, line)) {
    // Lines inside a block are counted with the same number further down, so a message about a
    // line after a block still gives its place in the whole input.
    ++number;
    // getline removes the newline only, so a line with a Windows ending would otherwise keep a
    // carriage return at its end, which an open quoted word or a reported line would show.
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
    } else if (!interactive && (*words)[0] == "repeat") {
      // A block: its lines up to the matching `done` are read first, then run as it says.
      std::vector<SourceLine> block{{number, line}};
      int depth = 1;
      std::string inner;
      while (depth > 0 && std::getline(in, inner)) {
        ++number;
        if (!inner.empty() && inner.back() == '\r') inner.pop_back();
        const auto w = split_words(inner);
        // Nested blocks are only counted here, not run: `repeat`, `repeat`, `done`, `done` takes
        // the depth 1, 2, 1, 0 and stops at the second `done`. A line whose quote is left open
        // counts as neither word; it is reported if the block reaches it.
        if (w && !w->empty() && (*w)[0] == "repeat") ++depth;
        if (w && !w->empty() && (*w)[0] == "done") --depth;
        block.push_back({number, inner});
      }
      // The input ended inside the block. The message points at the opening line, as there is no
      // better place for a `done` that never came, and none of the block's lines has run.
      if (depth > 0) return stop(block.front(), {kParseError, "repeat without its done"});
      std::optional<std::pair<SourceLine, Failure>> failed;
      try {
        failed = run_block(block, 0, block.size(), out);
      } catch (const std::exception& e) {
        // An exception does not say which line of the block raised it, so it is reported at the
        // `repeat` line.
        failed = {block.front(), {kExpectFailed, std::string("the game stopped: ") + e.what()}};
      }
      if (failed) return stop(failed->first, failed->second);
      continue;
    } else {
      try {
        // The answer is collected first so that an interactive session can tell an empty one and
        // write "ok" in its place. When the command throws, what it had collected is dropped with
        // the buffer.
        std::ostringstream answer;
        failure = execute(*words, answer);
        if (interactive && answer.str().empty() && !failure) answer << "ok\n";
        out << answer.str();
      } catch (const std::exception& e) {
        failure = Failure{kExpectFailed, std::string("the game stopped: ") + e.what()};
      }
    }
    if (failure) return stop({number, line}, *failure);
    // A program on the other end waits for each answer before it sends the next line, so the
    // answer must not stay in a buffer.
    if (interactive) out.flush();
  }
  return kOk;
}

// `repeat N [until QUERY OP VALUE]` at lines[from], its body up to the `done` at lines[to - 1]:
// the body runs N times, or, with `until`, until the condition holds before a round, which it
// must within N rounds. Blocks nest.
std::optional<std::pair<ScriptSession::SourceLine, ScriptSession::Failure>>
ScriptSession::run_block(const std::vector<SourceLine>& lines, std::size_t from, std::size_t to,
                         std::ostream& out) {
  const SourceLine& head = lines[from];
  // The optional can be read without a check, because this same line was already split once to
  // recognise it as a `repeat`.
  const Words w = *split_words(head.text);
  const std::optional<int> rounds = w.size() >= 2 ? to_int(w[1]) : std::nullopt;
  const bool until = w.size() > 2 && w[2] == "until";
  // Anything after N must be a full condition. The shortest is six words, as in `repeat 5 until
  // turn == 2`; `repeat 5 until turn` has four and is refused, as is any third word other than
  // `until`.
  if (!rounds || *rounds < 1 || (w.size() > 2 && (!until || w.size() < 6)))
    return std::pair{head, Failure{kParseError, "usage: repeat N [until QUERY OP VALUE]"}};
  // The condition is run as an ordinary `expect` line, so it follows the same rules for queries,
  // operators and quoting, and a missing answer is simply a Failure.
  Words condition{"expect"};
  if (until) condition.insert(condition.end(), w.begin() + 3, w.end());
  std::string last;
  for (int round = 0; round < *rounds; ++round) {
    if (until) {
      std::ostringstream ignored;
      const std::optional<Failure> unmet = execute(condition, ignored);
      // The condition already holds, so the block ends well. As this is asked before the body, a
      // condition that is true from the start means that the body never runs.
      if (!unmet) return std::nullopt;
      // A condition that cannot be read will not get better with more rounds, so it ends the block
      // at once. Other failures, a reference that does not resolve yet included, count as "not
      // reached so far" and the body runs again.
      if (unmet->result == kParseError) return std::pair{head, *unmet};
      last = unmet->message;
    }
    for (std::size_t i = from + 1; i + 1 < to; ++i) {
      const auto words = split_words(lines[i].text);
      if (!words) return std::pair{lines[i], Failure{kParseError, "a quote is left open"}};
      if (words->empty() || (*words)[0][0] == '#') continue;
      if ((*words)[0] == "repeat") {
        // The nested block ends at its own matching `done`.
        std::size_t end = i + 1;
        for (int depth = 1; end < to && depth > 0; ++end) {
          const auto inner = split_words(lines[end].text);
          if (inner && !inner->empty() && (*inner)[0] == "repeat") ++depth;
          if (inner && !inner->empty() && (*inner)[0] == "done") --depth;
        }
        if (auto f = run_block(lines, i, end, out)) return f;
        // Set to the nested `done`, so that the loop's own step goes on with the line after it.
        // Without this the nested lines would run once more as part of the outer body.
        i = end - 1;
        continue;
      }
      if (auto f = execute(*words, out)) return std::pair{lines[i], *f};
    }
  }
  if (!until) return std::nullopt;
  // The last round may have been the one that met the condition, so it is asked once more after
  // the loop. With N rounds it is thus checked up to N + 1 times.
  std::ostringstream ignored;
  if (!execute(condition, ignored)) return std::nullopt;
  return std::pair{head, Failure{kExpectFailed,
                                 "not reached in " + std::to_string(*rounds) + " rounds: " + last}};
}

// One command or query of a session. `pawnrise --help` is printed from these rows in their
// order, and a line with the wrong count of words is answered with the row's usage.
struct ScriptSession::Row {
  struct Help {
    std::string form;       // as written in a script; "" goes on with the line above
    // Not printed for the first form of a row with `same_line`, as `script_help` writes only the
    // form there.
    const char* what = "";  // what it does, in the help's second column
  };
  // A `most` large enough to switch off the upper limit, for rows that look at their words
  // themselves.
  static constexpr int kAny = 1 << 30;

  // The table fills rows by designated initialisers, which C++ accepts only in the order of
  // declaration. Moving a field here means reordering it in the table's rows too.
  const char* name;
  // The same name may appear once as a command and once as a query. `execute` tries command rows
  // first and hands what they do not take to `query`, which looks at query rows only.
  bool query = false;  // answers "NAME ... = VALUE", and `expect` may ask it
  // Must not be empty in a row without `usage`, since the first form is then the answer to a wrong
  // count of words.
  std::vector<Help> help;
  const char* heading = nullptr;  // a line of --help above the row
  bool same_line = false;         // --help lists it after the row above, on that line
  // `run_row` checks these before the handler runs, so a handler may read w[1] up to w[least]
  // without a test of its own. `takes` is called before that check and has to look at the size
  // itself.
  int least = 0, most = 0;        // how many words follow the name
  const char* usage = nullptr;    // the answer to a wrong count of words; else the first form
  // A command sharing its name with a query takes only the lines it accepts; the query the rest.
  bool (*takes)(const Words&) = nullptr;
  // A row sets either this or `about`; `run_row` uses `about` when it is there and otherwise calls
  // this without testing it.
  std::optional<Failure> (*run)(Call&) = nullptr;
  // Instead of `run`, a query about the object its one word names.
  std::optional<Failure> (*about)(Call&, GameObject&) = nullptr;

  std::string usage_form() const { return usage ? usage : help.front().form; }
};

// What a row's handler works with: the session, its words, and the reply it builds (what a
// command prints, or a query's answer).
struct ScriptSession::Call {
  ScriptSession& session;
  const Row& row;
  // The whole line with the row's name at w[0], so the first argument is w[1].
  const Words& w;
  std::string& reply;

  // Counts the name as well, unlike `least` and `most`: a command with one optional word has it
  // when n() is 3 and `least` is 1.
  std::size_t n() const { return w.size(); }
  App& app() const { return session.app(); }
  // The length in seconds of one virtual frame, 1/60 at the default rate. Commands that "run one
  // frame" pass this, so a changed `fps` applies from the next one on.
  double frame() const { return 1.0 / session.fps_; }

  Failure usage() const { return usage(row.usage_form()); }
  // Usage is a parse error and `unresolved` below is a failed expectation. The choice is more than
  // wording: it sets the session's result, and `repeat ... until` gives up on the first kind but
  // keeps trying on the second.
  static Failure usage(const std::string& form) { return {kParseError, "usage: " + form}; }
  static Failure unresolved(const std::string& why) { return {kExpectFailed, why}; }

  // The canvas point its two words give, if both are numbers.
  std::optional<std::pair<float, float>> point() const {
    // Reads two words without looking at the count, so it is only for rows that ask for at least
    // two.
    auto x = parse_number(w[1]), y = parse_number(w[2]);
    if (!x || !y) return std::nullopt;
    return std::pair{static_cast<float>(*x), static_cast<float>(*y)};
  }

  // The object `ref` names, or why there is none.
  std::optional<Failure> object(const std::string& ref, GameObject*& o) const {
    Resolved r = resolve(app(), ref);
    if (!r.error.empty()) return unresolved(r.error);
    // A reference can also lead to a plain value inside a controller. That resolves without an
    // error but has no object, so it needs a message of its own.
    if (!r.object) return unresolved("'" + ref + "' is a value, not an object");
    o = r.object;
    return std::nullopt;
  }

  // The controller that `target` names: a class on the screen, else the last behaviour of the
  // object at that reference with the operation (or field) `member`; none when none has it.
  std::optional<Failure> controller(const std::string& target, const std::string& member, bool op,
                                    Behaviour*& b) const {
    // Success here does not promise a controller: when the object exists but none of its
    // behaviours has the member, `b` stays null and the caller has to test it. A controller found
    // by class name is returned without asking whether it has the member, so callers look that up
    // again.
    b = nullptr;
    // Only a plain name is tried as a class; one with a dot, slash, # or bracket can only be a
    // reference. A plain name that is no controller's class goes on to be resolved as an object.
    if (target.find_first_of("./#[") == std::string::npos) b = find_controller(app(), target);
    if (b) return std::nullopt;
    GameObject* o = nullptr;
    if (auto f = object(target, o)) return f;
    // The loop does not stop at the first match, so when several behaviours have the member, the
    // one latest in the component list wins.
    for (const auto& c : o->components())
      if (auto* cb = dynamic_cast<Behaviour*>(c.get()))
        if (op ? cb->class_info().op(member) != nullptr : cb->class_info().field(member) != nullptr)
          b = cb;
    return std::nullopt;
  }

  // A query about the object its one word names.
  std::optional<Failure> about_object(std::optional<Failure> (*ask)(Call&, GameObject&)) {
    GameObject* o = nullptr;
    if (auto f = object(w[1], o)) return f;
    return ask(*this, *o);
  }

  // What is wrong with the object the first word names.
  Failure not_a(const char* what) const { return unresolved("'" + w[1] + "' " + what); }
};

// The table is built on the first call and stays for the life of the process, so references to its
// rows remain valid. The handlers are lambdas without captures, as they must turn into plain
// function pointers; what they need comes through Call. The order of the rows is the order of the
// help text.
const std::vector<ScriptSession::Row>& ScriptSession::rows() {
  using Outcome = std::optional<Failure>;
  // A log prints what happened since it was last asked, a line each, then "end".
  constexpr auto print_log = [](Call& c) -> Outcome {
    // The row's name is passed on as the journal's name of the log, so renaming a log row would
    // ask for another log. The closing "end" lets a reader know that the list is complete, even
    // when it is empty.
    for (const auto& l : c.app().journal().take(c.row.name)) c.reply += l + "\n";
    c.reply += "end\n";
    return std::nullopt;
  };
  // A query about the object its one word (REF) names; `--help` lists it after the row above, on
  // that line, unless it starts a line of its own.
  const auto about = [](const char* name, bool on_line_above, Outcome (*ask)(Call&, GameObject&)) {
    return Row{.name = name,
               .query = true,
               .help = {{std::string(name) + " REF"}},
               .same_line = on_line_above,
               .least = 1,
               .most = 1,
               .about = ask};
  };
  static const std::vector<Row> table = {
      {.name = "seed",
       .help = {{"seed N", "seed the random source"}},
       .least = 1,
       .most = 1,
       .usage = "seed N (a whole number from 0 to 18446744073709551615)",
       .run = [](Call& c) -> Outcome {
         // A whole number from 0 up; anything else has no seed to give.
         std::uint64_t seed = 0;
         const std::string& text = c.w[1];
         // from_chars takes no sign or leading space for an unsigned type and reports a value that
         // does not fit, so -1 and 18446744073709551616 are refused. Comparing `ptr` with the end
         // refuses leftovers as in 12x.
         const auto r = std::from_chars(text.data(), text.data() + text.size(), seed);
         if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
           return c.usage();
         // Kept for `start_app`, which puts it in the configuration of a game not yet started. A
         // game that is already running is reseeded on the spot.
         c.session.seed_ = seed;
         if (c.session.app_) c.session.app_->random().reseed(seed);
         return std::nullopt;
       }},
      {.name = "fps",
       .help = {{"fps N", "virtual frames per second (default 60)"}},
       .least = 1,
       .most = 1,
       .usage = "fps N (1 to 1000)",
       .run = [](Call& c) -> Outcome {
         auto f = to_int(c.w[1]);
         if (!f || *f < 1 || *f > 1000) return c.usage();
         // Changes only the session's own step: `wait` and the commands that run a frame read it
         // when they are next used.
         c.session.fps_ = *f;
         return std::nullopt;
       }},
      {.name = "today",
       .help = {{"today YYYY-MM-DD [HH:MM]", "the device's local date and time"}},
       .least = 1,
       .most = 2,
       .run = [](Call& c) -> Outcome {
         // Three words mean that a time was given, as the count includes the command's name.
         auto t = parse_today(c.w[1], c.n() == 3 ? c.w[2] : "");
         if (!t) return c.usage();
         c.session.pending_->today = t;
         if (c.session.app_) c.session.app_->device().override_now(t);
         return std::nullopt;
       }},
      {.name = "network",
       .help = {{"network on|off", "the device's network reachability (default on)"}},
       .least = 1,
       .most = 1,
       .run = [](Call& c) -> Outcome {
         if (c.w[1] != "on" && c.w[1] != "off") return c.usage();
         c.session.pending_->network = c.w[1] == "on";
         if (c.session.app_) c.session.app_->device().override_network(c.session.pending_->network);
         return std::nullopt;
       }},
      {.name = "data",
       .help = {{"data DIR", "use DIR as the data folder (before the game starts)"}},
       .least = 1,
       .most = 1,
       .run = [](Call& c) -> Outcome {
         // The folder is opened when the game starts and is not exchanged later, so a late `data`
         // line is refused rather than silently ignored.
         if (c.session.app_)
           return Failure{kParseError,
                          "data must come before the first command that starts the game"};
         c.session.options_.data_folder = c.w[1];
         return std::nullopt;
       }},
      {.name = "pref",
       .help = {{"pref set KEY int|float|text VALUE", "write a preference"}},
       .least = 4,
       .most = 4,
       .takes = [](const Words& w) { return w.size() >= 2 && w[1] == "set"; },
       .run = [](Call& c) -> Outcome {
         // Asking for the store starts the game if nothing has yet, so a `data` line has to come
         // before the first `pref`.
         PrefStore& prefs = c.app().prefs();
         const std::string &key = c.w[2], &type = c.w[3], &value = c.w[4];
         if (type == "int") {
           auto v = to_int(value);
           if (!v) return c.usage("pref set KEY int WHOLE-NUMBER");
           prefs.set_int(key, *v);
         } else if (type == "float") {
           auto v = parse_number(value);
           if (!v) return c.usage("pref set KEY float NUMBER");
           prefs.set_float(key, static_cast<float>(*v));
         } else if (type == "text") {
           prefs.set_text(key, value);
         } else {
           return c.usage();
         }
         return std::nullopt;
       }},
      {.name = "screen",
       .help = {{"screen NAME", "load a screen by name"}},
       .least = 1,
       .most = 1,
       .takes = [](const Words& w) { return w.size() == 2; },
       .run = [](Call& c) -> Outcome {
         // Checked first, so that a wrong name is an ordinary failure with a message and the load
         // is only asked for with a registered name.
         if (!ScreenRegistry::find(c.w[1]))
           return c.unresolved("no screen named '" + c.w[1] + "' in this build");
         c.app().load_screen_now(c.w[1]);
         return std::nullopt;
       }},
      {.name = "wait",
       .help = {{"wait SECONDS", "run frames for that much time"}},
       .least = 1,
       .most = 1,
       .usage = "wait SECONDS (a number from 0 up)",
       .run = [](Call& c) -> Outcome {
         auto s = parse_number(c.w[1]);
         // Infinity and NaN are ruled out as well as negative numbers, because the time has to
         // come to an end.
         if (!s || !std::isfinite(*s) || *s < 0) return c.usage();
         c.app().run_for(*s, c.session.fps_);
         return std::nullopt;
       }},
      // A tap, like a finger, lands in the input step of the next frame; the session runs that
      // frame.
      {.name = "tap",
       .help = {{"tap REF", "tap that object (runs one frame)"}},
       .least = 1,
       .most = 1,
       .run = [](Call& c) -> Outcome {
         GameObject* o = nullptr;
         if (auto f = c.object(c.w[1], o)) return f;
         c.app().tap(*o);
         c.app().frame(c.frame());
         return std::nullopt;
       }},
      {.name = "tapat",
       .help = {{"tapat X Y", "tap the canvas point (1080 x 1920, origin at the centre, y up)"}},
       .least = 2,
       .most = 2,
       .run = [](Call& c) -> Outcome {
         const auto at = c.point();
         if (!at) return c.usage();
         c.app().tap_at(at->first, at->second);
         c.app().frame(c.frame());
         return std::nullopt;
       }},
      // A finger held down: the button under it is drawn pressed until `release` lifts it, which
      // taps where it went down, as `tapat` does, unless a control took the press.
      {.name = "press",
       .help = {{"press X Y", "a finger goes down there: a button is held, a field focused"}},
       .least = 2,
       .most = 2,
       .run = [](Call& c) -> Outcome {
         const auto at = c.point();
         if (!at) return c.usage();
         ScriptSession& s = c.session;
         // The finger is stored as down and not taken, then the next line records whether a
         // control took the press. `release` needs both later. No frame runs here, so a script
         // that wants to see the held state follows with `wait`.
         s.finger_ = {at->first, at->second, true, false};
         s.finger_.took = s.pointer_.press(c.app(), s.finger_.x, s.finger_.y);
         return std::nullopt;
       }},
      {.name = "release",
       .help = {{"release", "the finger comes up: a tap lands where it went down, unless"},
                {"", "a field or slider took it (runs one frame)"}},
       .run = [](Call& c) -> Outcome {
         ScriptSession& s = c.session;
         // Without a `press` before it this does nothing, and it runs no frame either.
         if (!s.finger_.down) return std::nullopt;
         s.finger_.down = false;
         // The pointer's release stands first in the condition so that it is called on each lift,
         // whatever `took` says. A tap follows only when neither the press nor the release was
         // claimed; otherwise a slider or field would get a tap on top of what it had already
         // handled.
         if (!s.pointer_.release(c.app()) && !s.finger_.took)
           c.app().tap_at(s.finger_.x, s.finger_.y);
         c.app().frame(c.frame());
         return std::nullopt;
       }},
      {.name = "call",
       .help = {{"call Controller.Operation [ARG]",
                 "run a public operation as a bound button would"}},
       .least = 1,
       .most = 2,
       .run = [](Call& c) -> Outcome {
         // Split at the last dot, so the target may itself be a reference with dots: A.b.Play
         // gives the target A.b and the operation Play. A dot at the very start would leave no
         // target and is refused.
         const auto dot = c.w[1].rfind('.');
         if (dot == std::string::npos || dot == 0) return c.usage();
         const std::string target = c.w[1].substr(0, dot), op_name = c.w[1].substr(dot + 1);
         Behaviour* b = nullptr;
         // The failure from `controller` speaks of an object reference; it is replaced here by one
         // that names the current screen.
         if (c.controller(target, op_name, true, b))
           return c.unresolved("no controller '" + target + "' on screen '" +
                               c.app().current_screen() + "'");
         if (!b) return c.unresolved("'" + target + "' has no operation " + op_name);
         // Looked up again because a controller found by its class name was not asked whether it
         // has this operation.
         const OpInfo* op = b->class_info().op(op_name);
         if (!op) return c.unresolved(b->class_info().name + " has no operation " + op_name);
         // Two words mean that no argument was given, and that must agree with what the operation
         // takes. An operation without argument called with three words compares true with false
         // and is refused; one that needs an argument fails in the same way when it has only two.
         if ((op->arg == ArgKind::None) != (c.n() == 2))
           return c.usage(op->arg == ArgKind::None ? c.w[1] + " takes no argument"
                                                   : c.w[1] + " ARG");
         // Stays a default Value for an operation without argument. Otherwise the word is turned
         // into the kind the operation declares, and anything but a whole number or a float is
         // passed on as text.
         Value arg;
         if (c.n() == 3) {
           if (op->arg == ArgKind::Int) {
             auto v = to_int(c.w[2]);
             if (!v) return c.usage(c.w[1] + " WHOLE-NUMBER");
             arg = *v;
           } else if (op->arg == ArgKind::Float) {
             auto v = parse_number(c.w[2]);
             if (!v) return c.usage(c.w[1] + " NUMBER");
             arg = static_cast<float>(*v);
           } else {
             arg = c.w[2];
           }
         }
         op->call(*b, arg);
         return std::nullopt;
       }},
      // `type KEY` asks a preference's type; `type REF TEXT` types into a field.
      {.name = "type",
       .help = {{"type REF TEXT", "type into an input field"}},
       .least = 2,
       .most = 2,
       .takes = [](const Words& w) { return w.size() != 2; },
       .run = [](Call& c) -> Outcome {
         GameObject* o = nullptr;
         if (auto f = c.object(c.w[1], o)) return f;
         auto* field = o->get<InputField>();
         if (!field) return c.not_a("is not an input field");
         // A hidden or disabled field takes no text, but the line still counts as done. A script
         // that depends on the text should follow with `expect text`.
         if (o->active_in_hierarchy() && field->interactable) field->type(c.w[2]);
         return std::nullopt;
       }},
      {.name = "slide",
       .help = {{"slide REF VALUE", "move a slider"}},
       .least = 2,
       .most = 2,
       .run = [](Call& c) -> Outcome {
         auto v = parse_number(c.w[2]);
         if (!v) return c.usage();
         GameObject* o = nullptr;
         if (auto f = c.object(c.w[1], o)) return f;
         auto* slider = o->get<Slider>();
         if (!slider) return c.not_a("is not a slider");
         // As with `type`, a hidden or disabled slider stays where it is and the command does not
         // fail.
         if (o->active_in_hierarchy() && slider->interactable)
           slider->set_value(static_cast<float>(*v));
         return std::nullopt;
       }},
      {.name = "back",
       .help = {{"back", "the Back key (runs one frame)"}},
       .run = [](Call& c) -> Outcome {
         c.app().press_back();
         c.app().frame(c.frame());
         return std::nullopt;
       }},
      // The window's keys, through the same focus the window moves.
      {.name = "key",
       .help = {{"key NAME", "a key: tab, shift+tab, up, down, left, right, enter, space,"},
                {"", "escape or 1-4 (runs one frame)"}},
       .least = 1,
       .most = 1,
       .run = [](Call& c) -> Outcome {
         const std::optional<keys::Key> k = keys::key_named(c.w[1]);
         if (!k) return c.usage();
         ScriptSession& s = c.session;
         // The session's pointer and focus are passed in and kept between lines, so one `key tab`
         // goes on from where the last one left the focus, and `pad` and `hover` work on that same
         // focus.
         keys::press_key(c.app(), s.pointer_, s.focus_, *k);
         c.app().frame(c.frame());
         return std::nullopt;
       }},
      {.name = "pad",
       .help = {{"pad BUTTON", "a game controller's button: up, down, left, right (the D-pad),"},
                {"", "a, b, start, or lb and rb (the shoulder buttons) (runs one frame)"}},
       .least = 1,
       .most = 1,
       .run = [](Call& c) -> Outcome {
         const std::optional<keys::PadButton> b = keys::pad_button_named(c.w[1]);
         if (!b) return c.usage();
         ScriptSession& s = c.session;
         keys::press_pad(c.app(), s.pointer_, s.focus_, *b);
         c.app().frame(c.frame());
         return std::nullopt;
       }},
      // The mouse, moved without a button down: it lights the control it rests on, and the
      // wheel turns what lies under it.
      {.name = "hover",
       .help = {{"hover X Y", "the mouse rests at the canvas point: the control there is lit"},
                {"", "as the focus is (runs one frame)"}},
       .least = 2,
       .most = 2,
       .run = [](Call& c) -> Outcome {
         const auto at = c.point();
         if (!at) return c.usage();
         ScriptSession& s = c.session;
         // Remembered for `wheel`, which has no point of its own and turns what lies at the place
         // of the latest `hover`.
         s.mouse_ = {at->first, at->second};
         s.focus_.hover(s.mouse_.first, s.mouse_.second);
         c.app().frame(c.frame());
         return std::nullopt;
       }},
      {.name = "wheel",
       .help = {{"wheel N", "the mouse wheel turns N notches where the mouse rests, towards the"},
                {"", "player when positive: a carousel or list there moves (runs one frame)"}},
       .least = 1,
       .most = 1,
       .run = [](Call& c) -> Outcome {
         const auto n = to_int(c.w[1]);
         if (!n) return c.usage();
         ScriptSession& s = c.session;
         keys::turn_wheel(c.app(), s.mouse_.first, s.mouse_.second, *n);
         c.app().frame(c.frame());
         return std::nullopt;
       }},
      {.name = "away",
       .help = {{"away", "the game leaves the screen, as a minimised window (runs one frame)"}},
       .run = [](Call& c) -> Outcome {
         c.app().device().go_to_background();
         c.app().frame(c.frame());
         return std::nullopt;
       }},
      // `set Controller.field VALUE` writes a plain value of a controller, as a debugger would: a
      // session can lay out a position (a pin near the finish) without playing up to it.
      {.name = "set",
       .help = {{"set Controller.field VALUE", "write a controller's plain value"}},
       .least = 2,
       .most = 2,
       .run = [](Call& c) -> Outcome {
         const auto dot = c.w[1].rfind('.');
         if (dot == std::string::npos || dot == 0) return c.usage();
         const std::string target = c.w[1].substr(0, dot), field_name = c.w[1].substr(dot + 1);
         Behaviour* b = nullptr;
         // `controller` is asked for a field here, not an operation, and its failure is passed on
         // unchanged.
         if (auto f = c.controller(target, field_name, false, b)) return f;
         if (!b) return c.unresolved("'" + target + "' has no field " + field_name);
         const FieldInfo* field = b->class_info().field(field_name);
         if (!field) return c.unresolved(b->class_info().name + " has no field " + field_name);
         // A field may be known but have no setter; it can then be found but not written.
         if (!field->set) return c.unresolved(c.w[1] + " is not a plain value");
         // The word is handed over as text whatever the field's type is; no number is parsed here.
         field->set(*b, Value(c.w[2]));
         return std::nullopt;
       }},
      // `notification tap [I]`: the player taps displayed notification I (the newest without I)
      // in the phone's tray, which opens the app from it.
      {.name = "notification",
       .help = {{"notification tap [INDEX]",
                 "tap a displayed notification (the newest; runs one frame)"}},
       .least = 1,
       .most = 2,
       .run = [](Call& c) -> Outcome {
         if (c.w[1] != "tap") return c.usage();
         const std::size_t shown = c.app().device().displayed().size();
         if (shown == 0) return c.unresolved("no notification is displayed");
         // The newest is the last in the list: with three displayed the index is 2. The test for
         // zero above has to come first, as the subtraction would wrap round on an unsigned size.
         std::size_t index = shown - 1;
         if (c.n() == 3) {
           auto i = to_int(c.w[2]);
           // A negative index is a wrongly written line. One that is too large is well written but
           // finds nothing, so it is left to `open_notification` and reported as a failure of the
           // other kind.
           if (!i || *i < 0) return c.usage();
           index = static_cast<std::size_t>(*i);
         }
         if (!c.app().device().open_notification(index))
           return c.unresolved("no displayed notification " + std::to_string(index) + " (" +
                               std::to_string(shown) + " displayed)");
         c.app().frame(c.frame());
         return std::nullopt;
       }},
      {.name = "social",
       .help = {{"social ready on|off", "the social account's service reports ready (default on)"},
                {"social account in|out", "whether the service is logged in now"},
                {"social login success|cancel|error", "how the next logins end (default success)"},
                {"social requests ok|fail", "whether its requests fail"},
                {"social name TEXT", "the account's full name (first word: first name)"},
                {"social picture FILE|none", "the account's picture (a PNG file) or none"},
                {"social friends JSON", "the raw reply to the friends request"}},
       .least = 2,
       .most = 2,
       .usage = "social ready on|off | account in|out | login success|cancel|error | requests "
                "ok|fail | name TEXT | picture FILE|none | friends JSON",
       .run = [](Call& c) -> Outcome {
         SocialAccount& social = c.app().device().social();
         const std::string& what = c.w[1];
         const std::string& v = c.w[2];
         // Each branch with fixed choices tests the word and its value together, so that `social
         // ready maybe` matches none of them and drops through to the usage at the end.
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
           // Split at the first space: "A B C" gives the first name A and the last name "B C".
           // Without a space, find returns npos, substr takes the whole text as the first name,
           // and the last name is empty.
           const std::size_t space = v.find(' ');
           me.first_name = v.substr(0, space);
           me.last_name = space == std::string::npos ? "" : v.substr(space + 1);
         } else if (what == "picture") {
           if (v == "none") {
             social.identity().picture.reset();
           } else {
             // The file is read before the identity is touched, so a picture that cannot be read
             // leaves the earlier one in place.
             std::optional<Picture> picture = read_png(v);
             if (!picture) return c.unresolved("'" + v + "' is not a PNG picture that can be read");
             social.identity().picture = std::move(picture);
           }
         } else if (what == "friends") {
           social.identity().friends_json = v;
         } else {
           return c.usage();
         }
         return std::nullopt;
       }},
      {.name = "review",
       .help = {{"review ok|fail", "whether the store refuses review requests"}},
       .least = 1,
       .most = 1,
       .run = [](Call& c) -> Outcome {
         if (c.w[1] != "ok" && c.w[1] != "fail") return c.usage();
         c.app().device().store_review().set_requests_fail(c.w[1] == "fail");
         return std::nullopt;
       }},
      {.name = "push",
       .help = {{"push JSON", "a push message arrives with that data object"},
                {"push prerequisites STATUS", "what the messaging service's check answers"}},
       .least = 1,
       .most = 2,
       .usage = "push JSON-OBJECT | push prerequisites STATUS",
       .run = [](Call& c) -> Outcome {
         // The count decides between the two forms: three words can only be `prerequisites`, two
         // are a message. JSON with spaces must therefore be quoted as one word, with a backslash
         // before each quote inside it.
         if (c.n() == 3) {
           if (c.w[1] != "prerequisites") return c.usage();
           c.app().device().push().set_prerequisite_status(c.w[2]);
           return std::nullopt;
         }
         std::optional<PushMessage> message = parse_push_message(c.w[1]);
         if (!message) return c.usage("push JSON-OBJECT (the message's data, quoted)");
         c.app().device().push().deliver(std::move(*message));
         return std::nullopt;
       }},

      // `match continue|give-up`: what the menu's offer to continue a match the process lost
      // does with the kept snapshot.
      {.name = "match",
       .help = {{"match continue|give-up",
                 "continue the kept match or give it up, as the menu offers (continue"},
                {"", "runs two frames: the match screen loads and plays on from the snapshot)"}},
       .least = 1,
       .most = 1,
       .run = [](Call& c) -> Outcome {
         if (c.w[1] == "give-up") {
           rules::give_up_kept_match(c.app());
           return std::nullopt;
         }
         if (c.w[1] != "continue") return c.usage();
         // Asked separately from the call below so that "nothing is kept" is a failure of the
         // session. When `continue_kept_match` itself returns false, no frame runs and the command
         // still counts as done.
         if (!rules::match_kept(c.app())) return c.unresolved("no match is kept to continue");
         if (rules::continue_kept_match(c.app())) {
           c.app().frame(c.frame());
           c.app().frame(c.frame());
         }
         return std::nullopt;
       }},

      // Rooms of friends across computers: host, join and play as a friend's computer would.
      {.name = "room",
       .help = {{"room host 2|3|4 RULE SEATS [PORT]",
                 "open a room; SEATS: here|friend|basic|standard|advance|expert, one a"},
                {"", "colour, comma-separated in turn order; PORT 0: any free one"},
                {"room join ADDRESS[:PORT] CODE", "join a room (runs no frame)"},
                {"room rejoin | start | leave", "take the seat back; start a game; leave"},
                {"room intent roll|pin N|emoji K [COLOUR]", "send the host an intent"},
                {"room raw HEX", "send the host these bytes as a message"},
                {"room probe HEX", "the host sends these bytes to itself, as an outsider"},
                {"room pump SECONDS full|match", "frames in real time until every seat is taken"},
                {"", "or the match has started here (pictures of two games)"},
                {"room linger SECONDS", "real time passes, no frame runs"},
                {"room force N", "the host's following die values (0: random again)"},
                {"room autoplay on|off", "this computer's player taps for its own colours"},
                {"room addresses A[,B...]", "the addresses the lobby shows (pictures)"},
                {"room fixed-code CODE", "the next room's code, not a drawn one (pictures)"}},
       .least = 1,
       .most = 5,
       .usage = room_script::kCommandUsage,
       .takes = [](const Words& w) { return room_script::is_command(w); },
       .run = [](Call& c) -> Outcome {
         // The room code knows nothing of the session's results, so its outcome is translated
         // here: Usage is a line that cannot be read, Refused one that was understood but could
         // not be done. The row's limits are only a coarse check, wide enough for `host` with its
         // optional port.
         const room_script::Outcome o = room_script::command(c.app(), c.w);
         if (o.kind == room_script::Outcome::Kind::Usage) return c.usage(o.text);
         if (o.kind == room_script::Outcome::Kind::Refused) return c.unresolved(o.text);
         return std::nullopt;
       }},

      {.name = "pref",
       .query = true,
       .help = {{"pref KEY"}},
       .heading = "Queries print \"QUERY = VALUE\":",
       .least = 1,
       .most = 1,
       .run = [](Call& c) -> Outcome {
         PrefStore& prefs = c.app().prefs();
         const std::string& key = c.w[1];
         const PrefType t = prefs.type(key);
         // A text preference may itself hold the word "absent", which reads the same as a missing
         // key here; `type KEY` answers "text" for the one and "absent" for the other.
         c.reply = t == PrefType::Int     ? std::to_string(prefs.get_int(key))
                   : t == PrefType::Float ? format_float(prefs.get_float(key))
                   : t == PrefType::Text  ? prefs.get_text(key)
                                          : "absent";
         return std::nullopt;
       }},
      {.name = "type",
       .query = true,
       .help = {{"type KEY"}},
       .same_line = true,
       .least = 1,
       .most = 1,
       .run = [](Call& c) -> Outcome {
         const PrefType t = c.app().prefs().type(c.w[1]);
         c.reply = t == PrefType::Int     ? "int"
                   : t == PrefType::Float ? "float"
                   : t == PrefType::Text  ? "text"
                                          : "absent";
         return std::nullopt;
       }},
      {.name = "value",
       .query = true,
       .help = {{"value PATH"}},
       .same_line = true,
       .least = 1,
       .most = 1,
       .run = [](Call& c) -> Outcome {
         Resolved r = resolve(c.app(), c.w[1]);
         if (!r.error.empty()) return c.unresolved(r.error);
         // Once the error is ruled out, a reference without a value is an object and is answered
         // by its name.
         c.reply = r.value ? format_value(*r.value) : r.object->name();
         return std::nullopt;
       }},
      {.name = "screen",
       .query = true,
       .help = {{"screen"}},
       .same_line = true,
       .usage = "screen NAME (to load one) | screen (to ask)",
       .run = [](Call& c) -> Outcome {
         c.reply = c.app().current_screen();
         return std::nullopt;
       }},
      {.name = "focused",
       .query = true,
       .help = {{"focused", "the name of the control the keys' focus is on, or none"}},
       .same_line = true,
       .run = [](Call& c) -> Outcome {
         GameObject* o = c.session.focus_.current(c.app());
         c.reply = o ? o->name() : "none";
         return std::nullopt;
       }},
      {.name = "hovered",
       .query = true,
       .help = {{"hovered", "the name of the control the mouse lights, or none"}},
       .same_line = true,
       .run = [](Call& c) -> Outcome {
         GameObject* o = c.session.focus_.hovered(c.app());
         c.reply = o ? o->name() : "none";
         return std::nullopt;
       }},
      {.name = "typing",
       .query = true,
       .help = {{"typing", "the name of the field the keys type into, or none"}},
       .same_line = true,
       .run = [](Call& c) -> Outcome {
         // This asks the pointer alone and so does not start a game, unlike `focused` and
         // `hovered`, which need the App.
         GameObject* o = c.session.pointer_.editing_object();
         c.reply = o ? o->name() : "none";
         return std::nullopt;
       }},
      {.name = "focusable",
       .query = true,
       .help = {{"focusable", "the controls Tab walks now, in order, by name"}},
       .same_line = true,
       .run = [](Call& c) -> Outcome {
         std::string names;
         for (GameObject* o : Focus::order(c.app()))
           names += (names.empty() ? "" : " ") + o->name();
         c.reply = names.empty() ? "none" : names;
         return std::nullopt;
       }},
      about("shown", true,
            [](Call& c, GameObject& o) -> Outcome {
              c.reply = o.active_in_hierarchy() ? "1" : "0";
              return std::nullopt;
            }),
      about("interactable", true,
            [](Call& c, GameObject& o) -> Outcome {
              // The first control found decides, in the order button, slider, input field. The
              // answer is the control's own flag; whether it can be seen is the matter of `shown`.
              bool yes = false;
              if (auto* b = o.get<Button>())
                yes = b->interactable;
              else if (auto* s = o.get<Slider>())
                yes = s->interactable;
              else if (auto* f = o.get<InputField>())
                yes = f->interactable;
              else
                return c.not_a("has no button, slider or input field");
              c.reply = yes ? "1" : "0";
              return std::nullopt;
            }),
      about("text", true,
            [](Call& c, GameObject& o) -> Outcome {
              // A Text on the object is preferred to an input field; text on its children is not
              // looked at.
              if (auto* t = o.get<Text>())
                c.reply = t->text;
              else if (auto* f = o.get<InputField>())
                c.reply = f->text;
              else
                return c.not_a("has no text");
              return std::nullopt;
            }),
      {.name = "displayed",
       .query = true,
       .help = {{"displayed", "notifications now in the phone's tray"}},
       .run = [](Call& c) -> Outcome {
         c.reply = std::to_string(c.app().device().displayed().size());
         return std::nullopt;
       }},
      about("picture", false,
            [](Call& c, GameObject& o) -> Outcome {
              auto* img = o.get<Image>();
              if (!img) return c.not_a("has no image");
              c.reply = img->picture();
              return std::nullopt;
            }),
      about("scale", true,
            [](Call& c, GameObject& o) -> Outcome {
              // Only the horizontal scale is given.
              c.reply = format_float(o.transform().sx);
              return std::nullopt;
            }),
      about("pos", true,
            [](Call& c, GameObject& o) -> Outcome {
              // One answer with a space between the two numbers, so `expect pos REF == "X Y"`
              // needs its value in quotes.
              c.reply = format_float(o.transform().x) + " " + format_float(o.transform().y);
              return std::nullopt;
            }),
      about("fill", true,
            [](Call& c, GameObject& o) -> Outcome {
              auto* img = o.get<Image>();
              if (!img) return c.not_a("has no image");
              c.reply = format_float(img->fill_amount);
              return std::nullopt;
            }),
      about("children", true,
            [](Call& c, GameObject& o) -> Outcome {
              c.reply = std::to_string(o.child_count());
              return std::nullopt;
            }),
      {.name = "count",
       .query = true,
       .help = {{"count toast|event|sound|notification|ad|link NAME"}},
       .least = 2,
       .most = 2,
       .run = [](Call& c) -> Outcome {
         const char* log = log_of(c.w[1]);
         if (!log) return c.usage();
         c.reply = std::to_string(c.app().journal().count(log, c.w[2]));
         return std::nullopt;
       }},

      {.name = "snapshot",
       .query = true,
       .help = {{"snapshot", "the kept match: none, unreadable, or its snapshot's text"}},
       .run = [](Call& c) -> Outcome {
         App& a = c.app();
         // The tests go from coarse to fine: first whether anything is kept, then whether it can
         // be read as a match, and only then is the stored text given as it is.
         c.reply = !rules::match_kept(a)   ? "none"
                   : !rules::kept_match(a) ? "unreadable"
                                           : a.prefs().get_text(keys::MatchSnapshot);
         return std::nullopt;
       }},

      {.name = "room",
       .query = true,
       .help = {{"room phase|code|port|status|seats|mine|game|turn|complete|sum|frames"},
                {"room counters|board|ranking|error|card COLOUR|emoji COLOUR"}},
       .least = 1,
       .most = 2,
       .usage = room_script::kQueryUsage,
       .run = [](Call& c) -> Outcome {
         const room_script::Outcome o = room_script::query(c.app(), c.w, c.reply);
         if (o.kind == room_script::Outcome::Kind::Usage) return c.usage(o.text);
         if (o.kind == room_script::Outcome::Kind::Refused) return c.unresolved(o.text);
         return std::nullopt;
       }},
      {.name = "toasts",
       .help = {{"toasts"}},
       .heading = "Logs print what happened since their last call, then \"end\":",
       .run = print_log},
      {.name = "events", .help = {{"events"}}, .same_line = true, .run = print_log},
      {.name = "sounds", .help = {{"sounds"}}, .same_line = true, .run = print_log},
      {.name = "notifications", .help = {{"notifications"}}, .same_line = true, .run = print_log},
      {.name = "ads", .help = {{"ads"}}, .same_line = true, .run = print_log},
      {.name = "links", .help = {{"links"}}, .same_line = true, .run = print_log},
      // Read as a block by a session run from a file; a program driving the session line by
      // line repeats its lines itself.
      {.name = "repeat",
       .help = {{"repeat N [until QUERY OP VALUE]", "runs the lines up to its done N times, or"},
                {"", "until the condition holds (it must within N rounds); files only"}},
       .most = Row::kAny,
       .run = [](Call&) -> Outcome {
         // Reached from `run_line`, from an interactive session, and so not from a file, where
         // `run` and `run_block` take the word before the table is asked. The row also puts the
         // command in the help.
         return Failure{kParseError, "repeat runs in a script file only"};
       }},
      {.name = "done",
       .help = {{"done", "ends a repeat's lines"}},
       .run = [](Call&) -> Outcome { return Failure{kParseError, "done without its repeat"}; }},
      {.name = "expect",
       .help = {{"expect QUERY OP VALUE", "OP is == != < <= > >=; fails the session when false"}},
       .most = Row::kAny,
       .run = [](Call& c) -> Outcome {
         const Words& w = c.w;
         const std::size_t n = c.n();
         // 0 stands for "no operator found". That is free to use because the search starts at 2:
         // word 0 is `expect` and word 1 has to belong to the query. For `expect count toast Saved
         // == 1` the operator is at 4, the query is words 1 to 3, and the value is word 5.
         std::size_t op = 0;
         for (std::size_t i = 2; i < n; ++i)
           if (is_op(w[i])) {
             op = i;
             break;
           }
         if (op == 0 || op + 1 >= n) return c.usage();
         const Words q(w.begin() + 1, w.begin() + static_cast<long>(op));
         std::string seen;
         // A query that fails has no answer to compare, so its own failure is returned, with its
         // own result. Only query rows are asked, so a command cannot be run from here.
         if (auto f = c.session.query(q, seen)) return f;
         // Checked after the query, so an unknown query or a bad reference is reported ahead of an
         // unquoted value.
         if (n > op + 2) return c.usage("expect QUERY OP VALUE (quote a VALUE with spaces)");
         const std::string& expected = w[op + 1];
         if (!compare(seen, w[op], expected))
           return Failure{kExpectFailed, "expected " + join(q, 0, q.size()) + " " + w[op] + " " +
                                             quote_if_needed(expected) + ", saw " +
                                             quote_if_needed(seen)};
         return std::nullopt;
       }},
  };
  return table;
}

std::optional<ScriptSession::Failure> ScriptSession::run_row(const Row& row, const Words& w,
                                                             std::string& reply) {
  // The row's name is taken off, as `least` and `most` count only what follows it.
  const int words = static_cast<int>(w.size()) - 1;
  if (words < row.least || words > row.most) return Call::usage(row.usage_form());
  // The Call holds references to the line, the row and the reply, and lives only as long as this
  // one handler.
  Call call{*this, row, w, reply};
  return row.about ? call.about_object(row.about) : row.run(call);
}

// A command row whose `takes` refuses the line is passed over, and the line then goes to the
// queries: `type KEY` has two words, so the typing command leaves it to the query of that name.
std::optional<ScriptSession::Failure> ScriptSession::execute(const Words& w, std::ostream& out) {
  for (const Row& row : rows())
    if (!row.query && row.name == w[0] && (!row.takes || row.takes(w))) {
      std::string printed;
      auto failure = run_row(row, w, printed);
      // Printed even when the handler failed, so nothing it had already put in its reply is lost.
      out << printed;
      return failure;
    }
  std::string answer;
  if (auto f = query(w, answer)) return f;
  // The query is written back with its quoting restored, so the left side of the answer can be
  // used again as a line of a script.
  out << join(w, 0, w.size()) << " = " << answer << "\n";
  return std::nullopt;
}

std::optional<ScriptSession::Failure> ScriptSession::query(const Words& w, std::string& answer) {
  // The conditional makes a temporary string, and binding it to a const reference keeps it alive
  // to the end of the method. With no words at all the name is empty, matches no row, and ends in
  // the message below.
  const std::string& q = w.empty() ? std::string() : w[0];
  for (const Row& row : rows())
    if (row.query && row.name == q) return run_row(row, w, answer);
  return Failure{kParseError, "unknown command '" + q + "' (see pawnrise --help)"};
}

const char* script_help() {
  // Built once on the first call. The string is static, so the pointer that is returned stays
  // valid.
  static const std::string text = [] {
    std::string s =
        "Scripted sessions run the game headless in virtual time, one command a line:\n";
    bool open = false;  // a line of rows is being written
    auto line = [&](const std::string& form, const std::string& what) {
      // The newline is written before a line and not after it, because a later row with
      // `same_line` may still be added to the open one.
      if (open) s += '\n';
      std::string l = "  " + form;
      // Pads to column 37, or two spaces past a form that is too long for it: "  seed N" has 8
      // characters and grows to 37, while one of 42 grows to 44. The description thus never
      // touches the form.
      if (!what.empty()) l.resize(std::max<std::size_t>(l.size() + 2, 37), ' ');
      s += l + what;
      open = true;
    };
    line("# comment", "blank lines and comments are skipped");
    for (const ScriptSession::Row& row : ScriptSession::rows()) {
      if (row.heading) {
        // A heading starts a line of its own without the indent and leaves it open, so the row
        // after it begins on the next line.
        s += std::string(open ? "\n" : "") + row.heading;
        open = true;
      }
      for (std::size_t i = 0; i < row.help.size(); ++i) {
        // Only the first form of a row can join the line above; further forms of the same row get
        // lines of their own.
        if (i == 0 && row.same_line)
          s += std::string(" | ") + row.help[i].form;
        else
          line(row.help[i].form, row.help[i].what);
      }
    }
    return s + "\n" +
           R"(REF: Controller.field..., an object name, a path of names (Panel/Button), each with #i for
child i and field[i] for an element of a list. Exit: 0 all held, 1 a failed expect or a
reference that does not resolve, 2 a line that cannot be read. With "-" the session reads
standard input and answers every command at once ("ok" for commands without output).
)";
  }();
  return text.c_str();
}

}  // namespace pawnrise
