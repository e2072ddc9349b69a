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

// The floors a frame is measured against, on the same renderer at the same size, each as cheap
// as a frame of its kind can be. Both copy opaque pictures, with no blending:
//  - kBoardCopy: clear, one copy of a board-sized ARGB8888 picture, present (a frame that shows
//    a board and nothing else);
//  - kScreenCopy: one copy of a picture as large as the whole output, present (a frame that
//    shows one ready-made picture and nothing else).
class BareFrame {
 public:
  enum Kind { kBoardCopy, kScreenCopy };
  BareFrame(SDL_Renderer* r, int width, int height, Kind kind = kBoardCopy) : r_(r), kind_(kind) {
    const int side = std::min(width, height);
    const int w = kind == kBoardCopy ? side : width, h = kind == kBoardCopy ? side : height;
    picture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = 0xFF000000u | static_cast<Uint32>(i * 2654435761u & 0xFFFFFF);
    SDL_UpdateTexture(picture_, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    dst_ = kind == kBoardCopy ? SDL_Rect{0, (height - side) / 2, side, side}
                              : SDL_Rect{0, 0, width, height};
  }
  ~BareFrame() { SDL_DestroyTexture(picture_); }
  BareFrame(const BareFrame&) = delete;
  BareFrame& operator=(const BareFrame&) = delete;
  void draw() {
    if (kind_ == kBoardCopy) {
      SDL_SetRenderDrawColor(r_, 36, 18, 79, 255);
      SDL_RenderClear(r_);
    }
    SDL_RenderCopy(r_, picture_, nullptr, &dst_);
    SDL_RenderPresent(r_);
  }

 private:
  SDL_Renderer* r_;
  Kind kind_;
  SDL_Texture* picture_ = nullptr;
  SDL_Rect dst_{};
};

}  // namespace pawnrise::bench
