/*
 * Turns the window's place, size and full-screen flag into one line of text and back, and keeps
 * that line in a small file. Loading passes the bytes it read to the parser, so a missing,
 * malformed or out-of-range file comes out as none. Saving does not check the state, so values
 * outside the parser's bounds are written but refused at the next load.
 */
#include "desktop/window_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "platform/no_follow.h"

namespace pawnrise::desktop {

std::string WindowState::to_text() const {
  // Four ints of up to 11 characters, the flag, four spaces, the newline and the terminator need
  // at most 51 bytes.
  char line[96];
  std::snprintf(line, sizeof line, "%d %d %d %d %d\n", x, y, w, h, full_screen ? 1 : 0);
  return line;
}

std::optional<WindowState> WindowState::from_text(std::string_view text) {
  int values[5];
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int& v : values) {
    while (at < end && *at == ' ') ++at;
    // from_chars skips no spaces itself, hence the loop above; a number too big for int is an
    // error.
    const auto [next, error] = std::from_chars(at, end, v);
    if (error != std::errc() || next == at) return std::nullopt;
    at = next;
  }
  while (at < end && (*at == ' ' || *at == '\n')) ++at;
  if (at != end) return std::nullopt;
  WindowState s{values[0], values[1], values[2], values[3], values[4] == 1};
  const bool size_ok = s.w >= kMinWidth && s.h >= kMinHeight && s.w <= kMaxSide && s.h <= kMaxSide;
  // Negative places are valid, down to -16383.
  const bool place_ok = s.x > -kMaxSide && s.x < kMaxSide && s.y > -kMaxSide && s.y < kMaxSide;
  if (!size_ok || !place_ok || (values[4] != 0 && values[4] != 1)) return std::nullopt;
  return s;
}

std::optional<WindowState> load_window_state(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kWindowStateFile;
  if (is_link(file)) return std::nullopt;
  // O_NONBLOCK keeps a FIFO in the file's place from stalling the open.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char buf[128];
  const ssize_t n = ::read(fd, buf, sizeof buf);
  ::close(fd);
  // A line far longer than any the game writes is not one of ours.
  if (n <= 0 || n == static_cast<ssize_t>(sizeof buf)) return std::nullopt;
  return WindowState::from_text(std::string_view(buf, static_cast<std::size_t>(n)));
}

bool save_window_state(const std::filesystem::path& folder, const WindowState& state) {
  // Written beside and moved into place, so a crash mid-write leaves the old state whole.
  const std::filesystem::path file = folder / kWindowStateFile;
  // The same folder keeps the rename within one file system.
  const std::filesystem::path partial = folder / (std::string(kWindowStateFile) + ".partial");
  const int fd = create_fresh_file(partial);
  if (fd < 0) return false;
  const std::string text = state.to_text();
  // A short write counts as failure, leaving the old file in place.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  // rename() replaces a link in the file's place; it never writes through one.
  if (!written || ::rename(partial.c_str(), file.c_str()) != 0) {
    ::unlink(partial.c_str());
    return false;
  }
  return true;
}

}  // namespace pawnrise::desktop
