#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "desktop/headless.h"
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

}  // namespace
}  // namespace pawnrise::desktop

#endif
