#include "desktop/paint/board_plan.h"

#include "rules/board_geometry.h"

namespace pawnrise::paint {

namespace board = rules::board;

namespace {

Seat seat_of(rules::Colour c) {
  switch (c) {
    case rules::Colour::Blue:
      return Seat::Blue;
    case rules::Colour::Red:
      return Seat::Red;
    case rules::Colour::Green:
      return Seat::Green;
    case rules::Colour::Yellow:
      return Seat::Yellow;
  }
  return Seat::Blue;
}

// Board units (origin at the centre, y up) to fractions of the picture (origin top left, y down).
double fx(float x) {
  return (x + board::kBoardExtent / 2) / board::kBoardExtent;
}
double fy(float y) {
  return (board::kBoardExtent / 2 - y) / board::kBoardExtent;
}

BoardPlan plan_from_geometry() {
  BoardPlan plan;
  plan.square = board::kSquareSize / board::kBoardExtent;
  for (const board::Square& s : board::squares()) {
    // The finishes lie in the centre, which the triangles paint.
    if (s.kind == board::SquareKind::Finish) continue;
    BoardPlan::Square q{};
    q.x = fx(s.centre.x);
    q.y = fy(s.centre.y);
    if (s.colour) q.owner = seat_of(*s.colour);
    q.safe = s.safe;
    q.entry = s.entry;
    plan.squares.push_back(q);
  }
  for (rules::Colour c : rules::kTurnOrder) {
    board::Rect r = board::yard_rect(c);
    BoardPlan::Yard y{seat_of(c),
                      {fx(r.cx - r.w / 2), fy(r.cy + r.h / 2), r.w / board::kBoardExtent,
                       r.h / board::kBoardExtent},
                      {}};
    for (int pin = 0; pin < rules::kPinsPerColour; ++pin) {
      board::Point p = board::yard_spot(c, pin);
      y.spots.emplace_back(fx(p.x), fy(p.y));
    }
    plan.yards.push_back(y);
  }
  // The centre is the 3 x 3 block around the middle cell; each colour's triangle sits on the side
  // its home column arrives from, which is where its finish cell lies.
  const float half = 1.5f * board::kSquareSize;
  plan.centre = {fx(-half), fy(half), 2 * half / board::kBoardExtent,
                 2 * half / board::kBoardExtent};
  for (rules::Colour c : rules::kTurnOrder) {
    board::Point f = board::waypoint(c, rules::kFinishIndex);
    BoardPlan::Triangle t{seat_of(c), 0, 0, 0, 0};
    if (f.y < -1) {  // from below
      t = {seat_of(c), fx(-half), fy(-half), fx(half), fy(-half)};
    } else if (f.y > 1) {
      t = {seat_of(c), fx(-half), fy(half), fx(half), fy(half)};
    } else if (f.x < -1) {
      t = {seat_of(c), fx(-half), fy(half), fx(-half), fy(-half)};
    } else {
      t = {seat_of(c), fx(half), fy(half), fx(half), fy(-half)};
    }
    plan.triangles.push_back(t);
  }
  return plan;
}

}  // namespace

const BoardPlan& board_plan() {
  static const BoardPlan plan = plan_from_geometry();
  return plan;
}

}  // namespace pawnrise::paint
