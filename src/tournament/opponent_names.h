#pragma once

// The opponents of the group-stage tournaments (16 and 32 players). Every name is also the
// resource name of the entrant's portrait, "pic_32/<name>". The names are all different, so no
// two entrants of one tournament share a name or a face.

#include <array>
#include <string>
#include <string_view>

namespace pawnrise {
class Resources;
}

namespace pawnrise::tournament {

inline constexpr int kOpponentNameCount = 311;
extern const std::array<std::string_view, kOpponentNameCount> kOpponentNames;

// "pic_32/<name>"
std::string opponent_picture(std::string_view name);

// Puts every portrait in the catalogue, for the screens that show entrants.
void register_opponent_pictures(Resources& r);

}  // namespace pawnrise::tournament
