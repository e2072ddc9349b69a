#pragma once

#include <SDL.h>

#include <string>

namespace pawnrise::desktop {

// How the window draws, decided before the window is made, so it is made once and shown with
// its renderer: on the graphics card where a driver can run one, else with SDL's own software
// renderer, which draws this game about twice as fast as OpenGL emulated on the processor.
enum class Drawing { Gpu, Software };

// What the choice rests on, read without loading any OpenGL library.
struct DrawingFacts {
  std::string asked;        // SDL_RENDER_DRIVER, when the player named a renderer
  bool gpu_device = false;  // a graphics card's device node this process may open
};
DrawingFacts drawing_facts();

// The player's named renderer decides ("software" or one SDL runs on the card); without one, a
// machine with no graphics device could only emulate OpenGL, so it draws in software.
Drawing choose_drawing(const DrawingFacts& facts);

// The flags the window is made with for `d`: hidden until its renderer is made.
Uint32 window_flags(Drawing d);

// The renderer for a window made with window_flags(d). For Gpu, null (nothing left loaded but
// what the driver keeps) when the OpenGL it got is emulated after all and the player did not ask
// for it: the caller makes a software window instead. Null, with SDL's error set, when none can
// be made.
SDL_Renderer* create_renderer(SDL_Window* window, Drawing d, const DrawingFacts& facts);

}  // namespace pawnrise::desktop
