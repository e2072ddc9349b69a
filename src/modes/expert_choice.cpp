#include "modes/expert_choice.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/error.h"
#include "rules/board_geometry.h"

namespace pawnrise::modes {
namespace {

using rules::Colour;
using rules::kFinishIndex;
using rules::kLastLoopIndex;
using rules::kPinsPerColour;
using rules::kSix;

// --- the board as the search plays it: plain values, moved by the rules of rules/move_rules.h

struct Pin {
  bool yard = true;
  int at = 0;  // path index; left as it was while the pin waits in its yard
  bool on_final = false;
};

struct Side {
  Colour colour = Colour::Blue;
  std::array<Pin, kPinsPerColour> pins{};
  bool killer = false;
  bool out = false;  // finished
};

struct Board {
  std::array<Side, rules::kColourCount> sides{};
  int count = 0;
  rules::Rule rule = rules::Rule::Master;
};

// Where each colour's path indices 0 to 50 lie on the common loop, and back: the path index of
// a loop square for a colour, or -1 for the one square of the loop its pins never stand on.
struct LoopTables {
  std::array<std::array<int, kLastLoopIndex + 1>, rules::kColourCount> square{};
  std::array<std::array<int, rules::kLoopSquares>, rules::kColourCount> index{};
};

const LoopTables& loop_tables() {
  static const LoopTables t = [] {
    LoopTables out;
    for (Colour c : rules::kTurnOrder) {
      const auto ci = static_cast<std::size_t>(rules::index_of(c));
      out.index[ci].fill(-1);
      for (int i = 0; i <= kLastLoopIndex; ++i) {
        const int square = rules::board::loop_position(c, i).value_or(0);
        out.square[ci][static_cast<std::size_t>(i)] = square;
        out.index[ci][static_cast<std::size_t>(square)] = i;
      }
    }
    return out;
  }();
  return t;
}

int loop_square(Colour c, int at) {
  return loop_tables()
      .square[static_cast<std::size_t>(rules::index_of(c))][static_cast<std::size_t>(at)];
}
int path_index_of(Colour c, int square) {
  return loop_tables()
      .index[static_cast<std::size_t>(rules::index_of(c))][static_cast<std::size_t>(square)];
}

bool may_move(const Side& side, const Pin& pin, int v) {
  return rules::may_move({pin.yard, pin.at, pin.at, pin.on_final}, v, side.killer);
}

int stack_at(const Side& side, int at) {
  int n = 0;
  for (const Pin& p : side.pins) n += !p.yard && p.at == at ? 1 : 0;
  return n;
}

bool colour_done(const Board& b, const Side& side) {
  std::array<int, kPinsPerColour> finals{};
  for (std::size_t i = 0; i < finals.size(); ++i)
    finals[i] = side.pins[i].yard ? 0 : side.pins[i].at;
  return rules::colour_finished(b.rule, finals);
}

// Plays value v with one pin of side s, as a tap would; true when it earns an extra turn (a
// capture, or a pin reaching the finish).
bool play(Board& b, int s, int p, int v) {
  Side& me = b.sides[static_cast<std::size_t>(s)];
  Pin& q = me.pins[static_cast<std::size_t>(p)];
  if (q.yard) {  // entering: the pin is put on its entry square, where nobody is captured
    q.yard = false;
    q.at = rules::kEntryIndex;
    return false;
  }
  q.at += v;
  if (q.at == kFinishIndex) {
    q.on_final = false;
    if (colour_done(b, me)) me.out = true;
    return true;
  }
  q.on_final = true;
  if (q.at > kLastLoopIndex) return false;
  const int square = loop_square(me.colour, q.at);
  bool captured = false;
  for (int f = 0; f < b.count; ++f) {
    if (f == s) continue;
    Side& foe = b.sides[static_cast<std::size_t>(f)];
    for (Pin& r : foe.pins) {
      if (r.yard || r.at > kLastLoopIndex || loop_square(foe.colour, r.at) != square) continue;
      const rules::FoeMeeting m =
          rules::foe_meeting({false, r.on_final, stack_at(foe, r.at)}, {q.at, q.at});
      if (m == rules::FoeMeeting::Capture) {
        r.yard = true;
        captured = true;
      }
    }
  }
  if (captured) me.killer = true;
  return captured;
}

// --- the die's chances over one turn: a value below six ends the rolling; a six rolls again;
// a third six forfeits the turn

struct Rolls {
  std::array<int, rules::kRecordSlots> v{};
  int n = 0;  // 0: three sixes, the turn is lost
  double chance = 0;
};

const std::array<Rolls, 16>& turn_rolls() {
  static const std::array<Rolls, 16> all = [] {
    std::array<Rolls, 16> out{};
    std::size_t k = 0;
    double chance = 1.0 / rules::kDieFaces;
    for (int sixes = 0; sixes < rules::kRecordSlots; ++sixes, chance /= rules::kDieFaces)
      for (int last = 1; last < kSix; ++last) {
        Rolls& r = out[k++];
        for (int i = 0; i < sixes; ++i) r.v[static_cast<std::size_t>(i)] = kSix;
        r.v[static_cast<std::size_t>(sixes)] = last;
        r.n = sixes + 1;
        r.chance = chance;
      }
    out[k] = {{kSix, kSix, kSix}, 0, chance * rules::kDieFaces};
    return out;
  }();
  return all;
}

// The chance that one foe pin lands on a square d squares ahead in its next turn: a pin on the
// board stops at every partial sum of the values it plays; a pin in its yard first spends a six
// to enter, d then counting from its entry square.
struct HitTables {
  static constexpr int kReach = 3 * kSix;
  std::array<double, kReach + 1> board{};
  std::array<double, kReach + 1> yard{};
};

const HitTables& hit_tables() {
  static const HitTables t = [] {
    HitTables out;
    for (const Rolls& r : turn_rolls()) {
      if (r.n == 0) continue;
      auto sums = [&](int from, std::array<bool, HitTables::kReach + 1>& reached) {
        // Every subset of the values from `from` on, walked in record order.
        const int m = r.n - from;
        for (int mask = 1; mask < (1 << m); ++mask) {
          int s = 0;
          for (int i = 0; i < m; ++i)
            if (mask & (1 << i)) s += r.v[static_cast<std::size_t>(from + i)];
          reached[static_cast<std::size_t>(s)] = true;
        }
      };
      std::array<bool, HitTables::kReach + 1> on_board{}, from_yard{};
      sums(0, on_board);
      // Entering takes a six; any six of the record may be the one spent.
      for (int i = 0; i < r.n; ++i) {
        if (r.v[static_cast<std::size_t>(i)] != kSix) continue;
        std::array<bool, HitTables::kReach + 1> after{};
        sums(i + 1, after);
        for (std::size_t d = 0; d < after.size(); ++d) from_yard[d] = from_yard[d] || after[d];
      }
      for (std::size_t d = 1; d < on_board.size(); ++d) {
        if (on_board[d]) out.board[d] += r.chance;
        if (from_yard[d]) out.yard[d] += r.chance;
      }
    }
    return out;
  }();
  return t;
}

// --- the score of a position

// Weights in points of progress: one point per square walked.
constexpr double kEntered = 10;   // a pin out of its yard
constexpr double kInColumn = 12;  // in the home column: out of every foe's reach
constexpr double kHome = 56 + kEntered + kInColumn + 8;
constexpr double kKiller = 22;            // the home column is open to the colour
constexpr double kCaptureCost = 12;       // besides the progress lost: the foe's extra turn
constexpr double kOut = 4 * kHome + 200;  // a colour that has finished
constexpr double kExtraRoll = 9;          // an extra roll not looked into

// The chance that some foe's next turn lands on this lone pin of side s.
double danger(const Board& b, int s, const Pin& pin) {
  const Side& me = b.sides[static_cast<std::size_t>(s)];
  const int square = loop_square(me.colour, pin.at);
  const HitTables& h = hit_tables();
  double missed = 1;
  for (int f = 0; f < b.count; ++f) {
    const Side& foe = b.sides[static_cast<std::size_t>(f)];
    if (f == s || foe.out) continue;
    const int j = path_index_of(foe.colour, square);
    if (j < 0) continue;
    bool yard_counted = false;
    for (const Pin& r : foe.pins) {
      if (r.yard) {
        if (yard_counted || j > HitTables::kReach) continue;
        yard_counted = true;  // a second yard pin adds no roll the first lacked
        missed *= 1 - h.yard[static_cast<std::size_t>(j)];
        continue;
      }
      if (r.at > kLastLoopIndex) continue;
      const int d = j - r.at;
      if (d >= 1 && d <= HitTables::kReach) missed *= 1 - h.board[static_cast<std::size_t>(d)];
    }
  }
  return 1 - missed;
}

double side_score(const Board& b, int s) {
  const Side& me = b.sides[static_cast<std::size_t>(s)];
  if (me.out) return kOut;
  double sum = me.killer ? kKiller : 0;
  for (const Pin& p : me.pins) {
    if (p.yard) continue;
    if (p.at == kFinishIndex) {
      sum += kHome;
      continue;
    }
    double v = kEntered + p.at;
    if (p.at > kLastLoopIndex) {
      v += kInColumn;
    } else if (!rules::is_safe_index(p.at) && stack_at(me, p.at) == 1) {
      v -= danger(b, s, p) * (v + kCaptureCost);
    }
    sum += v;
  }
  return sum;
}

// Pins that stand alike lead to the same position: only the first of them is tried. All pins in a
// yard stand alike.
bool first_alike(std::array<int, kPinsPerColour>& tried, int& n_tried, const Pin& pin) {
  const int key = pin.yard ? -1 : pin.at;
  const auto end = tried.begin() + n_tried;
  if (std::find(tried.begin(), end, key) != end) return false;
  tried[static_cast<std::size_t>(n_tried++)] = key;
  return true;
}

// --- the search, always from the point of view of the colour choosing at the root

struct Search {
  int root = 0;
  double foe_weight = 1;

