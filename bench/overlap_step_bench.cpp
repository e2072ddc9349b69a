// The overlap step of a board like a match's: 300 squares and 16 pins on them, one pin walking
// from square to square. Each step in which the pin moves is followed by one in which nothing
// does, the floor: `moving_over_still` is what the moving pin costs on top of a step that only
// takes every area's place and tells the pairs going on.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/overlap.h"

namespace pawnrise {
namespace {

class Counter : public Behaviour {
 public:
  void on_overlap_stay(GameObject&) override { ++touches; }
  int touches = 0;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_OverlapStepOnePinWalkingOver300Squares(benchmark::State& state) {
  App app;
  GameObject& board = app.create_root("Board");
  board.transform().sx = board.transform().sy = 40;
  constexpr int kColumns = 20, kSquares = 300;
  auto square_x = [](int i) { return float(i % kColumns) - kColumns / 2.0f; };
  auto square_y = [](int i) { return float(i / kColumns) - 7.0f; };
  for (int i = 0; i < kSquares; ++i) {
    GameObject& s = board.add_child("Square" + std::to_string(i));
    s.transform().x = square_x(i);
    s.transform().y = square_y(i);
    s.add<Area>(Area::box(0.9f, 0.9f));
  }
  std::vector<GameObject*> pins;
  for (int i = 0; i < 16; ++i) {
    GameObject& p = board.add_child("Pin" + std::to_string(i));
    p.transform().x = square_x(i * 17);
    p.transform().y = square_y(i * 17);
    p.add<Area>(Area::circle(0.3f));
    p.add<Counter>();
    pins.push_back(&p);
  }
  app.frame(Clock::kFixedStep);
  int at = 0;
  std::vector<double> moving_us, still_us;
  using Steady = std::chrono::steady_clock;
  for (auto _ : state) {
    at = (at + 1) % kSquares;
    pins[0]->transform().x = square_x(at);
    pins[0]->transform().y = square_y(at);
    const auto t0 = Steady::now();
    app.frame(Clock::kFixedStep);
    const auto t1 = Steady::now();
    app.frame(Clock::kFixedStep);
    const auto t2 = Steady::now();
    moving_us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    still_us.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  state.counters["moving_step_us"] = median(moving_us);
  state.counters["still_step_us"] = median(still_us);
  state.counters["moving_over_still"] = median(moving_us) / std::max(median(still_us), 1e-9);
}
BENCHMARK(BM_OverlapStepOnePinWalkingOver300Squares)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pawnrise
