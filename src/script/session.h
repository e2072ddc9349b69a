#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/focus.h"
#include "platform/pointer.h"

namespace pawnrise {

class App;
class DataFolder;

// A scripted session: text commands run on a headless game in virtual time. The commands and
// queries are the rows of one table in session.cpp, from which `pawnrise --help`
// (script_help()) and the usage answers are printed: a new command is one row there.
class ScriptSession {
 public:
  enum Result { kOk = 0, kExpectFailed = 1, kParseError = 2 };

  struct Options {
    std::optional<std::filesystem::path> data_folder;  // --data-dir; else a fresh temporary one
    // No data folder at all: the store lives in memory and nothing is written to disk.
    bool in_memory = false;
    // Whole numbers written to the store as the game starts, before its first screen.
    std::vector<std::pair<std::string, int>> preset_ints;
  };

  explicit ScriptSession(Options options);
  ~ScriptSession();
  ScriptSession(const ScriptSession&) = delete;
  ScriptSession& operator=(const ScriptSession&) = delete;

  // Runs every line of `in`. `name` is used in messages. With `interactive`, every answer is
  // flushed at once so another program can drive the session line by line.
  Result run(std::istream& in, std::ostream& out, const std::string& name, bool interactive);

  // Runs one line as run() would; on a failure, `why` says what went wrong.
  Result run_line(const std::string& line, std::ostream& out, std::string& why);

  // The game the session drives; created by the first command that needs it.
  App& app();
  bool has_app() const { return app_ != nullptr; }
  // The scripted finger: what `press` holds down, for a picture of the last frame to show.
  const Pointer& pointer() const { return pointer_; }
  // The keyboard's focus that `key` moves, for a picture to ring.
  const Focus& focus() const { return focus_; }

 private:
  using Words = std::vector<std::string>;
  struct Failure {
    Result result;
    std::string message;
  };
  struct Row;   // a command or query of the table
  struct Call;  // what a row's handler works with
  static const std::vector<Row>& rows();
  friend const char* script_help();

  std::optional<Failure> execute(const Words& words, std::ostream& out);
  struct SourceLine {
    int number;
    std::string text;
  };
  std::optional<std::pair<SourceLine, Failure>> run_block(const std::vector<SourceLine>& lines,
                                                          std::size_t from, std::size_t to,
                                                          std::ostream& out);
  std::optional<Failure> query(const Words& words, std::string& answer);
  std::optional<Failure> run_row(const Row& row, const Words& words, std::string& reply);
  App& start_app();

  Options options_;
  std::optional<std::uint64_t> seed_;
  int fps_ = 60;
  std::filesystem::path temp_folder_;
  std::unique_ptr<DataFolder> folder_;
  std::unique_ptr<App> app_;
  struct Pending;  // device settings made before the game started
  Pointer pointer_;
  Focus focus_;
  // Where the scripted mouse rests (`hover`), the canvas's centre until it moves.
  std::pair<float, float> mouse_{0, 0};
  // Where the scripted finger went down, while it is down, and whether a control took it.
  struct Finger {
    float x = 0, y = 0;
    bool down = false, took = false;
  } finger_;
  std::unique_ptr<Pending> pending_;
};

// Splits a line into words; "double quoted" words keep their spaces (\" and \\ escape).
// Returns nothing when a quote is left open.
std::optional<std::vector<std::string>> split_words(const std::string& line);

const char* script_help();

}  // namespace pawnrise
