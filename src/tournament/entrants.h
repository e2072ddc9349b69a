#pragma once

// The fifty entrants a knockout bracket draws its opponents from. Entrant n lives in the picture
// folder "AVATAR/<n>/", which holds one portrait whose resource name is the entrant's display
// name; the bracket stores an entrant as its folder number.

#include <array>
#include <string>
#include <string_view>

namespace pawnrise {
class Resources;
}

namespace pawnrise::tournament {

inline constexpr int kEntrants = 50;

// Display names by folder number - 1.
extern const std::array<std::string_view, kEntrants> kEntrantNames;

std::string entrant_folder(int n);   // "AVATAR/<n>/"
std::string entrant_picture(int n);  // "AVATAR/<n>/<name>"; n must be 1..50

void register_entrant_pictures(Resources& r);

// The folder numbers entrant k of a bracket is drawn from, both ends included. The ranges of one
// bracket never overlap, so its entrants always differ.
struct DrawRange {
  int lo, hi;
};
inline constexpr std::array<DrawRange, 3> kDrawRanges4{{{1, 16}, {18, 33}, {34, 50}}};
inline constexpr std::array<DrawRange, 7> kDrawRanges8{
    {{1, 7}, {8, 14}, {15, 21}, {22, 27}, {28, 34}, {35, 42}, {43, 50}}};

// The folders a later stage's slot flickers through while its winner is decided (cosmetic).
inline constexpr DrawRange kShuffleRange{1, 19};

}  // namespace pawnrise::tournament