  double value(const Board& b) const {
    double foes = 0;
    for (int f = 0; f < b.count; ++f)
      if (f != root) foes += side_score(b, f);
    return side_score(b, root) - foe_weight * foes;
  }

  int next_side(const Board& b, int s) const {
    for (int k = 1; k <= b.count; ++k) {
      const int n = (s + k) % b.count;
      if (!b.sides[static_cast<std::size_t>(n)].out) return n;
    }
    return s;
  }

  bool over(const Board& b) const {
    // Two colours end with the first to finish; more end once the root's place is known.
    return b.sides[static_cast<std::size_t>(root)].out ||
           (b.count == 2 && std::ranges::any_of(b.sides, [](const Side& x) { return x.out; }));
  }

  // Side s has played its values; `extra` says whether it rolls again. `turns` more whole turns
  // are looked into, a foe's or an extra roll of the root's.
  double end_of_turn(const Board& b, int s, bool extra, int turns) const {
    if (over(b)) return value(b);
    if (extra && !b.sides[static_cast<std::size_t>(s)].out) {
      if (s == root && turns > 0) return turn(b, s, turns - 1);
      return value(b) + (s == root ? kExtraRoll : -foe_weight * kExtraRoll);
    }
    if (turns > 0) return turn(b, next_side(b, s), turns - 1);
    return value(b);
  }

