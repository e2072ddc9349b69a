#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/journal.h"

namespace pawnrise {

// The analytics service's stand-in. An event is a fixed name sent at one moment; each is recorded
// for the `events` log and appended as one JSON line with its time to the log file:
//   {"time":"2026-03-01T09:30:00.125Z","event":"A_MainMenu"}
class Analytics {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // Without a file, events are only recorded.
  explicit Analytics(Journal& journal, std::optional<std::filesystem::path> log_file = std::nullopt)
      : journal_(journal), log_file_(std::move(log_file)) {}

  void set_log_file(std::optional<std::filesystem::path> log_file) {
    log_file_ = std::move(log_file);
  }
  // Tests pin the time; the game uses the system clock.
  void set_clock(Clock clock) { clock_ = std::move(clock); }

  // Never fails towards the game: a file that cannot be written loses the line, nothing more.
  void log_event(std::string_view name);

  // A log this large is set aside as "<log>.1" (replacing the one set aside before) and a new
  // one begins: tens of thousands of events, and a bounded folder however long the game runs.
  static constexpr long kRotateAt = 4L << 20;

 private:
  Journal& journal_;
  std::optional<std::filesystem::path> log_file_;
  Clock clock_ = [] { return std::chrono::system_clock::now(); };
};

// The moment as ISO-8601 UTC with milliseconds: "2026-03-01T09:30:00.125Z".
std::string iso8601_utc_ms(std::chrono::system_clock::time_point moment);

}  // namespace pawnrise
