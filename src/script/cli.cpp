/*
 * Turns the words of the command line into one run of the program and its exit code. Leading
 * options are read up to the first word that is not one; that word is the command, and what
 * follows it goes to run_scripts, run_fuzz or a FrontEnd callback. With no command the game window
 * opens through FrontEnd::play. Exit code 2 stands for words or script files that cannot be used,
 * while a session's failing result is passed on as it is.
 */
#include "script/cli.h"

#include <charconv>
#include <fstream>
#include <iostream>

#include "game/counters.h"
#include "script/fuzz.h"
#include "script/session.h"

namespace pawnrise {

namespace {
// Succeeds only when the entire text is a decimal number: "12" passes, while "", "-1", "12x" and a
// value past 64 bits are refused. "12x" still leaves 12 in `out`, so `out` means nothing after
// false.
bool parse_whole(const std::string& s, std::uint64_t& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

bool open_script(const std::string& path, std::ifstream& in) {
  // The error code keeps is_directory from throwing; a missing path gives false here and then
  // fails to open.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  in.open(path);
  return static_cast<bool>(in);
}

int run_scripts(std::vector<std::string> files,
                const std::optional<std::filesystem::path>& data_dir) {
  ScriptSession::Options options{data_dir};
  // Recognised only as the first word, and erased so that it is not opened as a file.
  if (!files.empty() && files.front() == "--counters-at-ceiling") {
    files.erase(files.begin());
    for (const std::string& key : game::counter_keys())
      options.preset_ints.emplace_back(key, game::kCounterCeiling);
  }
  if (files.empty()) {
    std::cerr << "pawnrise script: name at least one FILE, or - for standard input\n";
    return 2;
  }
  // One session serves the whole list, so each file starts from what the one before it left. The
  // first result other than kOk ends the list and becomes the exit code.
  ScriptSession session(options);
  for (const std::string& file : files) {
    ScriptSession::Result r = ScriptSession::kOk;
    if (file == "-") {
      r = session.run(std::cin, std::cout, "stdin", true);
    } else {
      std::ifstream in;
      if (!open_script(file, in)) {
        std::cerr << "pawnrise script: cannot read " << file << "\n";
        return 2;
      }
      r = session.run(in, std::cout, file, false);
    }
    if (r != ScriptSession::kOk) return r;
  }
  std::cout.flush();
  return 0;
}

int run_fuzz(const std::vector<std::string>& args) {
  fuzz::Options options;
  // The step of two takes a flag with its value. Flags without one are used up first, so the pairs
  // stay aligned: "--room-messages --seed 7" moves i from 0 to 1, reads the pair there and ends at
  // 3.
  for (std::size_t i = 0; i < args.size(); i += 2) {
    // A flag without a value.
    while (i < args.size() &&
           (args[i] == "--counters-at-ceiling" || args[i] == "--room-messages")) {
      (args[i] == "--room-messages" ? options.room_messages : options.counters_at_ceiling) = true;
      ++i;
    }
    if (i == args.size()) break;
    std::uint64_t* target = nullptr;
    std::uint64_t events = 0;
    if (args[i] == "--seed")
      target = &options.seed;
    else if (args[i] == "--events")
      target = &events;
    // The order matters: a null target and a missing value are ruled out before either is used,
    // and `events` is tested once parsing has filled it. Its upper bound also makes the cast to
    // long below lossless.
    if (!target || i + 1 >= args.size() || !parse_whole(args[i + 1], *target) ||
        (target == &events && (events == 0 || events > 1'000'000'000))) {
      std::cerr << "usage: pawnrise fuzz [--seed N] [--events N] [--counters-at-ceiling] "
                   "[--room-messages]\n";
      return 2;
    }
    if (target == &events) options.events = static_cast<long>(events);
  }
  const fuzz::Outcome out = fuzz::run(options);
  const double rate = out.seconds > 0 ? out.events / out.seconds : 0;
  if (out.failure.empty()) {
    std::cout << "fuzz: seed " << options.seed << ": " << out.events << " events in " << out.seconds
              << " s (" << static_cast<long>(rate) << " events/s), every invariant held\n";
    return 0;
  }
  std::cout << "fuzz: seed " << options.seed << ": after " << out.events
            << " events: " << out.failure << "\nthe shortest script that shows it ("
            << out.script.size() << " lines):\n";
  for (const std::string& line : out.script) std::cout << line << "\n";
  return 1;
}

namespace {
void print_help(const FrontEnd& fe) {
  std::cout
      << "Pawnrise " PAWNRISE_VERSION
         " - Ludo for two to four players\n\n"
         "Usage:\n"
         "  pawnrise [--data-dir DIR]                 start the game in a window\n"
         "  pawnrise [--data-dir DIR] script FILE...  run scripted sessions headless (- reads "
         "stdin)\n"
         "        [--counters-at-ceiling] FILE...     with every counter at the largest value\n"
         "  pawnrise fuzz [--seed N] [--events N]     random play checked after every action\n"
         "        [--counters-at-ceiling]             with every counter at the largest value\n"
         "        [--room-messages]                   hosting rooms that an outsider on 127.0.0.1\n"
         "                                            sends random and damaged messages\n"
      << fe.help
      << "  pawnrise --help | --version\n\n"
         "The data folder is --data-dir, else $PAWNRISE_DATA_DIR, else $XDG_DATA_HOME/pawnrise,\n"
         "else ~/.local/share/pawnrise. Scripts default to a fresh temporary one.\n\n"
      << script_help();
}
}  // namespace

int run_command_line(int argc, char** argv, const FrontEnd& front_end) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<std::filesystem::path> data_dir;
  std::size_t i = 0;
  while (i < args.size()) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      print_help(front_end);
      return 0;
    }
    if (a == "--version") {
      std::cout << "pawnrise " PAWNRISE_VERSION "\n";
      return 0;
    }
    if (a == "--data-dir") {
      if (i + 1 >= args.size()) {
        std::cerr << "pawnrise: --data-dir needs a folder\n";
        return 2;
      }
      data_dir = args[i + 1];
      i += 2;
      continue;
    }
    // The prefix is 11 characters long, so "--data-dir=/tmp/p" gives "/tmp/p". If the folder is
    // named twice, the later one wins.
    if (a.rfind("--data-dir=", 0) == 0) {
      data_dir = a.substr(11);
      ++i;
      continue;
    }
    break;
  }
  if (i == args.size()) {
    // An empty std::function tests as false, so a front end without `play` ends here with exit
    // code 0.
    if (!front_end.play) {
      std::cout << "Pawnrise: this build has no game window; run `pawnrise script FILE` for "
                   "headless play.\n";
      return 0;
    }
    return front_end.play(data_dir);
  }
  const std::string& command = args[i];
  std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
  if (command == "script") return run_scripts(rest, data_dir);
  if (command == "fuzz") return run_fuzz(rest);
  if (command == "shot" && front_end.shot) return front_end.shot(rest, data_dir);
  std::cerr << "pawnrise: unknown command '" << command << "' (see pawnrise --help)\n";
  return 2;
}

}  // namespace pawnrise
