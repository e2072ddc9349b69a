#pragma once

// The opponent search of the one-versus-one entry: a quick roll of names that looks like
// matchmaking, then an opponent drawn from a fixed table with a picture of its half of the
// picture set. Everything here happens on the device.

#include <array>
#include <string>
#include <string_view>

#include "platform/random.h"

namespace pawnrise::modes {

inline constexpr int kOpponentRows = 40;
inline constexpr int kSearchRollNames = 38;

// Rows 0 to 20 go with pictures 1 to 15, rows 21 to 39 with pictures 16 to 30.
inline constexpr int kFirstRowOfSecondHalf = 21;
inline constexpr int kFirstPicture = 1;
inline constexpr int kLastPictureOfFirstHalf = 15;
inline constexpr int kLastPicture = 30;

// Seconds of real time: each name of the roll stays this long, the drawn one this long more.
inline constexpr double kRollStep = 0.08;
inline constexpr double kDrawnShown = 0.5;

extern const std::array<std::string_view, kOpponentRows> kOpponentNames;
extern const std::array<std::string_view, kSearchRollNames> kSearchRoll;

struct Opponent {
  int row = 0;
  std::string name;
  int picture = kFirstPicture;  // the number of "Pic/<n>"
};

// The resource name of opponent picture `number`: "Pic/17".
std::string opponent_picture(std::string_view number);

// A fresh draw: every search forgets the last one, so the same opponent may come twice.
Opponent draw_opponent(Random& random);

}  // namespace pawnrise::modes
