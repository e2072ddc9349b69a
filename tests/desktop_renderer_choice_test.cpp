#ifdef PAWNRISE_HAVE_DESKTOP

#include <gtest/gtest.h>

#include "desktop/renderer_choice.h"

// The window's renderer is chosen before the window is made, from what can be read without
// loading OpenGL: the player's named renderer first, then whether a graphics card is there.

namespace pawnrise {
namespace {

using desktop::Drawing;

TEST(DesktopRendererChoice, TheNamedRendererDecidesThenTheGraphicsDevice) {
  const struct {
    const char* asked;
    bool gpu_device;
    Drawing expected;
  } cases[] = {
      {"", false, Drawing::Software},         // OpenGL could only be emulated: never tried
      {"", true, Drawing::Gpu},               // tried, and checked for emulation
      {"software", true, Drawing::Software},  // asked for, whatever the machine has
      {"opengl", false, Drawing::Gpu},        // asked for: SDL is left to make it or fail
      {"opengles2", true, Drawing::Gpu},
  };
  for (const auto& c : cases) {
    desktop::DrawingFacts facts{c.asked, c.gpu_device};
    EXPECT_EQ(desktop::choose_drawing(facts), c.expected)
        << "asked '" << c.asked << "', device " << c.gpu_device;
  }
  // Made hidden either way; only a window for the card is made for OpenGL, so SDL never has to
  // make it again.
  for (Drawing d : {Drawing::Gpu, Drawing::Software}) {
    const Uint32 flags = desktop::window_flags(d);
    EXPECT_TRUE(flags & SDL_WINDOW_HIDDEN);
    EXPECT_FALSE(flags & SDL_WINDOW_SHOWN);
    EXPECT_EQ((flags & SDL_WINDOW_OPENGL) != 0, d == Drawing::Gpu);
  }
}

}  // namespace
}  // namespace pawnrise

#endif
