#pragma once

#include <optional>
#include <vector>

#include "desktop/paint/palette.h"

namespace pawnrise::paint {

// What a board skin draws, in fractions of the picture (0..1 across, 0..1 down): the squares of
// the loop and the home columns, the four yards and the centre. Built once from the match's board
// geometry so the painted squares lie exactly under the waypoints the pins walk to.
struct BoardPlan {
  struct Square {
    double x, y;                // centre
    std::optional<Seat> owner;  // coloured: a home column square or a colour's entry square
    bool safe = false;          // no capture here: drawn with a star
    bool entry = false;         // where a colour's pins come onto the board
  };
  struct Box {
    double x, y, w, h;  // top-left corner and size
  };
  struct Yard {
    Seat seat;
    Box box;
    std::vector<std::pair<double, double>> spots;  // where the pins wait
  };
  double square = 0;  // side of one square
  std::vector<Square> squares;
  std::vector<Yard> yards;
  Box centre{};
  // Entry direction of each seat's home column into the centre, for the centre triangles:
  // the triangle of a seat points from the side its column arrives at.
  struct Triangle {
    Seat seat;
    double ax, ay, bx, by;  // the triangle's outer edge; the third corner is the centre
  };
  std::vector<Triangle> triangles;
};

// The plan of the match board, from the board geometry table.
const BoardPlan& board_plan();

}  // namespace pawnrise::paint
