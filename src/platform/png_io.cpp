#include "platform/png_io.h"

#include <png.h>

#include <cstring>
#include <system_error>

namespace pawnrise {

namespace {

bool size_ok(png_uint_32 width, png_uint_32 height) {
  return width > 0 && height > 0 && width <= static_cast<png_uint_32>(kMaxPictureSide) &&
         height <= static_cast<png_uint_32>(kMaxPictureSide);
}

}  // namespace

std::optional<Picture> read_png(const std::filesystem::path& file) {
  // The simplified API keeps libpng's setjmp error handling inside the library: every failure
  // comes back as a zero result.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    png_image_free(&image);
    return std::nullopt;
  }
  if (!size_ok(image.width, image.height)) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

bool write_png(const std::filesystem::path& file, const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxPictureSide ||
      picture.height > kMaxPictureSide)
    return false;
  if (picture.rgba.size() !=
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
    return false;

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;

  std::filesystem::path partial = file;
  partial += ".partial";
  bool written =
      png_image_write_to_file(&image, partial.c_str(), 0, picture.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  std::error_code ec;
  if (written) std::filesystem::rename(partial, file, ec);
  if (!written || ec) {
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace pawnrise
