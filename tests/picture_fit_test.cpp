#include "platform/picture_fit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pawnrise {
namespace {

Picture plain(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = r;
    p.rgba[i + 1] = g;
    p.rgba[i + 2] = b;
    p.rgba[i + 3] = a;
  }
  return p;
}

TEST(PictureFit, APictureLargerThanTheSquareShrinksToItKeepingItsProportions) {
  struct Case {
    int w, h, side, fit_w, fit_h;
  };
  const Case cases[] = {
      {600, 300, 256, 256, 128},  {300, 600, 256, 128, 256}, {256, 256, 256, 256, 256},
      {100, 40, 256, 100, 40},    {5000, 1, 256, 256, 1},    {1, 5000, 256, 1, 256},
      {1000, 999, 256, 256, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Picture fit = fit_within(plain(c.w, c.h, 10, 200, 30, 255), c.side);
    EXPECT_EQ(fit.width, c.fit_w);
    EXPECT_EQ(fit.height, c.fit_h);
    ASSERT_EQ(fit.rgba.size(), static_cast<std::size_t>(c.fit_w) * c.fit_h * 4);
    // A plain colour stays exactly that colour.
    for (std::size_t i = 0; i < fit.rgba.size(); i += 4)
      ASSERT_EQ(std::vector<int>(fit.rgba.begin() + i, fit.rgba.begin() + i + 4),
                (std::vector<int>{10, 200, 30, 255}));
  }
}

TEST(PictureFit, EachNewPixelAveragesWhatItCoversWeightedByAlpha) {
  // Left half red, right half blue: the halves stay apart at a quarter of the size.
  Picture halves = plain(8, 4, 255, 0, 0, 255);
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x) {
      std::uint8_t* p = &halves.rgba[static_cast<std::size_t>(y * 8 + x) * 4];
      p[0] = 0;
      p[2] = 255;
    }
  const Picture small = fit_within(halves, 2);
  ASSERT_EQ(small.width, 2);
  ASSERT_EQ(small.height, 1);
  EXPECT_EQ(std::vector<int>(small.rgba.begin(), small.rgba.end()),
            (std::vector<int>{255, 0, 0, 255, 0, 0, 255, 255}));

  // Black beside white gives grey; clear beside opaque red gives half-clear red, not dark red.
  Picture pair = plain(2, 1, 0, 0, 0, 255);
  pair.rgba[4] = pair.rgba[5] = pair.rgba[6] = 255;
  const Picture grey = fit_within(pair, 1);
  EXPECT_EQ(std::vector<int>(grey.rgba.begin(), grey.rgba.end()),
            (std::vector<int>{128, 128, 128, 255}));
  Picture edge = plain(2, 1, 0, 0, 0, 0);
  edge.rgba[4] = 255;
  edge.rgba[7] = 255;
  const Picture e = fit_within(edge, 1);
  EXPECT_EQ(std::vector<int>(e.rgba.begin(), e.rgba.end()), (std::vector<int>{255, 0, 0, 128}));
}

}  // namespace
}  // namespace pawnrise
