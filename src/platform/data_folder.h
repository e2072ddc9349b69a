#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pawnrise {

// The files the game keeps in its data folder.
namespace data_files {
inline constexpr std::string_view Prefs = "prefs.sqlite";
inline constexpr std::string_view ProfilePicture = "profile.png";
inline constexpr std::string_view Analytics = "analytics.jsonl";
}  // namespace data_files

// Picks the data folder: explicit (from --data-dir), else $PAWNRISE_DATA_DIR, else
// $XDG_DATA_HOME/pawnrise, else ~/.local/share/pawnrise.
std::filesystem::path resolve_data_folder(const std::optional<std::filesystem::path>& explicit_dir);

// An opened, writable data folder that this process alone uses: two copies of the game on one
// folder would overwrite each other's preferences.
class DataFolder {
 public:
  struct Opened {
    std::unique_ptr<DataFolder> folder;
    std::string error;  // one line, for the user
  };

  // Creates the folder (with parents), checks that files can be written in it and takes an
  // exclusive lock on "<dir>/.lock" without waiting. The kernel drops the lock when the process
  // ends in any way, so a crashed run never blocks the next one.
  static Opened open(const std::filesystem::path& dir);

  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  ~DataFolder();  // releases the lock

  const std::filesystem::path& path() const { return dir_; }
  std::filesystem::path file(std::string_view name) const { return dir_ / name; }

 private:
  DataFolder(std::filesystem::path dir, int lock_fd) : dir_(std::move(dir)), lock_fd_(lock_fd) {}

  std::filesystem::path dir_;
  int lock_fd_;
};

}  // namespace pawnrise
