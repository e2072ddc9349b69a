#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/png_io.h"

namespace pawnrise {

// A picture as a screen holds it: its resource name (the last segment of its path, e.g. "face1"
// for "AVATAR/7/face1") and size. The core never paints; only a picture decoded from a file
// carries its pixels.
struct Sprite {
  std::string name;
  int width = 0, height = 0;
  std::shared_ptr<const Picture> pixels;
  std::string path;  // the full resource path ("Pic/17"); what the desktop paints from
};

// The catalogue of picture and sound resources the game ships, filled by the game at start-up.
// Paths use '/' between folders, as the screens name them ("Pic/17", "Boards/Board3").
class Resources {
 public:
  // Adds or resizes a picture. The path must name a picture, not a folder.
  void add_picture(std::string path, int width, int height);
  void add_sound(std::string name);

  // Nothing when no picture has that path: the caller leaves its screen as laid out.
  std::optional<Sprite> picture(std::string_view path) const;

  // The pictures directly inside `folder` ("AVATAR/7/"; the trailing '/' may be left out), not
  // those of its subfolders, in name order.
  std::vector<Sprite> folder(std::string_view folder) const;

  bool has_sound(std::string_view name) const;

  // Every picture path and sound name, so the desktop can prove it can paint and synthesize each.
  std::vector<std::string> picture_names() const;
  std::vector<std::string> sound_names() const;

  static Sprite from_file_picture(std::string name, Picture picture);

 private:
  struct Size {
    int width = 0, height = 0;
  };
  std::map<std::string, Size, std::less<>> pictures_;
  std::set<std::string, std::less<>> sounds_;
};

}  // namespace pawnrise
