// The game over a long run, as the window plays it: with its data folder (the store and the
// analytics log on disk) and no journal.
//  - FourColourMatchWithFiles: a bot's four-colour match in virtual time, `virtual_per_real_files`
//    beside `virtual_per_real_no_files`, the same matches with no files at all, in the same run.
//    Each match is a game started on a fresh data folder and ended after it; the `_in_play`
//    figures leave out that start and end (making, opening and closing the store, building the
//    screens), as in a window that plays one match after another.
//  - ThousandMatchesInOneGame: one game plays 1000 matches one after the other; the resident
//    memory after the 1000th over that after the 10th is `rss_1000_over_10`.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "../tests/offline_bot.h"
#include "../tests/temp_dir.h"
#include "bench_scenes.h"
#include "platform/app.h"
#include "rules/offline_match.h"

namespace {

using namespace pawnrise;

// Plays one match to its end on the screen `app` shows; the virtual seconds it took.
double play_match(App& app, std::uint64_t seed) {
  const double began = app.time().real;
  bench::seat_four_colours(app);
  app.frame(1.0 / 60);  // the match starts on its first frame
  testing::TappingBot bot(seed);
  while (!rules::Dice2D_Rotation::GameWin && app.time().real - began < 4 * 3600) {
    bot.act(app);
    app.frame(1.0 / 60);
  }
  return app.time().real - began;
}

AppConfig window_like(const std::filesystem::path& folder, std::uint64_t seed) {
  AppConfig config;
  config.data_folder = folder;
  config.seed = seed;
  config.keep_journal = false;
  return config;
}

double resident_mb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void FourColourMatchWithFiles(benchmark::State& state) {
  std::uint64_t seed = 1;
  double with_virtual = 0, with_real = 0, without_virtual = 0, without_real = 0;
  double with_in_play = 0, without_in_play = 0;
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  for (auto _ : state) {
    // The same seed with files and without, one after the other, so both see the same machine.
    for (bool files : {true, false}) {
      testing_support::TempDir folder("pawnrise-bench");
      const auto began = Clock::now();
      double played = 0, in_play = 0;
      {
        App app(files ? window_like(folder.path(), seed) : AppConfig{{}, seed});
        const auto play_began = Clock::now();
        played = play_match(app, seed);
        in_play = seconds(Clock::now() - play_began);
      }
      const double real = seconds(Clock::now() - began);
      (files ? with_virtual : without_virtual) += played;
      (files ? with_real : without_real) += real;
      (files ? with_in_play : without_in_play) += in_play;
    }
    ++seed;
  }
  state.counters["virtual_per_real_files"] = with_virtual / std::max(with_real, 1e-9);
  state.counters["virtual_per_real_no_files"] = without_virtual / std::max(without_real, 1e-9);
  state.counters["virtual_per_real_files_in_play"] = with_virtual / std::max(with_in_play, 1e-9);
  state.counters["virtual_per_real_no_files_in_play"] =
      without_virtual / std::max(without_in_play, 1e-9);
}
BENCHMARK(FourColourMatchWithFiles)->Unit(benchmark::kMillisecond)->Iterations(5);

void ThousandMatchesInOneGame(benchmark::State& state) {
  for (auto _ : state) {
    testing_support::TempDir folder("pawnrise-bench");
    App app(window_like(folder.path(), 7));
    double after_10 = 0;
    for (int match = 1; match <= 1000; ++match) {
      play_match(app, static_cast<std::uint64_t>(match));
      if (!rules::Dice2D_Rotation::GameWin) state.SkipWithError("a match did not complete");
      if (match == 10) after_10 = resident_mb();
    }
    state.counters["rss_after_10_mb"] = after_10;
    state.counters["rss_after_1000_mb"] = resident_mb();
    state.counters["rss_1000_over_10"] = resident_mb() / std::max(after_10, 1e-9);
  }
}
BENCHMARK(ThousandMatchesInOneGame)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
