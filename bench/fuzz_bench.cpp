// Random play as the fuzzer makes it, every invariant checked after every action: how many
// actions a second it gets through. The figure of a long run under the sanitizers is kept in
// bench/README.md.

#include <benchmark/benchmark.h>

#include "script/fuzz.h"

namespace {

void BM_FuzzEvents(benchmark::State& state) {
  std::uint64_t seed = 1;
  long events = 0;
  for (auto _ : state) {
    const pawnrise::fuzz::Outcome out = pawnrise::fuzz::run({seed++, state.range(0)});
    if (!out.failure.empty()) state.SkipWithError(out.failure.c_str());
    events += out.events;
  }
  state.SetItemsProcessed(events);
}
BENCHMARK(BM_FuzzEvents)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
