#pragma once

// Where the window stood when the game last closed, kept in the data folder so the next run
// opens it there: its windowed size and place, and whether it was full screen.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pawnrise::desktop {

struct WindowState {
  int x = 0, y = 0, w = 0, h = 0;  // the windowed place, in screen points
  bool full_screen = false;

  // The window's smallest and largest sensible sizes: a stored value outside them is damage.
  static constexpr int kMinWidth = 270, kMinHeight = 480, kMaxSide = 16384;

  // One line: "x y w h full", full 0 or 1.
  std::string to_text() const;
  // The state a line says, or none when it says anything else (a damaged or hand-edited file).
  static std::optional<WindowState> from_text(std::string_view text);

  bool operator==(const WindowState&) const = default;
};

// The file in the data folder.
inline constexpr std::string_view kWindowStateFile = "window.txt";

// Reads the state kept in `folder`; none when there is none or it cannot be read whole.
std::optional<WindowState> load_window_state(const std::filesystem::path& folder);
// Keeps `state` in `folder`, never writing through a link planted in the file's place. False
// when it could not be written (the game runs on without it).
bool save_window_state(const std::filesystem::path& folder, const WindowState& state);

// Follows the window's windowed place through its moves and resizes, so leaving full screen
// can put it back where it was (a desktop without a window manager does not).
class WindowedPlace {
 public:
  explicit WindowedPlace(const WindowState& start) : state_(start) {}
  // The window moved or changed size; while it is full screen that is not its windowed place.
  void moved(int x, int y, bool full_screen) {
    if (full_screen) return;
    state_.x = x;
    state_.y = y;
  }
  void resized(int w, int h, bool full_screen) {
    if (full_screen) return;
    state_.w = w;
    state_.h = h;
  }
  void set_full_screen(bool full) { state_.full_screen = full; }
  // The windowed place, and whether the window is full screen now.
  const WindowState& state() const { return state_; }

 private:
  WindowState state_;
};

}  // namespace pawnrise::desktop
