/*
 * Loads and saves whole RGBA pictures as PNG files, holding both directions to the same limit on
 * each side. Reading opens the file, checks that it is a regular one, and lets libpng's simplified
 * interface convert the pixels. Writing fills a partial file next to the target and renames it
 * into place only after it has been closed without error. The fast mode drives libpng's row
 * interface itself, as it sets the compression level and filter there.
 */
#include "platform/png_io.h"

#include <png.h>

#include "platform/no_follow.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pawnrise {

// A picture at the limit takes 8192 * 8192 * 4 = 268,435,456 bytes, and its sides convert to int
// without loss.
bool picture_size_ok(std::uint32_t width, std::uint32_t height) {
  return width > 0 && height > 0 && width <= static_cast<std::uint32_t>(kMaxPictureSide) &&
         height <= static_cast<std::uint32_t>(kMaxPictureSide);
}

std::FILE* open_regular_file(const std::filesystem::path& file) {
  // Without O_NONBLOCK, opening a FIFO for reading would wait for a writer before its type could
  // be checked.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  // The type is asked of the open descriptor, not of the path, so it describes the very file that
  // will be read.
  std::FILE* in = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fdopen(fd, "rb") : nullptr;
  // On success the stream owns the descriptor and fclose() closes it; here it is still ours.
  if (!in) ::close(fd);
  return in;
}

std::optional<Picture> read_png(const std::filesystem::path& file) {
  // The simplified API keeps libpng's setjmp error handling inside the library: every failure
  // comes back as a zero result.
  png_image image;
  // Zeroing leaves the library's internal pointer null, which begin_read expects.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  std::FILE* in = open_regular_file(file);
  if (!in) return std::nullopt;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(in, &std::fclose);
  if (!png_image_begin_read_from_stdio(&image, in)) {
    png_image_free(&image);
    return std::nullopt;
  }
  // Only the header has been read so far, so an oversized picture is refused before memory is
  // allocated for its pixels.
  if (!picture_size_ok(image.width, image.height)) {
    png_image_free(&image);
    return std::nullopt;
  }
  // Set after begin_read, which fills in the file's own format. It asks for conversion to RGBA,
  // and PNG_IMAGE_SIZE below depends on it.
  image.format = PNG_FORMAT_RGBA;
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  // A stride of 0 means rows packed without gaps. On success this call releases the library's
  // state itself, so only the failure path frees it.
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

namespace {
std::FILE* open_fresh_for_writing(const std::filesystem::path& file) {
  const int fd = create_fresh_file(file);
  if (fd < 0) return nullptr;
  std::FILE* out = ::fdopen(fd, "wb");
  if (!out) ::close(fd);
  return out;
}

// libpng reports errors by longjmp: nothing here may own anything a jump would skip freeing.
bool write_rows(std::FILE* out, const Picture& picture, int level) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Any libpng error below lands here. `png` and `info` do not change after setjmp, so their
  // values are still defined after a jump.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, level);
  // One cheap filter: trying all five per row is most of the time at a low level.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  const auto stride = static_cast<std::size_t>(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y)
    png_write_row(png, picture.rgba.data() + stride * static_cast<std::size_t>(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

bool write_png(const std::filesystem::path& file, const Picture& picture,
               PngCompression compression) {
  // Checked before any file is created; the writers trust the sizes when they read from the
  // buffer.
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxPictureSide ||
      picture.height > kMaxPictureSide ||
      picture.rgba.size() !=
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
    return false;

  // The partial file sits in the target's own folder, as a rename cannot cross file systems.
  std::filesystem::path partial = file;
  partial += ".partial";
  // The picture is written to a new file of its own and renamed over the old one, so no link
  // planted under either name is ever written through.
  bool written = false;
  if (std::FILE* out = open_fresh_for_writing(partial)) {
    if (compression == PngCompression::Fast) {
      written = write_rows(out, picture, 1);
    } else {
      png_image image;
      std::memset(&image, 0, sizeof image);
      image.version = PNG_IMAGE_VERSION;
      image.width = static_cast<png_uint_32>(picture.width);
      image.height = static_cast<png_uint_32>(picture.height);
      image.format = PNG_FORMAT_RGBA;
      written = png_image_write_to_stdio(&image, out, 0, picture.rgba.data(), 0, nullptr) != 0;
      png_image_free(&image);
    }
    // fclose() comes first so that it runs even after a failed write. It also flushes the last
    // buffered bytes, so a full disk may show up only here.
    written = std::fclose(out) == 0 && written;
  }
  std::error_code ec;
  if (written) std::filesystem::rename(partial, file, ec);
  if (!written || ec) {
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace pawnrise
