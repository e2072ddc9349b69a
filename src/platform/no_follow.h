#pragma once

// Opening the files the game writes in its data folder without following a symbolic link
// planted in their place: a link there must never make the game write to its target.

#include <filesystem>

namespace pawnrise {

// A new, empty regular file at `file`, opened for writing (O_WRONLY): whatever stood there
// first (a file left by an earlier run, a link) is removed, never followed, and the new file is
// created exclusively. -1 when it cannot be made (errno says why).
int create_fresh_file(const std::filesystem::path& file);

// Whether `file` is a symbolic link (dangling or not).
bool is_link(const std::filesystem::path& file);

}  // namespace pawnrise
