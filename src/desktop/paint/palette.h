#pragma once

#include "desktop/paint/kit.h"

namespace pawnrise::paint {

// The game's one palette: four saturated player colours on a deep violet night, with cream
// surfaces and a warm gold for everything that is worth coins.
namespace palette {
inline constexpr Rgb blue = hex(0x2D7FF9);
inline constexpr Rgb red = hex(0xF0453A);
inline constexpr Rgb green = hex(0x1FB35B);
inline constexpr Rgb yellow = hex(0xFFC21A);

inline constexpr Rgb night = hex(0x24124F);   // backgrounds, deepest
inline constexpr Rgb violet = hex(0x4B2A99);  // panels
inline constexpr Rgb lilac = hex(0x8E6CEF);   // panel rims, secondary buttons
inline constexpr Rgb cream = hex(0xFFF7E8);   // board squares, cards
inline constexpr Rgb ink = hex(0x2A1E3D);     // outlines, pips, dark text
inline constexpr Rgb gold = hex(0xFFB703);    // coins, stars, primary buttons
inline constexpr Rgb gold_light = hex(0xFFE08A);
inline constexpr Rgb orange = hex(0xFF7A1A);
inline constexpr Rgb pink = hex(0xFF5CA8);
inline constexpr Rgb teal = hex(0x1CC7C1);
inline constexpr Rgb grey = hex(0x9A93AD);
inline constexpr Rgb white = hex(0xFFFFFF);
}  // namespace palette

// The four player colours in turn order, as the game names them.
enum class Seat { Blue, Red, Green, Yellow };

constexpr Rgb seat_colour(Seat s) {
  switch (s) {
    case Seat::Blue:
      return palette::blue;
    case Seat::Red:
      return palette::red;
    case Seat::Green:
      return palette::green;
    case Seat::Yellow:
      return palette::yellow;
  }
  return palette::grey;
}

}  // namespace pawnrise::paint
