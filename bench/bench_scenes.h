#pragma once

// What several benchmarks measure against or on: the four-colour match they play and the bare
// frame that is their floor. One definition, so every figure is read against the same thing.

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/keys.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "rules/offline_match.h"
#include "rules/player_selection.h"

namespace pawnrise::bench {

// A pass-and-play match of four colours under the Classic rule, as the menu starts it.
inline void seat_four_colours(App& app) {
  rules::PlayerSelection::BluePlayerEnable = rules::PlayerSelection::RedPlayerEnable =
      rules::PlayerSelection::GreenPlayerEnable = rules::PlayerSelection::YellowPlayerEnable = true;
  rules::Dice2D_Rotation::specificNumber = 0;
  app.prefs().set_text(keys::Rule, "Classic");
  app.load_screen_now("OffLine_GP");
}

// The floor a frame is measured against, as cheap as a frame that shows anything can be: clear,
// one blended copy of a board-sized picture, present, on the same renderer at the same size.
class BareFrame {
 public:
  BareFrame(SDL_Renderer* r, int width, int height) : r_(r) {
    const int side = std::min(width, height);
    board_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    std::vector<Uint32> pixels(static_cast<std::size_t>(side) * side);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = 0xE0000000u | static_cast<Uint32>(i * 2654435761u & 0xFFFFFF);
    SDL_UpdateTexture(board_, nullptr, pixels.data(), side * 4);
    SDL_SetTextureBlendMode(board_, SDL_BLENDMODE_BLEND);
    dst_ = {0, (height - side) / 2, side, side};
  }
  ~BareFrame() { SDL_DestroyTexture(board_); }
  BareFrame(const BareFrame&) = delete;
  BareFrame& operator=(const BareFrame&) = delete;
  void draw() {
    SDL_SetRenderDrawColor(r_, 36, 18, 79, 255);
    SDL_RenderClear(r_);
    SDL_RenderCopy(r_, board_, nullptr, &dst_);
    SDL_RenderPresent(r_);
  }

 private:
  SDL_Renderer* r_;
  SDL_Texture* board_ = nullptr;
  SDL_Rect dst_{};
};

}  // namespace pawnrise::bench
