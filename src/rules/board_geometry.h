#pragma once

// The one table of the board: where every square, yard spot and area lies in the board layer.
// The match screens place waypoints, pins and areas from it and the desktop paints the board from
// it, so what is drawn is what the overlaps see.
//
// Board-layer units: origin at the board's centre, y up, one square is kSquareSize wide. The
// board is a 15 x 15 grid of cells: the cross of three-cell arms, a 6 x 6 yard in each corner and
// a 3 x 3 centre holding the four finishes. Play runs clockwise: Blue enters at the bottom left,
// then Red (top left), Green (top right), Yellow (bottom right), entries 13 loop squares apart.

#include <array>
#include <optional>
#include <vector>

#include "rules/types.h"

namespace pawnrise::rules::board {

struct Point {
  float x = 0, y = 0;
};

// An axis-aligned rectangle by its centre and size.
struct Rect {
  float cx = 0, cy = 0, w = 0, h = 0;
};

// A cell of the 15 x 15 grid: column from the left, row from the bottom.
struct Cell {
  int col = 0, row = 0;
};

inline constexpr int kGridCells = 15;
inline constexpr float kSquareSize = 80.0f;
inline constexpr float kBoardExtent = kGridCells * kSquareSize;  // width and height

// The pin's overlap circle at scale 1. Two pins on one square lie at most 2 x 15 x sqrt 2 = 42.4
// apart (both at scale 0.5 in opposite corners), so 2 x 0.5 x 46 = 46 always reaches; two pins on
// neighbouring squares lie at least 80 - 30 = 50 apart at 0.5 and 80 at 0.8, which 46 and 73.6
// never reach. The geometry test proves this over every square.
inline constexpr float kPinRadius = 46.0f;
// The area counters' circle: reaches a pin of its own square in any corner, never the next one.
inline constexpr float kCounterRadius = 20.0f;
// Yard spots of one colour lie this far apart in x and y; more than a yard pin's diameter.
inline constexpr float kYardSpotSpacing = 160.0f;
// The yard area's square side: covers the spots (and a captured pin's brief shift) and keeps
// more than a pin's reach away from every square.
inline constexpr float kYardAreaSide = 320.0f;

// How the board layer sits on the 1080 x 1920 canvas, in canvas pixels. The die's board units
// (the per-colour die positions such as (0.04, -3.74)) are kDieUnitPixels pixels each, measured
// from kDieOriginY, so the die sits beside the record holder above and below the board.
inline constexpr float kLayerPixelsPerUnit = 1000.0f / kBoardExtent;
inline constexpr float kDieUnitPixels = 133.3f;
inline constexpr float kDieOriginY = -146.5f;
inline constexpr float kBoardCentreY = -72.5f;
// The four-colour screen draws its bars, board and die rows this much smaller and raised by this
// many pixels, so the banner a match keeps at the bottom never covers the bottom players' bars.
inline constexpr float kPlayAreaScale = 0.94f;
inline constexpr float kPlayAreaRaise = 80.0f;

// Centre of a grid cell in board-layer units.
Point cell_centre(Cell c);

// The 52 squares of the common loop, loop position 0 being Blue's entry square.
Cell loop_cell(int loop_position);

// Loop position of a colour's path index 0 to 50; nothing for the home column and the finish.
std::optional<int> loop_position(Colour c, int path_index);

// The square of a colour's path index 0 to 56.
Cell path_cell(Colour c, int path_index);
Point waypoint(Colour c, int path_index);

// Yard spots `HomePositionSaver` of a colour's pins 0 to 3 (pin number minus one).
Point yard_spot(Colour c, int pin);
// The yard's painted 6 x 6 corner and the smaller yard area inside it.
Rect yard_rect(Colour c);
Rect yard_area(Colour c);

// What stands on a loop square besides pins.
enum class Counter { None, Stop, Safe };
Counter counter_on(int loop_position);
bool is_safe_square(int loop_position);
// The colour whose entry square this is.
std::optional<Colour> entry_of(int loop_position);

// Every cell the painter draws: the loop, the home columns and the finishes.
enum class SquareKind { Loop, HomeColumn, Finish };
struct Square {
  Cell cell;
  Point centre;
  SquareKind kind = SquareKind::Loop;
  std::optional<Colour> colour;  // home column, finish and entry squares are coloured
  bool safe = false;
  bool entry = false;
  int loop_position = -1;  // -1 off the loop
};
const std::vector<Square>& squares();

}  // namespace pawnrise::rules::board
