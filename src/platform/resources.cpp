/*
 * Keeps the sizes of pictures by full path and the names of sounds, and builds a Sprite afresh for
 * each lookup. Catalogue sprites carry a path but no pixels; from_file_picture makes the opposite
 * kind and leaves the catalogue untouched.
 */
#include "platform/resources.h"

#include <utility>

#include "platform/error.h"

namespace pawnrise {

namespace {

// "Pic/17" gives "17"; a path without a slash is returned whole.
std::string resource_name(std::string_view path) {
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void Resources::add_picture(std::string path, int width, int height) {
  // A path ending in '/' would leave resource_name nothing to return.
  check(!path.empty() && path.back() != '/',
        "add_picture(\"" + path + "\"): give the path of one picture, e.g. \"Pic/17\"");
  check(width >= 0 && height >= 0, "add_picture(\"" + path + "\"): sizes cannot be negative");
  pictures_[std::move(path)] = Size{width, height};
}

void Resources::add_sound(std::string name) {
  check(!name.empty(), "add_sound: a sound needs a name");
  sounds_.insert(std::move(name));
}

std::optional<Sprite> Resources::picture(std::string_view path) const {
  auto it = pictures_.find(path);
  if (it == pictures_.end()) return std::nullopt;
  return Sprite{resource_name(it->first), it->second.width, it->second.height, nullptr, it->first};
}

// Order is by character, so "face10" comes before "face2". An empty folder name lists the pictures
// that lie in no folder.
std::vector<Sprite> Resources::folder(std::string_view folder) const {
  std::string prefix(folder);
  // Without the closing slash, "AVATAR/7" would also match "AVATAR/70/face1".
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<Sprite> out;
  // Paths sharing the prefix sort together in the map, so the walk stops at the first one past it.
  for (auto it = pictures_.lower_bound(prefix);
       it != pictures_.end() && it->first.starts_with(prefix); ++it) {
    std::string_view rest = std::string_view(it->first).substr(prefix.size());
    // A further slash means a subfolder. The walk goes on, since direct pictures may sort after
    // it.
    if (rest.find('/') != std::string_view::npos) continue;
    out.push_back(
        Sprite{std::string(rest), it->second.width, it->second.height, nullptr, it->first});
  }
  return out;
}

bool Resources::has_sound(std::string_view name) const {
  return sounds_.contains(name);
}

std::vector<std::string> Resources::picture_names() const {
  std::vector<std::string> out;
  out.reserve(pictures_.size());
  for (const auto& [path, size] : pictures_) out.push_back(path);
  return out;
}

std::vector<std::string> Resources::sound_names() const {
  return std::vector<std::string>(sounds_.begin(), sounds_.end());
}

Sprite Resources::from_file_picture(std::string name, Picture picture) {
  // The size is read before the picture is moved away below. Copies of the sprite then share one
  // set of pixels.
  Sprite sprite{std::move(name), picture.width, picture.height, nullptr};
  sprite.pixels = std::make_shared<const Picture>(std::move(picture));
  return sprite;
}

}  // namespace pawnrise
