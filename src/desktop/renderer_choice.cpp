#include "desktop/renderer_choice.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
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

bool can_open(const std::filesystem::path& node) {
  const int fd = ::open(node.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A render node of the kernel's graphics drivers (every card Mesa or a vendor driver runs on
// offers one), or the vendor device of a driver without them.
bool gpu_device_present() {
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().filename().string().starts_with("renderD") && can_open(it->path())) return true;
  return can_open("/dev/nvidia0");
}

}  // namespace

DrawingFacts drawing_facts() {
  DrawingFacts f;
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) f.asked = asked;
  f.gpu_device = gpu_device_present();
  return f;
}

Drawing choose_drawing(const DrawingFacts& facts) {
  if (!facts.asked.empty()) return facts.asked == "software" ? Drawing::Software : Drawing::Gpu;
  return facts.gpu_device ? Drawing::Gpu : Drawing::Software;
}

Uint32 window_flags(Drawing d) {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  // Made for OpenGL from the start: SDL would otherwise make the window again to draw with it.
  return d == Drawing::Gpu ? flags | SDL_WINDOW_OPENGL : flags;
}

SDL_Renderer* create_renderer(SDL_Window* window, Drawing d, const DrawingFacts& facts) {
  if (d == Drawing::Gpu) {
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r && facts.asked.empty() && emulated_on_the_processor(r)) {
      SDL_DestroyRenderer(r);
      return nullptr;
    }
    return r;
  }
  // Left to itself, SDL hands the software renderer's frames to the window through a texture
  // of the first renderer it can make, the emulated OpenGL again, which costs several times
  // more than the drawing; the window system's own image upload is far cheaper. The player's
  // SDL_FRAMEBUFFER_ACCELERATION, when set, still decides.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace pawnrise::desktop
