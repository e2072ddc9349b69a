// Measurements that need a real window (run under a display server, e.g. Xvfb):
//
//   pawnrise_window_bench bare [--draw] [--seconds S] [--renderer R]
//       The floor for an idle window: a bare SDL window whose loop polls events and sleeps to
//       about 60 frames a second, as the game's loop does; with --draw it also clears, copies one
//       board-sized picture and presents every frame. Runs until closed or for S seconds.
//   pawnrise_window_bench fps --screen menu|match [--seconds S] [--renderer R]
//       Frames a second the game draws and presents in the window with that renderer, every frame
//       drawn whole and nothing paced, against the bare frame (clear, one opaque board-sized
//       copy, present) on the same renderer in the same window, alternating each second.
//
// R is software (presented as the game presents it), software-via-opengl (SDL's default way of
// presenting a software renderer's frames) or opengl. The idle CPU of a process is read from
// outside (bench/window_cpu.sh).

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../bench_scenes.h"
#include "desktop/input.h"
#include "desktop/renderer.h"
#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

namespace {

using namespace pawnrise;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540, kHeight = 960;

struct Options {
  std::string mode, screen = "menu", renderer = "software";
  bool draw = false;
  double seconds = 0;
};

SDL_Renderer* make_renderer(SDL_Window* w, const std::string& which) {
  // Asked for by name, so the game's own choice (software where OpenGL would be emulated) is
  // what is being measured, not what decides. "software" presents as the game does, through
  // the window system's image upload; "software-via-opengl" through SDL's default, a texture of
  // an OpenGL renderer.
  const bool software = which != "opengl";
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, software ? "software" : "opengl");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, which == "software" ? "0" : "1");
  // Without vsync, so the frame rate is what drawing allows, not the display's.
  return SDL_CreateRenderer(w, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
}

bool closed() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT) return true;
  return false;
}

int bare(SDL_Renderer* r, const Options& o) {
  bench::BareFrame frame(r, kWidth, kHeight);
  const auto start = Clock::now();
  while (!closed()) {
    const auto t0 = Clock::now();
    if (o.seconds > 0 && std::chrono::duration<double>(t0 - start).count() > o.seconds) break;
    if (o.draw) frame.draw();
    const double spent = std::chrono::duration<double>(Clock::now() - t0).count();
    if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
  }
  return 0;
}

void load(App& app, const std::string& screen) {
  if (screen == "match") {
    bench::seat_four_colours(app);
  } else {
    app.prefs().set_int(keys::UserAgreement, 1);
    app.prefs().set_int(keys::isLogin, 1);
    app.prefs().set_int(keys::StartGame, 1);
    app.prefs().set_text(keys::UserName, "Maya");
    app.load_screen_now("MainMenu");
  }
}

int fps(SDL_Renderer* r, const Options& o) {
  if (TTF_Init() != 0) return 1;
  int code = 0;
  {
    App app;
    desktop::Renderer renderer(r);
    app.on_draw = [&] { renderer.draw(app); };
    bench::BareFrame bare(r, kWidth, kHeight);
    load(app, o.screen);
    app.run_for(2, 60);
    const double seconds = o.seconds > 0 ? o.seconds : 10;
    double game_s = 0, bare_s = 0;
    long game_frames = 0, bare_frames = 0;
    const auto start = Clock::now();
    // A second of game frames, then a second of bare ones, so both see the same machine.
    for (int second = 0; std::chrono::duration<double>(Clock::now() - start).count() < seconds;
         ++second) {
      const bool game = second % 2 == 0;
      const auto t0 = Clock::now();
      while (std::chrono::duration<double>(Clock::now() - t0).count() < 1) {
        if (closed()) break;
        if (game) {
          // The match plays itself on: rolls and moves as fast as the game takes them.
          if (!desktop::tap_die(app))
            for (int n = 1; n <= 4 && !desktop::tap_pin(app, n); ++n) {
            }
          app.frame(1.0 / 60);
          SDL_RenderPresent(r);
          ++game_frames;
          if (rules::Dice2D_Rotation::GameWin) load(app, o.screen);
        } else {
          bare.draw();
          ++bare_frames;
        }
      }
      (game ? game_s : bare_s) += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    app.on_draw = nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const double game_fps = game_frames / std::max(game_s, 1e-9);
    const double bare_fps = bare_frames / std::max(bare_s, 1e-9);
    std::printf("renderer=%s screen=%s game_fps=%.1f bare_fps=%.1f bare_over_game=%.2f\n",
                info.name ? info.name : "?", o.screen.c_str(), game_fps, bare_fps,
                bare_fps / std::max(game_fps, 1e-9));
  }
  TTF_Quit();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--draw") {
      o.draw = true;
    } else if (a == "--seconds" && more) {
      o.seconds = std::atof(argv[++i]);
    } else if (a == "--screen" && more) {
      o.screen = argv[++i];
    } else if (a == "--renderer" && more) {
      o.renderer = argv[++i];
    } else if (o.mode.empty() && (a == "bare" || a == "fps")) {
      o.mode = a;
    } else {
      o.mode.clear();
      break;
    }
  }
  if (o.mode.empty() || (o.screen != "menu" && o.screen != "match") ||
      (o.renderer != "software" && o.renderer != "software-via-opengl" && o.renderer != "opengl")) {
    std::fprintf(stderr,
                 "usage: pawnrise_window_bench bare [--draw] [--seconds S] [--renderer R]\n"
                 "       pawnrise_window_bench fps --screen menu|match [--seconds S] "
                 "[--renderer R]\n"
                 "R is software (the default), software-via-opengl or opengl\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pawnrise_window_bench: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w = SDL_CreateWindow("Pawnrise bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kWidth, kHeight, SDL_WINDOW_SHOWN);
  SDL_Renderer* r = w ? make_renderer(w, o.renderer) : nullptr;
  if (!r) {
    std::fprintf(stderr, "pawnrise_window_bench: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  const int code = o.mode == "bare" ? bare(r, o) : fps(r, o);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return code;
}
