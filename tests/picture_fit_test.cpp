/*
 * Checks picture shrinking, round cutting and size-limited PNG reading on small pictures built in
 * memory, whose right answers can be worked out by hand. The first two tests pin down the size and
 * the averaging of fit_within, and the third covers the alpha that cut_round leaves. The last test
 * then uses fit_within as its yardstick: a file read whole and shrunk must match, byte for byte,
 * the same file read through read_png_within. Pixels are four bytes each, red, green, blue and
 * alpha, row after row from the top left.
 */
#include "platform/picture_fit.h"

#include "temp_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace pawnrise {
namespace {

// The cast comes before the multiplication so that the byte count is worked out in size_t rather
// than int.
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
  // The longer side becomes 256 and the other is rounded to nearest: 999 * 256 / 1000 is 255.7,
  // giving 256. For 5000 x 1 the short side would round to 0, so it is held at 1. A picture that
  // already fits, such as 100 x 40, is not enlarged.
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
      // Green is 0 in both halves, so only red and blue need changing. Each pixel of the 2 x 1
      // result then covers a 4 x 4 block of a single colour.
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
  // Bytes 4 to 6 are the colour of the second pixel, whose alpha is already 255. The mean of 0 and
  // 255 is 127.5, which must round up to 128.
  pair.rgba[4] = pair.rgba[5] = pair.rgba[6] = 255;
  const Picture grey = fit_within(pair, 1);
  EXPECT_EQ(std::vector<int>(grey.rgba.begin(), grey.rgba.end()),
            (std::vector<int>{128, 128, 128, 255}));
  // Weighted by alpha, red is (0 * 0 + 255 * 255) / 255 = 255, while alpha is the plain mean, 128.
  // An unweighted mean would darken red to 128 as well.
  Picture edge = plain(2, 1, 0, 0, 0, 0);
  edge.rgba[4] = 255;
  edge.rgba[7] = 255;
  const Picture e = fit_within(edge, 1);
  EXPECT_EQ(std::vector<int>(e.rgba.begin(), e.rgba.end()), (std::vector<int>{255, 0, 0, 128}));
}

TEST(PictureFit, CutRoundClearsWhatLiesOutsideTheEllipseAndKeepsTheColours) {
  const auto alpha = [](const Picture& p, int x, int y) {
    return static_cast<int>(p.rgba[static_cast<std::size_t>(y * p.width + x) * 4 + 3]);
  };
  // A square, a wide picture that needs a true ellipse, and an odd size whose centre falls on a
  // pixel instead of between two.
  for (const auto& [w, h] : {std::pair{64, 64}, std::pair{96, 48}, std::pair{7, 7}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Picture p = plain(w, h, 10, 200, 30, 255);
    cut_round(p);
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
      EXPECT_EQ(alpha(p, x, y), 0) << x << "," << y;
    EXPECT_EQ(alpha(p, w / 2, h / 2), 255);
    // The middle of each side touches the edge, so it stays drawn.
    EXPECT_GT(alpha(p, 0, h / 2), 0);
    EXPECT_GT(alpha(p, w / 2, 0), 0);
    // A smooth edge: some pixels only partly covered, and no colour changed.
    bool partial = false;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
      partial = partial || (p.rgba[i + 3] > 0 && p.rgba[i + 3] < 255);
      ASSERT_EQ(std::vector<int>(p.rgba.begin() + i, p.rgba.begin() + i + 3),
                (std::vector<int>{10, 200, 30}));
    }
    EXPECT_TRUE(partial);
    // Round both ways: mirrored pixels match.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // A centre that is off by half a pixel would break this symmetry.
        ASSERT_EQ(alpha(p, x, y), alpha(p, w - 1 - x, y)) << x << "," << y;
        ASSERT_EQ(alpha(p, x, y), alpha(p, x, h - 1 - y)) << x << "," << y;
      }
  }
  // An already half-clear picture stays half-clear inside, and clear outside.
  Picture faint = plain(32, 32, 0, 0, 0, 100);
  // Coverage scales the alpha already there: full coverage keeps 100 rather than raising it to
  // 255.
  cut_round(faint);
  EXPECT_EQ(alpha(faint, 16, 16), 100);
  EXPECT_EQ(alpha(faint, 0, 0), 0);
}

