#include "desktop/renderer_choice.h"

#include <cstring>
#include <string_view>

namespace pawnrise::desktop {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// True when the OpenGL behind `r` is drawn by the processor (Mesa's llvmpipe, softpipe, swrast).
bool emulated_on_the_processor(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
  const std::string_view name = info.name;
  if (name.substr(0, 6) != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* what = get_string ? get_string(kGlRenderer) : nullptr;
  if (!what) return false;
  const std::string_view gl = reinterpret_cast<const char*>(what);
  for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (gl.find(soft) != std::string_view::npos) return true;
  return false;
}

}  // namespace

SDL_Renderer* create_fastest_renderer(SDL_Window* window) {
  SDL_Renderer* r =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (r && emulated_on_the_processor(r)) {
    SDL_DestroyRenderer(r);
    r = nullptr;
  }
  if (!r) {
    // Left to itself, SDL hands the software renderer's frames to the window through a texture
    // of the first renderer it can make, the emulated OpenGL again, which costs several times
    // more than the drawing; the window system's own image upload is far cheaper. The player's
    // SDL_FRAMEBUFFER_ACCELERATION, when set, still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  return r;
}

}  // namespace pawnrise::desktop
