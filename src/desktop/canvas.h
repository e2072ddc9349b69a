#pragma once

#include <algorithm>
#include <cmath>

namespace pawnrise::desktop {

// The screens are laid out on a phone-shaped canvas, origin at its centre, y up.
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

// Where the canvas lands in a window: scaled to fit and centred, bars on the spare sides.
struct Letterbox {
  float scale = 1;          // output pixels per canvas pixel
  float left = 0, top = 0;  // output pixel of the canvas's top-left corner

  static Letterbox fit(int out_w, int out_h) {
    Letterbox l;
    l.scale = std::min(out_w / kCanvasWidth, out_h / kCanvasHeight);
    l.left = (out_w - kCanvasWidth * l.scale) / 2;
    l.top = (out_h - kCanvasHeight * l.scale) / 2;
    return l;
  }
  float px(float x) const { return left + (x + kCanvasWidth / 2) * scale; }
  float py(float y) const { return top + (kCanvasHeight / 2 - y) * scale; }
  float canvas_x(float px) const { return (px - left) / scale - kCanvasWidth / 2; }
  float canvas_y(float py) const { return kCanvasHeight / 2 - (py - top) / scale; }
  bool inside(float px, float py) const {
    float x = canvas_x(px), y = canvas_y(py);
    return std::abs(x) <= kCanvasWidth / 2 && std::abs(y) <= kCanvasHeight / 2;
  }
};

}  // namespace pawnrise::desktop
