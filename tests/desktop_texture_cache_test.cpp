#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/headless.h"
#include "desktop/paint/picture_names.h"
#include "desktop/textures.h"

// The renderer's texture cache as looks move on: a glowing title, a slow fade and a change of
// screen must not leave a texture behind for every step, while what the frames keep drawing is
// found again rather than made again.

namespace pawnrise::desktop {
namespace {

struct TextureCache : ::testing::Test {
  void SetUp() override {
    std::string error;
    window = HeadlessWindow::open(540, 960, error);
    ASSERT_TRUE(window) << error;
    textures = std::make_unique<Textures>(window->renderer());
  }
  std::unique_ptr<HeadlessWindow> window;
  std::unique_ptr<Textures> textures;
};

TEST_F(TextureCache, ALookThatMovesOnKeepsOnlyWhatTheLastFramesDrew) {
  Textures& t = *textures;
  const Tex logo = t.painted("UI/Logo", 160, 160);
  const Tex mark = t.painted("UI/Logo", 40, 40);
  ASSERT_TRUE(logo.texture && mark.texture);
  SDL_Texture* shadow = nullptr;
  SDL_Texture* label = nullptr;
  SDL_Texture* mark_tints[2] = {nullptr, nullptr};
  for (int f = 0; f < 300; ++f) {
    // A title whose colour moves every frame, a large picture whose alpha moves every ten
    // frames (slowly enough to be baked), a small one pulsing between two tints, and a label
    // drawn twice, in black under itself in white.
    t.text("Pawnrise", 40, true, 0, TextAlign::Center,
           SDL_Color{255, static_cast<Uint8>(f % 256), 0, 255});
    t.painted("UI/Logo", 160, 160);
    t.tinted(logo, SDL_Color{255, 255, 255, static_cast<Uint8>(100 + f / 10)});
    t.painted("UI/Logo", 40, 40);
    const int pulse = f / 10 % 2;
    const Tex m = t.tinted(mark, SDL_Color{255, 255, 255, static_cast<Uint8>(120 + 60 * pulse)});
    if (!mark_tints[pulse]) mark_tints[pulse] = m.texture;
    EXPECT_EQ(m.texture, mark_tints[pulse]) << "frame " << f << ": the small tint was made again";
    const Tex s = t.text("Play", 30, true, 0, TextAlign::Center, SDL_Color{0, 0, 0, 255});
    const Tex l = t.text("Play", 30, true, 0, TextAlign::Center);
    if (f == 0) {
      shadow = s.texture;
      label = l.texture;
    }
    EXPECT_EQ(s.texture, shadow) << "frame " << f << ": the shadow was made again";
    EXPECT_EQ(l.texture, label) << "frame " << f << ": the label was made again";
    t.end_frame();
  }
  // The two pictures, the large one's tinted copies of this frame and the last, the small one's
  // two, the title's of this frame and the last, and the label in its two colours.
  EXPECT_LE(t.kept(), 10u);

  // Another screen is about to be drawn: nothing is kept, and the frame after names none of
  // the textures before.
  const long drops = t.dropped();
  t.forget_all();
  EXPECT_EQ(t.kept(), 0u);
  EXPECT_NE(t.dropped(), drops);
  EXPECT_TRUE(t.text("Start Match", 30, true, 0, TextAlign::Center).texture);
}

TEST_F(TextureCache, APulseThatNeverSettlesIsTintedAsItIsCopiedUntilItDoes) {
  Textures& t = *textures;
  const Tex glow = t.painted("UI/Logo", 160, 160);
  ASSERT_TRUE(glow.texture);
  // A large picture whose alpha rises and falls every frame for ten seconds: after its first few
  // copies it is tinted as it is copied, instead of a few copies again every half second.
  // A copy counts when a tint is first drawn from one, or drawn from another than before.
  std::map<int, SDL_Texture*> copy_of;
  int copies = 0;
  for (int f = 0; f < 600; ++f) {
    t.painted("UI/Logo", 160, 160);
    const int step = f % 40 < 20 ? f % 40 : 40 - f % 40;
    const int alpha = 90 + 8 * step;
    const Tex c = t.tinted(glow, SDL_Color{255, 255, 255, static_cast<Uint8>(alpha)});
    if (c.texture && copy_of[alpha] != c.texture) {
      copy_of[alpha] = c.texture;
      ++copies;
    }
    t.end_frame();
  }
  EXPECT_LE(copies, 4);
  // Once its tint stays put, it gets its copy again.
  Tex settled;
  for (int f = 0; f < 60; ++f) {
    t.painted("UI/Logo", 160, 160);
    settled = t.tinted(glow, SDL_Color{255, 255, 255, 200});
    t.end_frame();
  }
  EXPECT_TRUE(settled.texture);
}

TEST_F(TextureCache, LargePicturesNoLongerDrawnAreNotKeptBeyondHalfAMegabyte) {
  Textures& t = *textures;
  // A texture painted again is another texture, even at a freed one's address: the first one of
  // each is marked.
  int mark = 0;
  auto first_made = [&](const Tex& tex) {
    if (!tex.texture) return false;
    if (SDL_GetTextureUserData(tex.texture) == &mark) return true;
    SDL_SetTextureUserData(tex.texture, &mark);
    return false;
  };
  // Panels opened one after another, each drawn for a second and then left, every one a large
  // picture (a 400 x 400 dialog is 640 kB); the die's faces, small, drawn once at the start.
  for (int size = 40; size <= 96; size += 8) first_made(t.painted("Dice/3", size, size));
  t.end_frame();
  for (int panel = 0; panel < 6; ++panel) {
    const float side = 400 + 16 * panel;
    for (int f = 0; f < 60; ++f) {
      const bool again = first_made(t.painted("Panels/Dialog", side, side));
      EXPECT_EQ(again, f > 0) << "panel " << panel << ", frame " << f << ": painted again";
      t.end_frame();
    }
  }
  // The last panel; the one before it, which the frame before the last panel was made still
  // drew; and the eight faces. The four panels left before those, each over half a megabyte,
  // are gone, and the faces stay their ten seconds.
  EXPECT_EQ(t.kept(), 2u + 8u);
  for (int size = 40; size <= 96; size += 8)
    EXPECT_TRUE(first_made(t.painted("Dice/3", size, size))) << size << " px: painted again";
  t.end_frame();

  // A large picture pulsing through four sizes, one every other frame, over two more panels
  // left unused: what the pulse passes through was drawn lately and is never painted again.
  for (int f = 0; f < 240; ++f) {
    const float side = 300 + 8 * (f / 2 % 4);
    const bool first_frame_of_its_size = f < 8 && f % 2 == 0;
    EXPECT_EQ(first_made(t.painted("Buttons/Green", side, side / 3)), !first_frame_of_its_size)
        << "frame " << f << ": the pulse was painted again";
    t.end_frame();
  }
}

// A painted picture lands in its texture exactly as painted: the same pixels as the picture the
// painters give, and the same findings about it (opaque, its edge's shade, its clear and solid
// patches) as the same picture uploaded from memory.
TEST_F(TextureCache, APictureIsPaintedInItsTextureAsThePaintersPaintIt) {
  Textures& t = *textures;
  const struct {
    const char* name;
    int w, h;
  } cases[] = {{"Panels/Dim", 120, 200},     // one translucent shade, kept as a band of rows
               {"Backgrounds/0", 96, 160},   // opaque
               {"Buttons/Green", 200, 72},   // clear corners, soft edges
               {"Panels/Dialog", 160, 216},  // a rim over a gradient, clear around it
               // Soft edges whose first shapes land on clear pixels: drawn over pixels Cairo
               // could not tell were clear, some would differ in their last bit.
               {"Coins/Coin", 64, 96},
               {"Dice/1", 99, 148},
               {"UI/Tick", 99, 148},
               {"Wheel/Rim", 160, 240}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Tex painted = t.painted(c.name, static_cast<float>(c.w), static_cast<float>(c.h));
    auto picture = std::make_shared<const Picture>(paint::paint_picture(c.name, c.w, c.h));
    const Tex uploaded = t.decoded(picture);
    ASSERT_TRUE(painted.texture && uploaded.texture);
    ASSERT_EQ(painted.w, c.w);
    ASSERT_EQ(painted.h, c.h);
    EXPECT_EQ(painted.opaque, uploaded.opaque);
    EXPECT_EQ(painted.has_edge, uploaded.has_edge);
    EXPECT_EQ(std::memcmp(&painted.edge, &uploaded.edge, sizeof(SDL_Color)), 0);
    const auto a = t.patches(painted.texture), b = t.patches(uploaded.texture);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_TRUE(SDL_RectEquals(&a[i].rect, &b[i].rect));
      EXPECT_EQ(a[i].solid, b[i].solid);
    }
    // The software renderer's textures lend their pixels: native ARGB words, straight alpha.
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(painted.texture, nullptr, &pixels, &pitch), 0) << SDL_GetError();
    int differ = 0;
    // A band of a picture of one shade stands for every band of its rows.
    EXPECT_EQ(painted.band > 0, paint::one_shade(c.name));
    const int rows = painted.band > 0 ? painted.band : c.h;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const std::uint32_t px = static_cast<const std::uint32_t*>(
            pixels)[static_cast<std::size_t>(y % rows) * pitch / 4 + x];
        const std::uint8_t* want = &picture->rgba[(static_cast<std::size_t>(y) * c.w + x) * 4];
        const std::uint32_t w = std::uint32_t{want[3]} << 24 | std::uint32_t{want[0]} << 16 |
                                std::uint32_t{want[1]} << 8 | want[2];
        differ += px != w;
      }
    SDL_UnlockTexture(painted.texture);
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
}  // namespace pawnrise::desktop

#endif
