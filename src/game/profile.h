#pragma once

// The player's local profile as every screen sees it: the name and the picture rule. The store
// is the only copy; these helpers read and write it at the moment they run.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/png_io.h"
#include "platform/resources.h"

namespace pawnrise {
class App;
}

namespace pawnrise::game {

// "ProfilePic" holding this selects the custom picture "profile.png" instead of an avatar.
inline constexpr int kCustomPicture = 100;

// The built-in avatar set, the same pictures in the same order on every screen that shows the
// player. Kept below kCustomPicture.
inline constexpr int kAvatarCount = 24;
static_assert(kAvatarCount < kCustomPicture);

std::string avatar_picture(int index);  // "Avatars/<index>"
std::vector<std::string> avatar_set();

// --- names
inline constexpr int kShortestName = 3;
inline constexpr int kLongestName = 15;

// "Guest" and a whole number from 1 to 999, drawn from the game's random source.
std::string guest_name(App& app);
// The stored name as every screen shows it, cut to kLongestName units: the name editor never
// saves a longer one, so a longer one comes from a damaged or edited store.
std::string user_name(const App& app);
// The stored name, shown as user_name() shows it; a guest name is created and stored first when
// there is none.
std::string ensure_user_name(App& app);
// Whether a typed name may be saved: 3 to 15 UTF-16 code units, spaces counting like letters.
bool name_fits(const std::string& name);

// --- pictures
// Where the custom picture lives; empty when the game has no data folder (tests) or the folder
// is gone, which the picture rule treats as "no folder".
std::filesystem::path custom_picture_path(const App& app);
// The custom picture is kept no larger than this on a side: the largest place that shows the
// player's picture is about this many pixels across at the canvas's own size, and a picture of
// thousands of pixels would cost its memory and time on every screen that shows it.
inline constexpr int kCustomPictureSide = 256;
// The picture in the PNG file at `path`, cut round (cut_round()); none for an empty path or a
// file that is missing or cannot be decoded. A picture larger than kCustomPictureSide comes
// back scaled down to fit it, and the file is written again at that size, so only the first
// look at a huge picture pays for decoding it. The file is never cut round.
std::optional<Sprite> LoadSprite(const std::string& path);
// Writes `picture` as the custom picture at `path`, scaled down to fit kCustomPictureSide.
bool store_custom_picture(const std::filesystem::path& path, const Picture& picture);
// Picture `index` of an avatar set as a screen holds it; none outside the set.
std::optional<Sprite> avatar_sprite(const App& app, const std::vector<std::string>& set, int index);

// The picture the stored "ProfilePic" selects, as every screen that shows the player shows it:
// kCustomPicture is the custom picture, any other number an index into `avatars`.
struct PlayerPicture {
  bool custom = false;
  // Blank for a custom picture that is missing or cannot be read.
  std::optional<Sprite> sprite;
};
// None when the pictures stay as laid out: an avatar number outside the set (only a damaged
// store holds one) or the custom picture with no data folder to read it from.
std::optional<PlayerPicture> player_picture(const App& app,
                                            const std::vector<std::string>& avatars);

}  // namespace pawnrise::game