  // The expected value of side s's whole turn, over the die's chances. Two sixes and a last value
  // (5 chances in 216) are counted as one six and that value: playing out every way of spending
  // two sixes would take three quarters of the work for a fortieth of the chance.
  double turn(const Board& b, int s, int turns) const {
    double sum = 0;
    std::array<double, kSix> one_six{};
    for (const Rolls& r : turn_rolls()) {
      double x = 0;
      if (r.n == 0) {
        x = end_of_turn(b, s, false, turns);
      } else if (r.n == rules::kRecordSlots) {
        x = one_six[static_cast<std::size_t>(r.v[2])];
      } else {
        x = values(b, s, std::span<const int>(r.v.data(), static_cast<std::size_t>(r.n)), false,
                   turns);
        if (r.n == 2) one_six[static_cast<std::size_t>(r.v[1])] = x;
      }
      sum += r.chance * x;
    }
    return sum;
  }

  // Side s plays the stored values in order, each with the pin that suits it best: the root takes
  // its best, a foe the root's worst.
  double values(const Board& b, int s, std::span<const int> vals, bool extra, int turns) const {
    if (vals.empty() || over(b)) return end_of_turn(b, s, extra, turns);
    const Side& side = b.sides[static_cast<std::size_t>(s)];
    const int v = vals.front();
    bool any = false;
    double best = 0;
    std::array<int, kPinsPerColour> tried{};
    int n_tried = 0;
    for (int p = 0; p < kPinsPerColour; ++p) {
      const Pin& pin = side.pins[static_cast<std::size_t>(p)];
      if (!may_move(side, pin, v) || !first_alike(tried, n_tried, pin)) continue;
      Board next = b;
      const bool earned = play(next, s, p, v);
      const double x = values(next, s, vals.subspan(1), extra || earned, turns);
      if (!any || (s == root ? x > best : x < best)) best = x;
      any = true;
    }
    // No pin can use the value: the rest of the record is dropped with it.
    if (!any) return end_of_turn(b, s, extra, turns);
    return best;
  }
};

Board board_of(const MatchView& view, int& mover) {
  Board b;
  b.rule = view.rule;
  mover = -1;
  for (const SeatView& seat : view.seats) {
    check(b.count < rules::kColourCount, [] { return std::string("more than four seats"); });
    Side& side = b.sides[static_cast<std::size_t>(b.count)];
    side.colour = seat.colour;
    side.killer = seat.killer;
    side.out = seat.finished;
    for (std::size_t i = 0; i < side.pins.size(); ++i) {
      const rules::PinPlace& p = seat.pins[i];
      side.pins[i] = {p.at_home, p.current, p.on_final};
    }
    if (seat.colour == view.mover) mover = b.count;
    ++b.count;
  }
  check(mover >= 0, [] { return std::string("the mover has no seat"); });
  return b;
}

}  // namespace

int expert_pick(const MatchView& view, ExpertDepth depth) {
  check(!view.offered.empty(), [] { return std::string("no pin is offered"); });
  int s = 0;
  const Board b = board_of(view, s);
  Search search{s, b.count == 2 ? 1.0 : 1.0 / 3};
  std::array<int, rules::kRecordSlots> vals{};
  std::size_t n = 0;
  vals[n++] = view.die;
  for (int v : view.later)
    if (v > 0) vals[n++] = v;
  const std::span<const int> rest(vals.data() + 1, n - 1);
  int best = 0;
  double best_value = 0;
  std::array<int, kPinsPerColour> tried{};
  int n_tried = 0;
  for (std::size_t i = 0; i < view.offered.size(); ++i) {
    const int p = view.offered[i];
    check(p >= 0 && p < kPinsPerColour,
          [p] { return "no pin " + std::to_string(p) + " to offer"; });
    const Pin& pin = b.sides[static_cast<std::size_t>(s)].pins[static_cast<std::size_t>(p)];
    if (!first_alike(tried, n_tried, pin)) continue;
    Board next = b;
    const bool earned = play(next, s, p, view.die);
    const double x = search.values(next, s, rest, view.extra_turn || earned, depth.turns);
    if (i == 0 || x > best_value) {
      best = static_cast<int>(i);
      best_value = x;
    }
  }
  return best;
}

}  // namespace pawnrise::modes
