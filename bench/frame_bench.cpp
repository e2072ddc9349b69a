// What the desktop costs per frame: a four-colour match and the main menu updated and drawn with
// SDL's software renderer at 540 x 960, against the bare frames of bench_scenes.h at the same
// size, and the time from nothing to the first frame of a match.

#ifdef PAWNRISE_HAVE_DESKTOP

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_scenes.h"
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

using bench::BareFrame;
using bench::seat_four_colours;

constexpr int kWidth = 540, kHeight = 960;
constexpr double kFrame = 1.0 / 60;

std::unique_ptr<desktop::HeadlessWindow> open_window(benchmark::State& state) {
  std::string error;
  auto w = desktop::HeadlessWindow::open(kWidth, kHeight, error);
  if (!w) state.SkipWithError(("no software renderer: " + error).c_str());
  return w;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Times of a game frame and, right after each, of both bare frames, so all see the same machine;
// and how much of the output each game frame drew again.
struct FrameTimes {
  std::vector<double> game_us, board_copy_us, screen_copy_us;
  std::vector<double> redrawn_px, redrawn_rects;
  // How long recording each drawn frame took (Renderer::record alone).
  std::vector<double> record_us;

  // Draws as Renderer::draw does, timing its recording.
  void draw(desktop::Renderer& r, App& app) {
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    r.record_frame(app);
    record_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    r.issue_frame();
  }

  void redrawn(const desktop::Renderer& r) {
    redrawn_px.push_back(static_cast<double>(r.redrawn().pixels));
    redrawn_rects.push_back(r.redrawn().rectangles);
  }

  template <class GameFrame>
  void take(GameFrame&& game_frame, BareFrame& board_copy, BareFrame& screen_copy) {
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    game_frame();
    auto t1 = Clock::now();
    board_copy.draw();
    auto t2 = Clock::now();
    screen_copy.draw();
    auto t3 = Clock::now();
    game_us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    board_copy_us.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    screen_copy_us.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
  }

  void report(benchmark::State& state, const std::string& what) const {
    const double game = median(game_us);
    state.counters[what + "_frame_us"] = game;
    state.counters["board_copy_us"] = median(board_copy_us);
    state.counters["screen_copy_us"] = median(screen_copy_us);
    state.counters[what + "_over_board_copy"] = game / std::max(median(board_copy_us), 1e-9);
    state.counters[what + "_over_opaque"] = game / std::max(median(screen_copy_us), 1e-9);
    if (!record_us.empty()) state.counters[what + "_record_us"] = median(record_us);
    if (!redrawn_px.empty()) {
      double sum = 0;
      for (double px : redrawn_px) sum += px;
      state.counters["redrawn_px"] = median(redrawn_px);
      state.counters["redrawn_px_mean"] = sum / static_cast<double>(redrawn_px.size());
      state.counters["redrawn_rects"] = median(redrawn_rects);
    }
  }
};

// A match being played: the player presses Space when the die is released and a number key for
// the first pin offered, as fast as the game lets them, so pins walk and the board changes. The
// floors draw on an output of their own, so the game's output keeps its last frame as a
// window's does.
void match_frames(benchmark::State& state, bool in_texture, const std::string& what) {
  auto window = open_window(state);
  auto floor_window = open_window(state);
  if (!window || !floor_window) return;
  App app;
  desktop::Renderer renderer(window->renderer());
  if (in_texture) renderer.keep_in_texture(true);
  FrameTimes times;
  app.on_draw = [&] { times.draw(renderer, app); };
  BareFrame board_copy(floor_window->renderer(), kWidth, kHeight, BareFrame::kBoardCopy);
  BareFrame screen_copy(floor_window->renderer(), kWidth, kHeight, BareFrame::kScreenCopy);
  seat_four_colours(app);
  times.record_us.clear();
  for (auto _ : state) {
    times.take(
        [&] {
          if (!desktop::tap_die(app))
            for (int n = 1; n <= 4 && !desktop::tap_pin(app, n); ++n) {
            }
          app.frame(kFrame);
          SDL_RenderPresent(window->renderer());
        },
        board_copy, screen_copy);
    times.redrawn(renderer);
    if (rules::Dice2D_Rotation::GameWin) seat_four_colours(app);
  }
  app.on_draw = nullptr;
  times.report(state, what);
}

void BM_FourColourMatchFrame(benchmark::State& state) {
  match_frames(state, false, "match");
}
BENCHMARK(BM_FourColourMatchFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same with the last frame kept in a texture and copied whole to the output, as the game
// draws under a renderer whose output does not keep its pixels after a present.
void BM_FourColourMatchFrameKeptInTexture(benchmark::State& state) {
  match_frames(state, true, "match_in_texture");
}
BENCHMARK(BM_FourColourMatchFrameKeptInTexture)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The main menu of a returning player, nothing open over it: the play button's ring turns, the
// rest stands still. The floors draw on an output of their own, as for the match.
void BM_MainMenuFrame(benchmark::State& state) {
  auto window = open_window(state);
  auto floor_window = open_window(state);
  if (!window || !floor_window) return;
  App app;
  app.prefs().set_int(keys::UserAgreement, 1);
  app.prefs().set_int(keys::isLogin, 1);
  app.prefs().set_int(keys::StartGame, 1);
  app.prefs().set_text(keys::UserName, "Maya");
  desktop::Renderer renderer(window->renderer());
  FrameTimes times;
  app.on_draw = [&] { times.draw(renderer, app); };
  BareFrame board_copy(floor_window->renderer(), kWidth, kHeight, BareFrame::kBoardCopy);
  BareFrame screen_copy(floor_window->renderer(), kWidth, kHeight, BareFrame::kScreenCopy);
  app.load_screen_now("MainMenu");
  app.run_for(3, 60);
  times.record_us.clear();
  for (auto _ : state) {
    times.take(
        [&] {
          app.frame(kFrame);
          SDL_RenderPresent(window->renderer());
        },
        board_copy, screen_copy);
    times.redrawn(renderer);
  }
  app.on_draw = nullptr;
  times.report(state, "menu");
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The prize wheel turning all the time, its slices copied turned from a smoothly sampled
// picture as the game draws them, or (`stepped`) sampled pixel by pixel through triangles as
// every other turned picture is: what the smooth slices cost against the floors and each other.
void wheel_frames(benchmark::State& state, bool stepped, const std::string& what) {
  auto window = open_window(state);
  auto floor_window = open_window(state);
  if (!window || !floor_window) return;
  App app;
  app.prefs().set_int(keys::isLogin, 1);
  desktop::Renderer renderer(window->renderer());
  app.on_draw = [&] { renderer.draw(app); };
  BareFrame board_copy(floor_window->renderer(), kWidth, kHeight, BareFrame::kBoardCopy);
  BareFrame screen_copy(floor_window->renderer(), kWidth, kHeight, BareFrame::kScreenCopy);
  app.load_screen_now("SpinWheel");
  app.run_for(1, 60);
  GameObject* wheel = app.find_any("Wheel");
  if (!wheel) {
    state.SkipWithError("no wheel");
    return;
  }
  if (stepped) wheel->set_tag("");
  FrameTimes times;
  for (auto _ : state) {
    times.take(
        [&] {
          wheel->transform().rotation += 7.3f;
          app.frame(kFrame);
          SDL_RenderPresent(window->renderer());
        },
        board_copy, screen_copy);
    times.redrawn(renderer);
  }
  app.on_draw = nullptr;
  times.report(state, what);
}

void BM_TurningWheelFrame(benchmark::State& state) {
  wheel_frames(state, false, "wheel");
}
BENCHMARK(BM_TurningWheelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_TurningWheelFrameStepped(benchmark::State& state) {
  wheel_frames(state, true, "wheel_stepped");
}
BENCHMARK(BM_TurningWheelFrameStepped)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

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
