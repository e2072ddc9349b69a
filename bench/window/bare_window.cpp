// The floor of the window's start and memory: the least an SDL program does to show a window with
// one frame in it. It links SDL alone, opens the window at the game's first size (a portrait
// window nine tenths of the display's height), fills the window's own surface with one colour
// and puts it on screen through the window system's image upload; no renderer, no fonts, no
// sound. Then it polls events and sleeps to
// about 60 Hz, as the game's loop does on a still screen, until closed or for --seconds S.
//
// With PAWNRISE_STARTUP_TIME set it says on standard error when the first frame is on screen,
// in the same words as the game, so `pawnrise_window_bench start` times both alike.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  double seconds = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: pawnrise_bare_window [--seconds S]\n");
      return 2;
    }
  }
  const Uint64 started = SDL_GetPerformanceCounter();
  // The window's surface goes to the screen by the window system's own image upload; SDL's
  // default would make an OpenGL renderer (emulated, without a graphics card) to present it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pawnrise_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int h = static_cast<int>(usable.h * 0.9), w = h * 1080 / 1920;
  SDL_Window* window = SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) {
    std::fprintf(stderr, "pawnrise_bare_window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 36, 18, 79));
  SDL_UpdateWindowSurface(window);
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  if (SDL_getenv("PAWNRISE_STARTUP_TIME"))
    std::fprintf(stderr, "pawnrise: first frame shown after %.1f ms\n",
                 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - started) / freq);
  for (bool running = true; running;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
        SDL_UpdateWindowSurface(window);
    }
    if (seconds > 0 && static_cast<double>(SDL_GetPerformanceCounter() - started) / freq > seconds)
      running = false;
    SDL_Delay(16);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
