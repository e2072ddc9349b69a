/*
 * Writes pictures to real PNG files in a temporary folder and reads them back, then feeds the
 * reader and writer input they must refuse. A refusal is an empty result from read_png or false
 * from write_png, and a refused write must leave the file already there byte for byte as it was.
 * Each test starts with an empty folder of its own, and the raw load and save helpers bypass the
 * PNG code to compare or plant exact bytes.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/png_io.h"

namespace pawnrise {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class PngFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pawnrise_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name can recur in a later run, so leftovers go first; one test counts the files
    // in here.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Neighbouring pixels and all four channels differ, so swapped channels, shifted rows or lost
  // alpha show up. Pixel (1, 0) is 37, 101, 165, 229; sums past 255 wrap, as 702 becomes 190 for
  // the last channel of (12, 6).
  static Picture gradient(int w, int h) {
    Picture p{w, h, {}};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c)
          p.rgba.push_back(static_cast<std::uint8_t>((x * 37 + y * 11 + c * 64) & 0xff));
    return p;
  }
  static Bytes load(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static void save(const fs::path& f, const Bytes& b) {
    std::ofstream out(f, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }

  fs::path dir_;
};

// A valid PNG wider than the game accepts, made with libpng itself since write_png refuses it.
Bytes too_wide_png() {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kMaxPictureSide + 1;
  image.height = 1;
  image.format = PNG_FORMAT_RGBA;
  Bytes pixels(static_cast<std::size_t>(image.width) * 4, 0x80);
  png_alloc_size_t size = 0;
  // The first call has no buffer and only reports the size needed; the second fills a buffer of
  // that size and sets size to the bytes really written.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
  Bytes out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
  out.resize(size);
  return out;
}

TEST_F(PngFiles, APictureWrittenReadsBackPixelForPixelWithItsAlpha) {
  for (PngCompression compression : {PngCompression::Small, PngCompression::Fast}) {
    SCOPED_TRACE(compression == PngCompression::Fast ? "fast" : "small");
    Picture original = gradient(13, 7);
    fs::path file = dir_ / "profile.png";
    ASSERT_TRUE(write_png(file, original, compression));
    auto back = read_png(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 13);
    EXPECT_EQ(back->height, 7);
    EXPECT_EQ(back->rgba, original.rgba);

    // Writing again replaces the picture and leaves no partial file beside it.
    Picture second = gradient(2, 3);
    ASSERT_TRUE(write_png(file, second, compression));
    EXPECT_EQ(read_png(file)->rgba, second.rgba);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  }
}

TEST_F(PngFiles, OnlyARegularFileIsReadAndAFifoInItsPlaceDoesNotHold) {
  const fs::path fifo = dir_ / "profile.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::alarm(10);  // a blocking open would hang here; the alarm ends the test instead
  EXPECT_FALSE(read_png(fifo));
  ::alarm(0);
  EXPECT_FALSE(read_png(dir_));
}

TEST_F(PngFiles, AMalformedPictureIsNotWrittenAndKeepsThePreviousFile) {
  fs::path file = dir_ / "profile.png";
  ASSERT_TRUE(write_png(file, gradient(4, 4)));
  Bytes before = load(file);

  Picture short_of_pixels = gradient(4, 4);
  short_of_pixels.rgba.pop_back();
  // Each case breaks one rule: no width, a negative height, 63 bytes where 4 by 4 needs 64, and a
  // side one past the limit whose buffer does match its size.
  const Picture cases[] = {
      Picture{0, 4, {}}, Picture{4, -1, {}}, short_of_pixels,
      Picture{kMaxPictureSide + 1, 1, Bytes(static_cast<std::size_t>(kMaxPictureSide + 1) * 4)}};
  for (const Picture& p : cases) {
    EXPECT_FALSE(write_png(file, p)) << p.width << "x" << p.height;
    EXPECT_EQ(load(file), before);
  }
  EXPECT_FALSE(write_png(dir_ / "no_such_folder" / "x.png", gradient(1, 1)));
}

TEST_F(PngFiles, DamagedTruncatedEmptyOrForeignFilesGiveNoPicture) {
  fs::path good = dir_ / "good.png";
  ASSERT_TRUE(write_png(good, gradient(40, 30)));
  Bytes png = load(good);
  // Enough bytes for the 8 and 20 byte cuts below, and for the middle to lie well past the header.
  ASSERT_GT(png.size(), 64u);

  Bytes flipped = png;  // inside the image data, so its checksum no longer holds
  // XOR with a nonzero value changes every one of the eight bytes, whatever they held.
  for (std::size_t i = png.size() / 2; i < png.size() / 2 + 8; ++i) flipped[i] ^= 0x5a;

  // The 8 byte cut keeps just the PNG signature; the 20 byte cut ends inside the header chunk,
  // after the width and before the height.
  const std::vector<std::pair<std::string, Bytes>> cases = {
      {"empty", {}},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}},
      {"signature only", Bytes(png.begin(), png.begin() + 8)},
      {"truncated header", Bytes(png.begin(), png.begin() + 20)},
      {"truncated data", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
      {"flipped bytes", flipped},
      {"too wide", too_wide_png()},
  };
  for (const auto& [name, bytes] : cases) {
    fs::path f = dir_ / (name + ".png");
    save(f, bytes);
    EXPECT_FALSE(read_png(f)) << name;
  }
  EXPECT_FALSE(read_png(dir_ / "missing.png"));
  EXPECT_FALSE(read_png(dir_));  // a folder, not a file
}

}  // namespace
}  // namespace pawnrise
