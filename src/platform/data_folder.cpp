#include "platform/data_folder.h"

#include "platform/no_follow.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace pawnrise {
namespace {

std::optional<std::filesystem::path> env_path(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to an empty string counts as unset, so the next choice is tried.
  if (v == nullptr || *v == '\0') return std::nullopt;
  return std::filesystem::path(v);
}

std::filesystem::path home_folder() {
  if (auto home = env_path("HOME")) return *home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return {};
}

std::string errno_text(int err) {
  return std::strerror(err);
}

// The lock file, never through a link: a link planted in its place (dangling or not) is removed
// and a file of our own created. Two copies starting at once may both remove it; the one whose
// exclusive creation loses opens the winner's file.
int open_lock_file(const std::filesystem::path& lock) {
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0 || errno != ELOOP) return fd;
  if (::unlink(lock.c_str()) != 0 && errno != ENOENT) return -1;
  const int made = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (made >= 0 || errno != EEXIST) return made;
  return ::open(lock.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

std::filesystem::path resolve_data_folder(
    const std::optional<std::filesystem::path>& explicit_dir) {
  if (explicit_dir && !explicit_dir->empty()) return *explicit_dir;
  // Taken as given, while the XDG folder gets "pawnrise" added: /x/data becomes /x/data/pawnrise.
  if (auto dir = env_path("PAWNRISE_DATA_DIR")) return *dir;
  // The XDG base directory rules say a relative $XDG_DATA_HOME is to be ignored.
  if (auto xdg = env_path("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "pawnrise";
  return home_folder() / ".local" / "share" / "pawnrise";
}

DataFolder::Opened DataFolder::open(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  Opened out;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    out.error = "Cannot create the data folder " + dir.string() + ": " +
                (ec ? ec.message() : std::string("it is not a folder"));
    return out;
  }

  const fs::path lock_path = dir / ".lock";
  const int fd = open_lock_file(lock_path);
  if (fd < 0) {
    out.error = "Cannot write in the data folder " + dir.string() + ": " + errno_text(errno);
    return out;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    out.error = err == EWOULDBLOCK
                    ? "Pawnrise is already running with data folder " + dir.string()
                    : "Cannot lock the data folder " + dir.string() + ": " + errno_text(err);
    return out;
  }

  // An existing lock file can be opened in a folder that no longer takes new files, so prove
  // that a new file can be created and written.
  const fs::path probe = dir / (".write-check-" + std::to_string(getpid()));
  const int probe_fd = create_fresh_file(probe);
  const bool written = probe_fd >= 0 && ::write(probe_fd, "x", 1) == 1;
  const int err = errno;
  if (probe_fd >= 0) ::close(probe_fd);
  ::unlink(probe.c_str());
  if (!written) {
    ::close(fd);
    out.error = "Cannot write in the data folder " + dir.string() + ": " + errno_text(err);
    return out;
  }

  out.folder.reset(new DataFolder(dir, fd));
  return out;
}

// The .lock file itself stays on disk; the next open reuses it.
DataFolder::~DataFolder() {
  ::close(lock_fd_);
}

}  // namespace pawnrise
