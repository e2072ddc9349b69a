#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/png_io.h"

namespace pawnrise::desktop {

// A frame nobody sees: SDL's software renderer drawing into a surface in memory, for pictures
// and measurements made without a display. It needs no video driver at all (the offscreen
// driver's window pulls in the system's EGL, which leaks at exit and would trip the sanitizers).
class HeadlessWindow {
 public:
  // Nothing, with the reason in `error`, when SDL cannot start.
  static std::unique_ptr<HeadlessWindow> open(int w, int h, std::string& error);
  ~HeadlessWindow();
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // What the renderer has drawn since the last present, as RGBA.
  Picture read_pixels() const;

 private:
  HeadlessWindow() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool ttf_ = false;
  int w_ = 0, h_ = 0;
};

// What `renderer` has drawn on its output since the last present, as opaque RGBA.
Picture read_output(SDL_Renderer* renderer);

// Parses "WxH" ("540x960"); nothing unless both sides are 16 to 8192 pixels.
std::optional<std::pair<int, int>> parse_size(const std::string& text);

}  // namespace pawnrise::desktop
