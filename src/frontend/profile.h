#pragma once

// The player's local profile as every screen sees it: the name, the picture rule and the coin
// balance. The store is the only copy; these helpers read and write it at the moment they run.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace pawnrise {
class App;
}

namespace pawnrise::frontend {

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
// The stored name; a guest name is created and stored first when there is none.
std::string ensure_user_name(App& app);
// Whether a typed name may be saved: 3 to 15 UTF-16 code units, spaces counting like letters.
bool name_fits(const std::string& name);

// --- pictures
// Where the custom picture lives; empty when the game has no data folder (tests) or the folder
// is gone, which the picture rule treats as "no folder".
std::filesystem::path custom_picture_path(const App& app);
// The picture in the PNG file at `path`, covering the whole image; none for an empty path or a
// file that is missing or cannot be decoded.
std::optional<Sprite> LoadSprite(const std::string& path);
// Picture `index` of an avatar set as a screen holds it; none outside the set.
std::optional<Sprite> avatar_sprite(const App& app, const std::vector<std::string>& set, int index);

// --- the coin balance
inline constexpr float kStartingBalance = 1000;
// The largest balance a 32-bit float holds exactly together with every whole number below it.
// Credits stop here, so the balance never turns into an approximation of itself.
inline constexpr float kBalanceCeiling = 16777216.0f;

float balance(App& app);
// Writes the starting balance when the store has none.
void ensure_balance(App& app);
// A spend that succeeds only when the stored balance is at least `price`.
bool can_afford(App& app, float price);
bool spend(App& app, float price);
// Adds a whole amount, stopping at kBalanceCeiling.
void credit(App& app, float amount);
// The balance as every coin text shows it: whole numbers without a decimal point.
std::string coins_text(float coins);

}  // namespace pawnrise::frontend
