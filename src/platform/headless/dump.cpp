// Screen dumps: the framebuffer as a PGM of attributes, or as a PNG of the colours shown.
#include "platform/headless/dump.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace platform::headless {
namespace {

// Writes a display's picture to a file in one of two forms: the framebuffer's bytes behind a PGM
// header, or the colours shown as a palette PNG made by libpng. For the PNG, indexColors first
// reduces the RGB pixels to a palette and one index a pixel. Both writers return nothing on
// success and a text from cannotWrite on failure.
std::string cannotWrite(const std::filesystem::path& path, std::string_view why) {
  return "cannot write " + path.string() + ": " + std::string(why);
}

// The distinct colours of the picture become its palette; a picture of more than 256 colours
// cannot come from the display, and is refused rather than written wrongly.
struct IndexedPicture {
  // In the order they are first met; a colour's position is its index.
  std::vector<std::uint32_t> colors;  // 0x00RRGGBB
  std::vector<std::uint8_t> indices;
};

std::optional<IndexedPicture> indexColors(const std::vector<std::uint32_t>& rgb) {
  IndexedPicture picture;
  picture.indices.reserve(rgb.size());
  for (std::uint32_t color : rgb) {
    auto found = std::find(picture.colors.begin(), picture.colors.end(), color);
    if (found == picture.colors.end()) {
      // Refuses the 257th distinct colour, so the indices stay within 0 to 255 and fit a byte.
      if (picture.colors.size() == 256) return std::nullopt;
      picture.colors.push_back(color);
      // push_back may move the storage, which would leave the old iterator invalid.
      found = picture.colors.end() - 1;
    }
    picture.indices.push_back(static_cast<std::uint8_t>(found - picture.colors.begin()));
  }
  return picture;
}

}  // namespace

// The header promises width times height bytes, so the framebuffer must hold exactly that many.
// For 320 by 200 that is 15 bytes of header and 64000 of pixels.
std::vector<std::uint8_t> encodePgm(const DisplayAdapter& display) {
  const std::string header =
      "P5\n" + std::to_string(display.width()) + " " + std::to_string(display.height()) + "\n255\n";
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  const std::vector<std::uint8_t>& pixels = display.framebuffer();
  bytes.insert(bytes.end(), pixels.begin(), pixels.end());
  return bytes;
}

std::optional<std::string> writePgm(const std::filesystem::path& path,
                                    const DisplayAdapter& display) {
  const std::vector<std::uint8_t> bytes = encodePgm(display);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return cannotWrite(path, std::strerror(errno));
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the check after it also catches a write that fails
  // late, as on a full disk.
  out.close();
  if (!out) return cannotWrite(path, "the write failed");
  return std::nullopt;
}

std::optional<std::string> writePng(const std::filesystem::path& path,
                                    const DisplayAdapter& display) {
  const int width = display.width();
  const int height = display.height();
  // Sized beforehand, because toRgb gets only a bare pointer to fill.
  std::vector<std::uint32_t> rgb(static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height));
  display.toRgb(rgb.data());
  const std::optional<IndexedPicture> picture = indexColors(rgb);
  if (!picture) return cannotWrite(path, "the picture has more than 256 colours");

  std::vector<png_byte> colormap;
  for (std::uint32_t color : picture->colors) {
    // Red, green, blue, as the colormap format expects; each cast keeps the low eight bits.
    colormap.push_back(static_cast<png_byte>(color >> 16));
    colormap.push_back(static_cast<png_byte>(color >> 8));
    colormap.push_back(static_cast<png_byte>(color));
  }

  png_image image;
  // libpng wants the structure zeroed, with its version set, before use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(picture->colors.size());
  // The 0 asks for no conversion to 8 bits, and the row stride is the width, since each pixel is
  // one index.
  const int written = png_image_write_to_file(&image, path.c_str(), 0, picture->indices.data(),
                                              width, colormap.data());
  std::string message = image.message;
  png_image_free(&image);
  if (!written) return cannotWrite(path, message.empty() ? "the PNG library failed" : message);
  return std::nullopt;
}

}  // namespace platform::headless
