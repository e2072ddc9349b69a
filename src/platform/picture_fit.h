#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/png_io.h"

namespace pawnrise {

// `picture` made small enough to fit a side x side square, keeping its proportions (each side at
// least one pixel); a picture that already fits comes back as it is. Each new pixel is the
// average of the pixels it covers, weighted by their alpha, so a transparent edge does not
// darken the colours next to it.
Picture fit_within(const Picture& picture, int side);

// `picture` cut to the ellipse that touches its four sides (a circle for a square picture): alpha
// falls to nothing outside it over about a pixel, so the edge is smooth at the picture's own size.
// Colours are kept, so a scaled copy does not darken towards the edge.
void cut_round(Picture& picture);

// The picture in the PNG file, made to fit side x side as fit_within() does, decoded a row at a
// time so that a picture of thousands of pixels a side never sits whole in memory. Nothing for
// what read_png() refuses. `was_larger`, when given, tells whether the file's picture had to
// be made smaller.
std::optional<Picture> read_png_within(const std::filesystem::path& file, int side,
                                       bool* was_larger = nullptr);

// fit_within() fed one row of RGBA pixels at a time, top to bottom.
class Shrinker {
 public:
  Shrinker(int width, int height, int side);
  // The size it makes.
  int width() const { return out_.width; }
  int height() const { return out_.height; }
  void add_row(const std::uint8_t* rgba);
  // After every row: the picture.
  Picture take() { return std::move(out_); }

 private:
  void emit();
  int w_, h_;
  int row_ = 0, out_row_ = 0;
  Picture out_;
  std::vector<int> x_from_;
  std::vector<std::uint64_t> sums_, counts_;
};

}  // namespace pawnrise
