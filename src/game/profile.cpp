#include "game/profile.h"

#include "game/keys.h"
#include "platform/app.h"
#include "platform/data_folder.h"
#include "platform/picture_fit.h"
#include "platform/png_io.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/value.h"

namespace pawnrise::game {

std::string avatar_picture(int index) {
  return "Avatars/" + std::to_string(index);
}

std::vector<std::string> avatar_set() {
  std::vector<std::string> out;
  for (int i = 0; i < kAvatarCount; ++i) out.push_back(avatar_picture(i));
  return out;
}

std::string guest_name(App& app) {
  return "Guest" + std::to_string(app.random().range(1, 1000));
}

std::string user_name(const App& app) {
  return cut_to_units(app.prefs().get_text(keys::UserName), kLongestName);
}

std::string ensure_user_name(App& app) {
  PrefStore& prefs = app.prefs();
  // Tests for the key, not its text, so a stored empty name stays and is not replaced by a guest
  // name.
  if (!prefs.has(keys::UserName)) prefs.set_text(keys::UserName, guest_name(app));
  return user_name(app);
}

bool name_fits(const std::string& name) {
  // A character outside the basic plane, such as most emoji, takes two units: two of them make 4
  // and pass.
  const int units = utf16_length(name);
  return units >= kShortestName && units <= kLongestName;
}

std::filesystem::path custom_picture_path(const App& app) {
  const std::filesystem::path& folder = app.data_folder();
  // With an error code, a failed folder check counts as no folder instead of throwing.
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return {};
  return folder / data_files::ProfilePicture;
}

std::optional<Sprite> LoadSprite(const std::string& path) {
  if (path.empty()) return std::nullopt;
  bool was_larger = false;
  std::optional<Picture> picture = read_png_within(path, kCustomPictureSide, &was_larger);
  if (!picture) return std::nullopt;
  // Best effort: when it cannot be written, the next look scales it again.
  if (was_larger) write_png(path, *picture);
  // Every place that shows the player's picture frames it in a round ring: cut once here, so no
  // square corner shows past the ring. The file keeps the whole picture.
  cut_round(*picture);
  return Resources::from_file_picture("profile", std::move(*picture));
}

bool store_custom_picture(const std::filesystem::path& path, const Picture& picture) {
  return write_png(path, fit_within(picture, kCustomPictureSide));
}

std::optional<Sprite> avatar_sprite(const App& app, const std::vector<std::string>& set,
                                    int index) {
  // Negative numbers must be refused before the cast below, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(set.size())) return std::nullopt;
  const std::string& path = set[static_cast<std::size_t>(index)];
  if (std::optional<Sprite> s = app.resources().picture(path)) return s;
  // Not in the catalogue (a screen that did not register the set): still name it, so the
  // desktop can paint it.
  return Image(path).sprite;
}

std::optional<PlayerPicture> player_picture(const App& app,
                                            const std::vector<std::string>& avatars) {
  const int pic = app.prefs().get_int(keys::ProfilePic);
  if (pic != kCustomPicture) {
    std::optional<Sprite> avatar = avatar_sprite(app, avatars, pic);
    if (!avatar) return std::nullopt;
    return PlayerPicture{false, std::move(avatar)};
  }
  const std::filesystem::path path = custom_picture_path(app);
  if (path.empty()) return std::nullopt;
  // The result is filled even when LoadSprite() finds nothing, so an unreadable file gives a blank
  // picture, while an empty path above leaves the layout alone.
  return PlayerPicture{true, LoadSprite(path.string())};
}

}  // namespace pawnrise::game
