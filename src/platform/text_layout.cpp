#include "platform/text_layout.h"

#include <algorithm>
#include <cstddef>

namespace pawnrise::text_layout {

namespace {

// The byte after the UTF-8 character that starts at `at`; a stray byte counts as one character.
std::size_t next_char(std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  const std::size_t len = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 1;
  return std::min(text.size(), at + len);
}

// The end of the longest run of whole characters from `from` that, followed by `suffix`, is at
// most `width` wide; `from` when not even one character fits. Measures runs of 1, 2, 4, ...
// characters until one is too wide, then halves the gap, so the work follows the length that
// fits, not the length of the text.
std::size_t longest_fitting(std::string_view text, std::size_t from, int width,
                            std::string_view suffix, const Measure& measure) {
  std::vector<std::size_t> ends;  // ends[i]: the byte after character i + 1 of the run
  auto reach = [&](std::size_t chars) {
    while (ends.size() < chars) {
      const std::size_t at = ends.empty() ? from : ends.back();
      if (at >= text.size()) return false;
      ends.push_back(next_char(text, at));
    }
    return true;
  };
  auto fits = [&](std::size_t chars) {
    std::string run(text.substr(from, ends[chars - 1] - from));
    run += suffix;
    return measure(run) <= width;
  };
  std::size_t good = 0, bad = 0;
  for (std::size_t n = 1;; n *= 2) {
    if (!reach(n)) {
      const std::size_t all = ends.size();
      if (all == good || fits(all)) return all == 0 ? from : ends[all - 1];
      bad = all;
      break;
    }
    if (!fits(n)) {
      bad = n;
      break;
    }
    good = n;
  }
  while (bad - good > 1) {
    const std::size_t mid = good + (bad - good) / 2;
    (fits(mid) ? good : bad) = mid;
  }
  return good == 0 ? from : ends[good - 1];
}

std::string_view without_trailing_spaces(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The start of `text` that fits with the ellipsis after it, and the ellipsis.
std::string cut_with_ellipsis(std::string_view text, int width, const Measure& measure) {
  const std::size_t end = longest_fitting(text, 0, width, kEllipsis, measure);
  std::string out(without_trailing_spaces(text.substr(0, end)));
  out += kEllipsis;
  return out;
}

}  // namespace

std::string one_line(std::string_view text, int width, const Measure& measure) {
  if (width <= 0 || text.empty() || measure(text) <= width) return std::string(text);
  return cut_with_ellipsis(text, width, measure);
}

std::vector<std::string> wrap(std::string_view text, int width, int max_lines,
                              const Measure& measure) {
  std::vector<std::string> lines;
  max_lines = std::max(1, max_lines);
  std::size_t pos = 0;
  while (true) {
    std::size_t para_end = text.find('\n', pos);
    if (para_end == std::string_view::npos) para_end = text.size();
    const std::string_view para = text.substr(0, para_end);
    const bool last_allowed = static_cast<int>(lines.size()) + 1 == max_lines;

    std::size_t line_end = para_end, next = para_end;
    if (width > 0) {
      const std::size_t fit = longest_fitting(para, pos, width, {}, measure);
      if (fit < para_end) {
        if (para[fit] == ' ') {
          line_end = fit;
          next = fit;
        } else if (std::size_t space = para.rfind(' ', fit);
                   space != std::string_view::npos && space > pos) {
          line_end = space;
          next = space;
        } else {
          // A word wider than the room: broken between characters, one at the least.
          line_end = next = fit > pos ? fit : next_char(para, pos);
        }
        while (next < para_end && para[next] == ' ') ++next;
      }
    }

    const bool more = next < para_end || para_end < text.size();
    if (last_allowed && more) {
      const std::string_view rest = text.substr(pos, para_end - pos);
      lines.push_back(width > 0 ? cut_with_ellipsis(rest, width, measure)
                                : std::string(rest) + std::string(kEllipsis));
      return lines;
    }
    lines.emplace_back(without_trailing_spaces(text.substr(pos, line_end - pos)));
    if (next < para_end) {
      pos = next;
    } else if (para_end < text.size()) {
      pos = para_end + 1;
    } else {
      return lines;
    }
  }
}

}  // namespace pawnrise::text_layout
