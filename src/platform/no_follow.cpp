#include "platform/no_follow.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace pawnrise {

int create_fresh_file(const std::filesystem::path& file) {
  // unlink() removes a link itself, not what it points to.
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) return -1;
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

bool is_link(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec));
}

}  // namespace pawnrise
