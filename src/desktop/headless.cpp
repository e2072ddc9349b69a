/*
 * Sets up SDL_ttf and a software renderer over an in-memory surface, then copies drawn frames out
 * as pictures. The window owns both handles, and its destructor releases whatever a partly failed
 * open had acquired. Reading pixels needs only a renderer, and size parsing stands alone.
 */
#include "desktop/headless.h"

#include <SDL_ttf.h>

#include <charconv>

#include "desktop/blit.h"

namespace pawnrise::desktop {

std::unique_ptr<HeadlessWindow> HeadlessWindow::open(int w, int h, std::string& error) {
  std::unique_ptr<HeadlessWindow> hw(new HeadlessWindow());
  hw->w_ = w;
  hw->h_ = h;
  if (TTF_Init() != 0) {
    error = TTF_GetError();
    return nullptr;
  }
  hw->ttf_ = true;
  // The software renderer's own format: its blitters have fast paths only for it.
  hw->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (hw->surface_) hw->renderer_ = SDL_CreateSoftwareRenderer(hw->surface_);
  // A failed surface leaves the renderer null too, so this one check covers both steps.
  if (!hw->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  blit::register_output(hw->renderer_, hw->surface_);
  return hw;
}

HeadlessWindow::~HeadlessWindow() {
  // The renderer draws into the surface, so it goes first, and its blit registration goes before
  // it.
  if (renderer_) {
    blit::forget_output(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_) SDL_FreeSurface(surface_);
  if (ttf_) TTF_Quit();
  SDL_Quit();
}

Picture HeadlessWindow::read_pixels() const {
  return read_output(renderer_);
}

Picture read_output(SDL_Renderer* renderer) {
  Picture p;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  p.width = w;
  p.height = h;
  p.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), w * 4) != 0) {
    // With the buffer emptied, the alpha loop below does nothing and the caller gets a 0 by 0
    // picture.
    p.rgba.clear();
    p.width = p.height = 0;
  }
  // The frame is opaque; what reads back as alpha is the renderer's scratch.
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

std::optional<std::pair<int, int>> parse_size(const std::string& text) {
  auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  int w = 0, h = 0;
  auto r1 = std::from_chars(text.data(), text.data() + x, w);
  auto r2 = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  // Both numbers must use up their whole side: "540x960x2" fails because the second parse stops at
  // the later x.
  if (r1.ec != std::errc() || r1.ptr != text.data() + x || r2.ec != std::errc() ||
      r2.ptr != text.data() + text.size())
    return std::nullopt;
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return std::nullopt;
  return std::make_pair(w, h);
}

}  // namespace pawnrise::desktop