// Writes `picture` in the file as `format` holds it (grey, grey and alpha, RGB or RGBA).
bool write_as(const std::filesystem::path& file, const Picture& picture, png_uint_32 format) {
  const int channels = static_cast<int>(PNG_IMAGE_PIXEL_CHANNELS(format));
  std::vector<std::uint8_t> pixels;
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    const std::uint8_t* p = &picture.rgba[i];
    // Grey formats take the red byte alone as their grey, so green and blue are lost in those
    // files.
    if (channels <= 2) pixels.push_back(p[0]);
    if (channels >= 3) pixels.insert(pixels.end(), p, p + 3);
    if (channels == 2 || channels == 4) pixels.push_back(p[3]);
  }
  png_image image;
  // libpng's simplified API needs the structure zeroed, with its version set, before use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = format;
  // A row stride of 0 tells libpng that the rows are tightly packed, as they are in `pixels`.
  const bool ok = png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

TEST(PictureFit, AFileReadARowAtATimeShrinksAsTheWholePictureDoesInEveryPixelFormat) {
  testing_support::TempDir dir("pawnrise-fit");
  // Stripes and a soft alpha ramp, 700 x 330, with odd spans on both sides.
  Picture source{700, 330, std::vector<std::uint8_t>(700 * 330 * 4)};
  for (int y = 0; y < 330; ++y)
    for (int x = 0; x < 700; ++x) {
      std::uint8_t* p = &source.rgba[static_cast<std::size_t>(y * 700 + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / 699);
      p[1] = static_cast<std::uint8_t>((x / 7 + y / 5) % 2 ? 230 : 20);
      p[2] = static_cast<std::uint8_t>(y * 255 / 329);
      // Alpha runs from 128 to 255 and never reaches 0, so every source pixel has a say in the
      // averaged colour.
      p[3] = static_cast<std::uint8_t>(128 + (x + y) % 128);
    }
  struct Case {
    const char* name;
    png_uint_32 format;
  };
  const Case cases[] = {{"grey", PNG_FORMAT_GRAY},
                        {"grey and alpha", PNG_FORMAT_GA},
                        {"RGB", PNG_FORMAT_RGB},
                        {"RGBA", PNG_FORMAT_RGBA}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir.path() / (std::string(c.name) + ".png");
    ASSERT_TRUE(write_as(file, source, c.format));
    const std::optional<Picture> whole = read_png(file);
    ASSERT_TRUE(whole);
    bool larger = false;
    const std::optional<Picture> rows = read_png_within(file, 256, &larger);
    ASSERT_TRUE(rows);
    EXPECT_TRUE(larger);
    // Shrunk from the file as read, not from `source`, because the formats without colour or alpha
    // have already dropped part of it.
    const Picture expected = fit_within(*whole, 256);
    EXPECT_EQ(rows->width, 256);
    // 330 * 256 / 700 is 120.7, rounded to 121.
    EXPECT_EQ(rows->height, 121);
    EXPECT_TRUE(rows->rgba == expected.rgba);
    // A picture that fits comes back whole.
    const std::optional<Picture> same = read_png_within(file, 700, &larger);
    // `larger` is still true from the call before, so the false below shows that this call sets
    // it. A side equal to the limit counts as fitting.
    ASSERT_TRUE(same);
    EXPECT_FALSE(larger);
    EXPECT_EQ(same->width, 700);
  }
  EXPECT_FALSE(read_png_within(dir.path() / "missing.png", 256));
}

}  // namespace
}  // namespace pawnrise
