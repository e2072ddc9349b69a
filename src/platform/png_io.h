#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

namespace pawnrise {

// Pixels in memory: rows top to bottom, four bytes per pixel (red, green, blue, alpha).
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// Pictures larger than this on a side are refused: no picture the game shows comes near it, and a
// forged header must not make us allocate gigabytes.
inline constexpr int kMaxPictureSide = 8192;

// Whether a picture of that size may be read: 1 to kMaxPictureSide pixels on each side.
bool picture_size_ok(std::uint32_t width, std::uint32_t height);

// The file opened for reading only when it is a regular file, and without blocking: a FIFO or a
// device in a picture's place would otherwise hold the game inside open() or read() for ever.
// Null when it is missing or not a regular file.
std::FILE* open_regular_file(const std::filesystem::path& file);

// The file's picture in RGBA, or nothing when the file is missing, empty, truncated, damaged,
// not a PNG, or too large.
std::optional<Picture> read_png(const std::filesystem::path& file);

// Writes `picture` as a PNG. The file is replaced only once the new one is complete, so a failed
// write leaves the previous picture in place. False when the picture is malformed (sizes out of
// range, pixel count not matching) or the file cannot be written.
// Fast spends a larger file for a write several times quicker (pictures made for a look, not
// kept).
enum class PngCompression { Small, Fast };
bool write_png(const std::filesystem::path& file, const Picture& picture,
               PngCompression compression = PngCompression::Small);

}  // namespace pawnrise
