/*
 * Softens pictures into an ellipse and shrinks them by averaging the source pixels under each
 * output pixel. The shrinking works as a stream: source rows go in from top to bottom, per-column
 * sums build up, and once an output row's span is complete it is written and the sums start again
 * from zero. A picture in memory and a PNG being decoded both feed the same class, so they give
 * the same averages. Interlaced files are the exception to row-by-row decoding and are read whole
 * first.
 */
#include "platform/picture_fit.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>

namespace pawnrise {

void cut_round(Picture& picture) {
  const int w = picture.width, h = picture.height;
  // A buffer that does not match its stated size is left untouched, since the loops below index by
  // width and height alone.
  if (w <= 0 || h <= 0 || picture.rgba.size() != static_cast<std::size_t>(w) * h * 4) return;
  const double a = w / 2.0, b = h / 2.0;
  for (int y = 0; y < h; ++y) {
    // Pixel centres are mapped to the range -1 to 1, so the ellipse becomes the unit circle. With
    // a height of 4 the rows lie at -0.75, -0.25, 0.25 and 0.75.
    const double v = (y + 0.5 - b) / b;
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5 - a) / a;
      const double r = std::sqrt(u * u + v * v);
      // r is 0 only at the exact centre of a picture with odd sides. It keeps full cover there, as
      // the slope below would divide by zero.
      double cover = 1;
      if (r > 0) {
        // Distance to the edge in pixels: how far r is from 1, over how fast r grows here.
        const double gu = u / a, gv = v / b;
        const double grow = std::sqrt(gu * gu + gv * gv) / r;
        // The edge itself gets half cover, half a pixel inside gets all and half a pixel outside
        // none. In a 100 x 100 picture r grows by 0.02 per pixel, so r = 0.99 gives 0.01 / 0.02 +
        // 0.5 = 1.
        cover = std::clamp((1 - r) / grow + 0.5, 0.0, 1.0);
      }
      std::uint8_t& alpha = picture.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3];
      alpha = static_cast<std::uint8_t>(std::lround(alpha * cover));
    }
  }
}

Shrinker::Shrinker(int width, int height, int side)
    : w_(std::max(width, 1)), h_(std::max(height, 1)) {
  side = std::max(side, 1);
  // The longer side becomes `side`; the other keeps the proportion, rounded.
  int ow = w_, oh = h_;
  if (w_ > side || h_ > side) {
    // For 300 x 200 into 100 the width becomes 100 and the height (200 * 100 + 150) / 300 = 67.
    // The products are taken in 64 bits so they cannot overflow an int, and a very thin picture
    // still keeps one pixel.
    ow = w_ >= h_
             ? side
             : std::max(1, static_cast<int>((static_cast<long long>(w_) * side + h_ / 2) / h_));
    oh = h_ > w_ ? side
                 : std::max(1, static_cast<int>((static_cast<long long>(h_) * side + w_ / 2) / w_));
  }
  out_ = Picture{ow, oh, std::vector<std::uint8_t>(static_cast<std::size_t>(ow) * oh * 4, 0)};
  // Column spans are the same for every row: work them out once.
  x_from_.resize(static_cast<std::size_t>(ow) + 1);
  // One entry more than there are columns, so each span ends where the next begins and the last
  // ends at w_. Five columns into two give 0, 2, 5: spans of two and three pixels.
  for (int x = 0; x <= ow; ++x)
    x_from_[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long long>(x) * w_ / ow);
  sums_.assign(static_cast<std::size_t>(ow) * 4, 0);
  counts_.assign(static_cast<std::size_t>(ow), 0);
}

void Shrinker::add_row(const std::uint8_t* rgba) {
  // Rows fed after the last output row are ignored; emit() would otherwise write past the buffer.
  if (out_row_ >= out_.height) return;
  const int ow = out_.width;
  for (int x = 0; x < ow; ++x) {
    const int x0 = x_from_[static_cast<std::size_t>(x)];
    const int x1 = std::max(x0 + 1, x_from_[static_cast<std::size_t>(x) + 1]);
    std::uint64_t* s = &sums_[static_cast<std::size_t>(x) * 4];
    for (int sx = x0; sx < x1; ++sx) {
      const std::uint8_t* p = rgba + static_cast<std::size_t>(sx) * 4;
      // Colours are summed multiplied by alpha, so a transparent pixel adds nothing to them but
      // still counts in the alpha average.
      s[0] += std::uint64_t{p[0]} * p[3];
      s[1] += std::uint64_t{p[1]} * p[3];
      s[2] += std::uint64_t{p[2]} * p[3];
      s[3] += p[3];
    }
    counts_[static_cast<std::size_t>(x)] += static_cast<std::uint64_t>(x1 - x0);
  }
  ++row_;
  // The source rows an output row covers: from y * h / oh up to, not including, the next one's.
  const int next_from = static_cast<int>(static_cast<long long>(out_row_ + 1) * h_ / out_.height);
  // Five rows into two are emitted after the second and the fifth.
  if (row_ >= std::max(next_from, 1) || row_ >= h_) emit();
}

