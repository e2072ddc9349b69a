// Random play as the fuzzer makes it, every invariant checked after every action, each run in a
// child process as `pawnrise fuzz` runs it: how many actions a second it gets through, against
// the floor of the same number of bare one-frame waits on the main menu, replayed in this
// process with the same checks. The figure of a long run is kept in bench/README.md.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "script/fuzz.h"

namespace {

constexpr long kEvents = 2000;

void BM_FuzzEventsFloorBareWaits(benchmark::State& state) {
  std::vector<std::string> script = {"seed 1", "pref set StartGame text nothing",
                                     "pref set isLogin int 1", "screen MainMenu"};
  script.resize(script.size() + kEvents, "wait 0.02");
  for (auto _ : state) {
    if (auto broken = pawnrise::fuzz::replay(script)) state.SkipWithError(broken->c_str());
  }
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_FuzzEventsFloorBareWaits)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FuzzEvents(benchmark::State& state) {
  std::uint64_t seed = 1;
  long events = 0;
  for (auto _ : state) {
    const pawnrise::fuzz::Outcome out = pawnrise::fuzz::run({seed++, kEvents, {}});
    if (!out.failure.empty()) state.SkipWithError(out.failure.c_str());
    events += out.events;
  }
  state.SetItemsProcessed(events);
}
// Wall time: the play's own time is spent in the child, which this process's CPU clock never
// sees.
BENCHMARK(BM_FuzzEvents)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
