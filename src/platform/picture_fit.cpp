#include "platform/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace pawnrise {

Picture fit_within(const Picture& picture, int side) {
  const int w = picture.width, h = picture.height;
  side = std::max(side, 1);
  if ((w <= side && h <= side) || w <= 0 || h <= 0 ||
      picture.rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
    return picture;
  // The longer side becomes `side`; the other keeps the proportion, rounded.
  const int ow =
      w >= h ? side : std::max(1, static_cast<int>((static_cast<long long>(w) * side + h / 2) / h));
  const int oh =
      h > w ? side : std::max(1, static_cast<int>((static_cast<long long>(h) * side + w / 2) / w));
  Picture out{ow, oh, std::vector<std::uint8_t>(static_cast<std::size_t>(ow) * oh * 4, 0)};
  // Column spans are the same for every row: work them out once.
  std::vector<int> x_from(static_cast<std::size_t>(ow) + 1);
  for (int x = 0; x <= ow; ++x)
    x_from[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long long>(x) * w / ow);
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(ow) * 4);
  std::vector<std::uint64_t> counts(static_cast<std::size_t>(ow));
  for (int y = 0; y < oh; ++y) {
    const int y0 = static_cast<int>(static_cast<long long>(y) * h / oh);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * h / oh));
    std::fill(sums.begin(), sums.end(), 0);
    std::fill(counts.begin(), counts.end(), 0);
    for (int sy = y0; sy < y1; ++sy) {
      const std::uint8_t* row = picture.rgba.data() + static_cast<std::size_t>(sy) * w * 4;
      for (int x = 0; x < ow; ++x) {
        const int x0 = x_from[static_cast<std::size_t>(x)];
        const int x1 = std::max(x0 + 1, x_from[static_cast<std::size_t>(x) + 1]);
        std::uint64_t* s = &sums[static_cast<std::size_t>(x) * 4];
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* p = row + static_cast<std::size_t>(sx) * 4;
          s[0] += std::uint64_t{p[0]} * p[3];
          s[1] += std::uint64_t{p[1]} * p[3];
          s[2] += std::uint64_t{p[2]} * p[3];
          s[3] += p[3];
        }
        counts[static_cast<std::size_t>(x)] += static_cast<std::uint64_t>(x1 - x0);
      }
    }
    std::uint8_t* o = out.rgba.data() + static_cast<std::size_t>(y) * ow * 4;
    for (int x = 0; x < ow; ++x) {
      const std::uint64_t* s = &sums[static_cast<std::size_t>(x) * 4];
      const std::uint64_t n = counts[static_cast<std::size_t>(x)];
      std::uint8_t* px = o + static_cast<std::size_t>(x) * 4;
      if (s[3] > 0)
        for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>((s[c] + s[3] / 2) / s[3]);
      px[3] = static_cast<std::uint8_t>((s[3] + n / 2) / n);
    }
  }
  return out;
}

}  // namespace pawnrise
