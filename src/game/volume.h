#pragma once

// The two volumes as the store keeps them: "MusicSavedValue" and "SoundSavedValue", floats from
// 0 to 1 whose first value is 1. Menu, match and wheel sounds all read them through here, so an
// absent or damaged volume means the same everywhere.

#include <string_view>

namespace pawnrise {
class App;
}

namespace pawnrise::game {

inline constexpr float kFirstVolume = 1;

// The stored volume under `key`. An absent key gets the first value written; a stored value below
// 0 reads as 0 and one above 1 as 1, and one that is no number reads as the first value.
float saved_volume(App& app, std::string_view key);

}  // namespace pawnrise::game
