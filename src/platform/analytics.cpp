#include "platform/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace pawnrise {

std::string iso8601_utc_ms(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  auto since_epoch = duration_cast<milliseconds>(moment.time_since_epoch());
  // Floor, not truncate, so a moment before 1970 still gets 0..999 milliseconds.
  auto whole = floor<seconds>(since_epoch);
  auto ms = (since_epoch - whole).count();
  std::time_t t = static_cast<std::time_t>(whole.count());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[40];
  std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
  char tail[8];
  std::snprintf(tail, sizeof tail, ".%03dZ", static_cast<int>(ms));
  return std::string(buf, n) + tail;
}

namespace {
// Appends one line to a regular file only, opened without blocking (a FIFO in the log's place
// would hold the game in open() for ever) and without following a link planted in its place. A last
// line left without its end, by a crash mid-write, is ended first, so the new record stands on a
// line of its own.
void append_line(const std::filesystem::path& file, const std::string& text) {
  int fd =
      ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= Analytics::kRotateAt) {
    // A full log becomes the one before it (replacing an older one) and a new log begins, so
    // the folder holds at most two logs' worth however long the game is played. rename() moves
    // the log itself, never what a link in the old one's place points to.
    ::close(fd);
    const std::filesystem::path older = file.string() + ".1";
    if (::rename(file.c_str(), older.c_str()) != 0) return;
    fd = ::open(file.c_str(),
                O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (::fstat(fd, &st) != 0) st = {};
  }
  if (S_ISREG(st.st_mode)) {
    std::string out;
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') out = "\n";
    out += text;
    out += '\n';
    const ssize_t written = ::write(fd, out.data(), out.size());
    (void)written;  // the log is best effort: the game runs on without it
  }
  ::close(fd);
}
}  // namespace

void Analytics::log_event(std::string_view name) {
  journal_.record("events", "event " + std::string(name), std::string(name));
  if (!log_file_) return;
  nlohmann::ordered_json line;
  line["time"] = iso8601_utc_ms(clock_());
  line["event"] = std::string(name);
  // Bytes that are not UTF-8 are replaced rather than thrown on: the game must run on.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  append_line(*log_file_, text);
}

}  // namespace pawnrise
