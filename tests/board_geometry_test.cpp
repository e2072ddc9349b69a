// The board's geometry decides every meeting of pins, so it is proven here over every square of
// every path, at every scale and shift the rules draw a pin with.

#include "rules/board_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace pawnrise::rules::board {
namespace {

struct Circle {
  Point c;
  float r;
};

bool overlap(const Circle& a, const Circle& b) {
  return std::hypot(a.c.x - b.c.x, a.c.y - b.c.y) < a.r + b.r;
}

bool overlap(const Circle& a, const Rect& box) {
  const float nx = std::clamp(a.c.x, box.cx - box.w / 2, box.cx + box.w / 2);
  const float ny = std::clamp(a.c.y, box.cy - box.h / 2, box.cy + box.h / 2);
  return std::hypot(a.c.x - nx, a.c.y - ny) < a.r;
}

// Every way a pin on a square is drawn: normally in the middle, or small in one of the corners.
std::vector<Circle> pin_placements(Point square) {
  std::vector<Circle> out = {{square, kPinRadius * kBoardScale}};
  for (float sx : {-kShareShift, kShareShift})
    for (float sy : {-kShareShift, kShareShift})
      out.push_back({{square.x + sx, square.y + sy}, kPinRadius * kSharedScale});
  return out;
}

struct Waypoint {
  Colour colour;
  int index;
  Cell cell;
  Point centre;
};

std::vector<Waypoint> all_waypoints() {
  std::vector<Waypoint> out;
  for (Colour c : kTurnOrder)
    for (int i = 0; i < kWaypointsPerPath; ++i)
      out.push_back({c, i, path_cell(c, i), waypoint(c, i)});
  return out;
}

bool same_cell(Cell a, Cell b) {
  return a.col == b.col && a.row == b.row;
}

TEST(BoardGeometry, EveryPathRunsOnceRoundTheSharedLoopIntoItsOwnHomeColumn) {
  for (Colour c : kTurnOrder) {
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < kWaypointsPerPath; ++i)
      cells.insert({path_cell(c, i).col, path_cell(c, i).row});
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(kWaypointsPerPath)) << colour_text(c);
    // Consecutive waypoints are neighbours on the grid (diagonal at the arms' corners).
    for (int i = 1; i < kWaypointsPerPath; ++i) {
      Cell a = path_cell(c, i - 1), b = path_cell(c, i);
      EXPECT_LE(std::abs(a.col - b.col), 1) << colour_text(c) << " " << i;
      EXPECT_LE(std::abs(a.row - b.row), 1) << colour_text(c) << " " << i;
    }
    // The other colours' entry squares are 13, 26 and 39 of this path.
    for (int k = 1; k < kColourCount; ++k) {
      auto other = entry_of(*loop_position(c, k * kEntrySpacing));
      ASSERT_TRUE(other.has_value());
      EXPECT_NE(*other, c);
    }
    // No other colour ever stands in this colour's home column or finish.
    for (int i = kFirstHomeColumnIndex; i <= kFinishIndex; ++i)
      for (const Waypoint& w : all_waypoints())
        if (w.colour != c) {
          EXPECT_FALSE(same_cell(w.cell, path_cell(c, i)));
        }
  }
}

TEST(BoardGeometry, TheSafeIndicesNameTheSameEightSquaresForEveryColour) {
  std::set<int> blue_safe;
  for (int i : kSafeIndices) blue_safe.insert(*loop_position(Colour::Blue, i));
  for (Colour c : kTurnOrder) {
    std::set<int> safe;
    for (int i : kSafeIndices) safe.insert(*loop_position(c, i));
    EXPECT_EQ(safe, blue_safe) << colour_text(c);
  }
  for (int p = 0; p < kLoopSquares; ++p)
    EXPECT_EQ(counter_on(p) != Counter::None, blue_safe.count(p) == 1) << "loop square " << p;
}

TEST(BoardGeometry, PinsOnOneSquareAlwaysMeetAndPinsOnDifferentSquaresNever) {
  const auto points = all_waypoints();
  for (const Waypoint& a : points) {
    for (const Waypoint& b : points) {
      const bool same = same_cell(a.cell, b.cell);
      for (const Circle& pa : pin_placements(a.centre))
        for (const Circle& pb : pin_placements(b.centre))
          ASSERT_EQ(overlap(pa, pb), same) << colour_text(a.colour) << " " << a.index << " / "
                                           << colour_text(b.colour) << " " << b.index;
    }
  }
}

TEST(BoardGeometry, ACounterSeesEveryPinOnItsSquareAndNoneElsewhere) {
  const auto points = all_waypoints();
  for (int p = 0; p < kLoopSquares; ++p) {
    if (counter_on(p) == Counter::None) continue;
    const Circle counter{cell_centre(loop_cell(p)), kCounterRadius};
    for (const Waypoint& w : points)
      for (const Circle& pin : pin_placements(w.centre))
        ASSERT_EQ(overlap(counter, pin), same_cell(w.cell, loop_cell(p)))
            << "counter on " << p << ", " << colour_text(w.colour) << " " << w.index;
    for (Colour c : kTurnOrder) EXPECT_FALSE(overlap(counter, yard_area(c)));
  }
}

TEST(BoardGeometry, YardAreasHoldTheirOwnPinsAndMeetNoSquare) {
  const auto points = all_waypoints();
  for (Colour c : kTurnOrder) {
    const Rect area = yard_area(c);
    for (const Waypoint& w : points)
      for (const Circle& pin : pin_placements(w.centre))
        ASSERT_FALSE(overlap(pin, area)) << colour_text(c) << " area, " << w.index;
    for (int i = 0; i < kPinsPerColour; ++i) {
      const Point spot = yard_spot(c, i);
      const Circle at_home{spot, kPinRadius * kYardScale};
      // A captured pin is shifted once before the area puts it back: it must still be seen.
      const Circle shifted{{spot.x + kShareShift, spot.y + kShareShift}, kPinRadius * kSharedScale};
      EXPECT_TRUE(overlap(at_home, area));
      EXPECT_TRUE(overlap(shifted, area));
      for (const Waypoint& w : points)
        for (const Circle& pin : pin_placements(w.centre)) ASSERT_FALSE(overlap(at_home, pin));
      // Pins of one colour in the yard must not look like a stack.
      for (int j = 0; j < kPinsPerColour; ++j)
        if (j != i) {
          EXPECT_FALSE(overlap(at_home, Circle{yard_spot(c, j), kPinRadius}));
        }
      for (Colour other : kTurnOrder)
        if (other != c) {
          EXPECT_FALSE(overlap(at_home, yard_area(other)));
        }
    }
  }
}

TEST(BoardGeometry, ThePainterTableCoversTheBoardOnce) {
  std::set<std::pair<int, int>> cells;
  int finishes = 0, entries = 0, safe = 0;
  for (const Square& s : squares()) {
    EXPECT_TRUE(cells.insert({s.cell.col, s.cell.row}).second);
    EXPECT_LE(std::abs(s.centre.x) + kSquareSize / 2, kBoardExtent / 2);
    EXPECT_LE(std::abs(s.centre.y) + kSquareSize / 2, kBoardExtent / 2);
    finishes += s.kind == SquareKind::Finish;
    entries += s.entry;
    safe += s.safe;
  }
  EXPECT_EQ(cells.size(), static_cast<std::size_t>(kLoopSquares + kColourCount * 6));
  EXPECT_EQ(finishes, kColourCount);
  EXPECT_EQ(entries, kColourCount);
  EXPECT_EQ(safe, 8);
}

}  // namespace
}  // namespace pawnrise::rules::board
