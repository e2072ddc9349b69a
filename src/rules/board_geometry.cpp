#include "rules/board_geometry.h"

#include "platform/error.h"

namespace pawnrise::rules::board {
namespace {

// The loop, clockwise from Blue's entry square, arm by arm: each arm gives its inward lane going
// out, its tip, then its outward lane coming in. The step from one arm to the next is diagonal.
constexpr std::array<Cell, kLoopSquares> kLoop = {{
    // bottom arm, west lane, going up from Blue's entry
    {6, 1},
    {6, 2},
    {6, 3},
    {6, 4},
    {6, 5},
    // left arm
    {5, 6},
    {4, 6},
    {3, 6},
    {2, 6},
    {1, 6},
    {0, 6},
    {0, 7},
    {0, 8},
    {1, 8},
    {2, 8},
    {3, 8},
    {4, 8},
    {5, 8},
    // top arm
    {6, 9},
    {6, 10},
    {6, 11},
    {6, 12},
    {6, 13},
    {6, 14},
    {7, 14},
    {8, 14},
    {8, 13},
    {8, 12},
    {8, 11},
    {8, 10},
    {8, 9},
    // right arm
    {9, 8},
    {10, 8},
    {11, 8},
    {12, 8},
    {13, 8},
    {14, 8},
    {14, 7},
    {14, 6},
    {13, 6},
    {12, 6},
    {11, 6},
    {10, 6},
    {9, 6},
    // bottom arm, east lane, going down, its tip, and the square before Blue's entry
    {8, 5},
    {8, 4},
    {8, 3},
    {8, 2},
    {8, 1},
    {8, 0},
    {7, 0},
    {6, 0},
}};

// First home-column cell and the step along the column, per colour; the finish is one step on.
struct HomeColumn {
  Cell first;
  int dcol, drow;
};
constexpr std::array<HomeColumn, kColourCount> kHomeColumns = {{
    {{7, 1}, 0, 1},    // Blue, up from the bottom
    {{1, 7}, 1, 0},    // Red, in from the left
    {{7, 13}, 0, -1},  // Green, down from the top
    {{13, 7}, -1, 0},  // Yellow, in from the right
}};

// Centre of each yard corner.
constexpr std::array<Point, kColourCount> kYardCentres = {{
    {-360.0f, -360.0f},  // Blue, bottom left
    {-360.0f, 360.0f},   // Red, top left
    {360.0f, 360.0f},    // Green, top right
    {360.0f, -360.0f},   // Yellow, bottom right
}};

void check_index(int path_index) {
  check(path_index >= kEntryIndex && path_index <= kFinishIndex,
        "path index " + std::to_string(path_index) + " is outside 0 to 56");
}

}  // namespace

Point cell_centre(Cell c) {
  return {(static_cast<float>(c.col) - 7.0f) * kSquareSize,
          (static_cast<float>(c.row) - 7.0f) * kSquareSize};
}

Cell loop_cell(int loop_position) {
  check(loop_position >= 0 && loop_position < kLoopSquares, "loop position out of range");
  return kLoop[static_cast<std::size_t>(loop_position)];
}

std::optional<int> loop_position(Colour c, int path_index) {
  check_index(path_index);
  if (path_index > kLastLoopIndex) return std::nullopt;
  return (index_of(c) * kEntrySpacing + path_index) % kLoopSquares;
}

Cell path_cell(Colour c, int path_index) {
  if (auto loop = loop_position(c, path_index)) return loop_cell(*loop);
  const HomeColumn& h = kHomeColumns[static_cast<std::size_t>(index_of(c))];
  int step = path_index - kFirstHomeColumnIndex;  // 0..5, 5 being the finish
  return {h.first.col + h.dcol * step, h.first.row + h.drow * step};
}

Point waypoint(Colour c, int path_index) {
  return cell_centre(path_cell(c, path_index));
}

Point yard_spot(Colour c, int pin) {
  check(pin >= 0 && pin < kPinsPerColour, "a colour has pins 0 to 3");
  const Point centre = kYardCentres[static_cast<std::size_t>(index_of(c))];
  const float half = kYardSpotSpacing / 2.0f;
  const float dx = (pin % 2 == 0) ? -half : half;
  const float dy = (pin < 2) ? half : -half;
  return {centre.x + dx, centre.y + dy};
}

Rect yard_rect(Colour c) {
  const Point centre = kYardCentres[static_cast<std::size_t>(index_of(c))];
  return {centre.x, centre.y, 6 * kSquareSize, 6 * kSquareSize};
}

Rect yard_area(Colour c) {
  const Point centre = kYardCentres[static_cast<std::size_t>(index_of(c))];
  return {centre.x, centre.y, kYardAreaSide, kYardAreaSide};
}

std::optional<Colour> entry_of(int loop_position) {
  if (loop_position < 0 || loop_position % kEntrySpacing != 0) return std::nullopt;
  return kTurnOrder[static_cast<std::size_t>(loop_position / kEntrySpacing)];
}

bool is_safe_square(int loop_position) {
  // Blue's path index equals the loop position, and the safe indices name the same squares on
  // every path.
  return loop_position >= 0 && loop_position < kLoopSquares && is_safe_index(loop_position);
}

// Pins of different colours may rest together on every safe square, and two of them drawn at
// full size on one spot would hide each other: every safe square lays the colours out in
// corners. No square needs the counter that only redraws a single-colour square.
Counter counter_on(int loop_position) {
  return is_safe_square(loop_position) ? Counter::Stop : Counter::None;
}

const std::vector<Square>& squares() {
  static const std::vector<Square> table = [] {
    std::vector<Square> out;
    for (int p = 0; p < kLoopSquares; ++p) {
      Square s;
      s.cell = loop_cell(p);
      s.centre = cell_centre(s.cell);
      s.kind = SquareKind::Loop;
      s.colour = entry_of(p);
      s.entry = s.colour.has_value();
      s.safe = is_safe_square(p);
      s.loop_position = p;
      out.push_back(s);
    }
    for (Colour c : kTurnOrder) {
      for (int i = kFirstHomeColumnIndex; i <= kFinishIndex; ++i) {
        Square s;
        s.cell = path_cell(c, i);
        s.centre = cell_centre(s.cell);
        s.kind = i == kFinishIndex ? SquareKind::Finish : SquareKind::HomeColumn;
        s.colour = c;
        out.push_back(s);
      }
    }
    return out;
  }();
  return table;
}

}  // namespace pawnrise::rules::board
