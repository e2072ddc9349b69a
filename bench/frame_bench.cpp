// What the desktop costs per frame: a four-colour match updated and drawn with SDL's software
// renderer at 540 x 960, against a bare clear-and-present loop at the same size, and the time
// from nothing to the first frame of a match.

#ifdef PAWNRISE_HAVE_DESKTOP

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "desktop/headless.h"
#include "desktop/input.h"
#include "desktop/renderer.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

namespace pawnrise {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kFrame = 1.0 / 60;

void seat_four_colours(App& app) {
  rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::RedPlayerEnable =
      rules::PlayerSelection::GreenPlayerEnable = rules::PlayerSelection::YellowPlayerEnable = true;
  rules::Dice2D_Rotation::specificNumber = 0;
  app.prefs().set_text(keys::Rule, "Classic");
  app.load_screen_now("OffLine_GP");
}

std::unique_ptr<desktop::HeadlessWindow> open_window(benchmark::State& state) {
  std::string error;
  auto w = desktop::HeadlessWindow::open(kWidth, kHeight, error);
  if (!w) state.SkipWithError(("no software renderer: " + error).c_str());
  return w;
}

// Microseconds per bare frame: clear, present, nothing else.
double bare_frame_us(SDL_Renderer* r, int frames) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    SDL_SetRenderDrawColor(r, 36, 18, 79, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}

// A match being played: the player presses Space when the die is released and a number key for
// the first pin offered, as fast as the game lets them, so pins walk and the board changes.
void BM_FourColourMatchFrame(benchmark::State& state) {
  auto window = open_window(state);
  if (!window) return;
  App app;
  desktop::Renderer renderer(window->renderer());
  app.on_draw = [&] { renderer.draw(app); };
  seat_four_colours(app);
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!desktop::tap_die(app))
      for (int n = 1; n <= 4 && !desktop::tap_pin(app, n); ++n) {
      }
    app.frame(kFrame);
    SDL_RenderPresent(window->renderer());
    if (rules::Dice2D_Rotation::GameWin) seat_four_colours(app);
  }
  auto t1 = std::chrono::steady_clock::now();
  app.on_draw = nullptr;
  // Both figures and their ratio in one line: the match's frame as timed here, and a bare
  // clear-and-present loop on the same renderer right after.
  double match_us = std::chrono::duration<double, std::micro>(t1 - t0).count() /
                    static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  double bare_us = bare_frame_us(window->renderer(), 600);
  state.counters["match_frame_us"] = match_us;
  state.counters["bare_frame_us"] = bare_us;
  state.counters["match_over_bare"] = match_us / bare_us;
}
BENCHMARK(BM_FourColourMatchFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BareClearAndPresent(benchmark::State& state) {
  auto window = open_window(state);
  if (!window) return;
  SDL_Renderer* r = window->renderer();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 36, 18, 79, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
}
BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMicrosecond);

// From nothing to the first frame of a match on screen: the game, the screen, the renderer, the
// first paint of every picture at its size.
void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto window = open_window(state);
    if (!window) return;
    App app;
    desktop::Renderer renderer(window->renderer());
    app.on_draw = [&] { renderer.draw(app); };
    seat_four_colours(app);
    app.frame(kFrame);
    SDL_RenderPresent(window->renderer());
    app.on_draw = nullptr;
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace pawnrise

#endif
