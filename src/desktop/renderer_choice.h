#pragma once

#include <SDL.h>

namespace pawnrise::desktop {

// The fastest renderer the machine has for `window`: the GPU's where a driver runs it, else
// SDL's own software renderer, which draws this game about twice as fast as OpenGL emulated on
// the processor, presenting through the window system's image upload. Null, with SDL's error
// set, when none can be made.
SDL_Renderer* create_fastest_renderer(SDL_Window* window);

}  // namespace pawnrise::desktop
