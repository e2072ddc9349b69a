// A four-colour offline match played to completion by a bot that taps as soon as it may, in
// virtual time at 60 frames a second: matches per second and virtual seconds per real second.

#include <benchmark/benchmark.h>

#include <chrono>

#include "../tests/offline_bot.h"
#include "bench_scenes.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

namespace {

using namespace pawnrise;

void FourColourMatchToCompletion(benchmark::State& state) {
  std::uint64_t seed = 1;
  double virtual_seconds = 0;
  double real_seconds = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    App app(AppConfig{{}, seed});
    bench::seat_four_colours(app);
    app.frame(1.0 / 60);  // the match starts on its first frame
    testing::TappingBot bot(seed++);
    while (!rules::Dice2D_Rotation::GameWin && app.time().real < 4 * 3600) {
      bot.act(app);
      app.frame(1.0 / 60);
    }
    if (!rules::Dice2D_Rotation::GameWin) state.SkipWithError("a match did not complete");
    virtual_seconds += app.time().real;
    real_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  }
  state.counters["matches_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["virtual_per_real"] = real_seconds > 0 ? virtual_seconds / real_seconds : 0;
  state.counters["virtual_s_per_match"] = virtual_seconds / static_cast<double>(state.iterations());
}
BENCHMARK(FourColourMatchToCompletion)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