void Shrinker::emit() {
  const int ow = out_.width;
  std::uint8_t* o = out_.rgba.data() + static_cast<std::size_t>(out_row_) * ow * 4;
  for (int x = 0; x < ow; ++x) {
    const std::uint64_t* s = &sums_[static_cast<std::size_t>(x) * 4];
    const std::uint64_t n = counts_[static_cast<std::size_t>(x)];
    std::uint8_t* px = o + static_cast<std::size_t>(x) * 4;
    // Opaque red beside a clear pixel stays 255 red with alpha (255 + 1) / 2 = 128. When all the
    // alpha is zero there is nothing to divide by, and the colour stays at the zeros the buffer
    // was made with.
    if (s[3] > 0)
      for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>((s[c] + s[3] / 2) / s[3]);
    px[3] = static_cast<std::uint8_t>(n ? (s[3] + n / 2) / n : 0);
  }
  std::fill(sums_.begin(), sums_.end(), 0);
  std::fill(counts_.begin(), counts_.end(), 0);
  ++out_row_;
}

Picture fit_within(const Picture& picture, int side) {
  const int w = picture.width, h = picture.height;
  if ((w <= side && h <= side) || w <= 0 || h <= 0 ||
      picture.rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
    return picture;
  Shrinker shrink(w, h, side);
  for (int y = 0; y < h; ++y)
    shrink.add_row(picture.rgba.data() + static_cast<std::size_t>(y) * w * 4);
  return shrink.take();
}

namespace {

// libpng reports errors by longjmp: nothing in these two functions owns anything a jump would
// skip freeing, and the rows go to `sink` between the library's calls, never from inside one.
struct RowReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
};

bool read_header(RowReader& r, std::FILE* in, png_uint_32& w, png_uint_32& h, int& passes) {
  // Each function that calls libpng sets its own jump point, because jumping back into a function
  // that has already returned is undefined.
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_init_io(r.png, in);
  png_read_info(r.png, r.info);
  w = png_get_image_width(r.png, r.info);
  h = png_get_image_height(r.png, r.info);
  // Whatever the file holds, rows come out as 8-bit RGBA.
  png_set_expand(r.png);
  png_set_strip_16(r.png);
  png_set_gray_to_rgb(r.png);
  png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
  passes = png_set_interlace_handling(r.png);
  // The row size reflects the conversions only after this call, so they must all be requested
  // before it. The check below then ensures a row fits the caller's buffer of w * 4 bytes.
  png_read_update_info(r.png, r.info);
  return png_get_rowbytes(r.png, r.info) == static_cast<std::size_t>(w) * 4;
}

bool read_row(RowReader& r, std::uint8_t* row) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_read_row(r.png, row, nullptr);
  return true;
}

}  // namespace

std::optional<Picture> read_png_within(const std::filesystem::path& file, int side,
                                       bool* was_larger) {
  std::FILE* in = open_regular_file(file);
  if (!in) return std::nullopt;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(in, &std::fclose);
  RowReader r;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!r.png) return std::nullopt;
  r.info = png_create_info_struct(r.png);
  // Declared after `closer`, so libpng's structures are freed before the file closes. It is also
  // in place before `info` is checked, so a failure there still frees `png`.
  const std::unique_ptr<RowReader, void (*)(RowReader*)> freer(
      &r, [](RowReader* p) { png_destroy_read_struct(&p->png, &p->info, nullptr); });
  if (!r.info) return std::nullopt;
  png_uint_32 w = 0, h = 0;
  int passes = 1;
  // The size is checked before the row buffer is allocated and before the sides are narrowed to
  // int.
  if (!read_header(r, in, w, h, passes) || !picture_size_ok(w, h)) return std::nullopt;
  if (was_larger)
    *was_larger = w > static_cast<png_uint_32>(side) || h > static_cast<png_uint_32>(side);
  if (passes > 1) {
    // Interlaced rows come whole only after the last pass: such a file is read whole.
    std::optional<Picture> whole = read_png(file);
    if (!whole) return std::nullopt;
    return fit_within(*whole, side);
  }
  Shrinker shrink(static_cast<int>(w), static_cast<int>(h), side);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 4);
  for (png_uint_32 y = 0; y < h; ++y) {
    if (!read_row(r, row.data())) return std::nullopt;
    shrink.add_row(row.data());
  }
  return shrink.take();
}

}  // namespace pawnrise
