#pragma once

// Laying text out in lines, whatever font draws it: the caller measures, this decides where
// lines break and where a text too long for its room is cut. Every step measures only what can
// still fit in the room (found by doubling, then halving), never the growing rest of the text,
// so a stored name or a toast of a hundred thousand characters lays out in about linear time.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pawnrise::text_layout {

// The width in pixels of a piece of text drawn on one line.
using Measure = std::function<int(std::string_view)>;

// Ends a text cut for lack of room.
inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// `text` as one line of at most `width` pixels: whole when it fits, else cut between characters,
// spaces at the cut dropped, and ended with the ellipsis (the ellipsis alone when nothing else
// fits). A width of 0 or less means no limit.
std::string one_line(std::string_view text, int width, const Measure& measure);

// `text` broken into lines of at most `width` pixels: at a newline, else between words at the
// last space that keeps the line in the room; a word wider than the room is broken between
// characters. When more than `max_lines` lines would be needed, the last one kept is cut with
// the ellipsis. At least one line (empty for an empty text).
std::vector<std::string> wrap(std::string_view text, int width, int max_lines,
                              const Measure& measure);

}  // namespace pawnrise::text_layout
