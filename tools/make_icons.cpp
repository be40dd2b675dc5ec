// Writes the program's icons (launcher::iconPicture, drawn from the game's own square artwork)
// at each size of the hicolor theme as RGBA PNGs.
//   make_icons OUTPUT_DIR   writes OUTPUT_DIR/<N>x<N>/apps/karnolith.png
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher/icon_picture.h"
#include "platform/pixel_index.h"

namespace {

// Draws one square picture for each size in this table and stores it as a PNG in a folder named
// after that size, such as 48x48/apps. main makes the folder, has the picture drawn and passes it
// to writePng, which converts it row by row for libpng. The first failure ends the run with status
// 1, and icons already written stay.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool writePng(const std::filesystem::path& path, const launcher::IconPicture& picture) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  // With no error handler of its own given above, libpng reports an error by jumping back here
  // with a non-zero value, which leads to the else branch.
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.size),
                 static_cast<png_uint_32>(picture.size), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(picture.size) * 4);
    for (int y = 0; y < picture.size; ++y) {
      for (int x = 0; x < picture.size; ++x) {
        const std::uint32_t p = picture.pixels[platform::pixelIndex(x, y, picture.size)];
        png_byte* out = &row[static_cast<std::size_t>(x) * 4];
        // A pixel holds alpha in its top byte, then red, green and blue, while PNG wants alpha
        // last: 0xFF102030 is written as 10 20 30 FF.
        out[0] = static_cast<png_byte>(p >> 16);
        out[1] = static_cast<png_byte>(p >> 8);
        out[2] = static_cast<png_byte>(p);
        out[3] = static_cast<png_byte>(p >> 24);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // fclose comes first so that the file is closed even after a failure, and so that an error in
  // flushing the last bytes counts.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path output = argv[1];

  for (const int size : kSizes) {
    const std::filesystem::path folder =
        output / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    // With an error code the call does not throw, and a folder that exists already is no error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !writePng(folder / "karnolith.png", launcher::iconPicture(size))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", (folder / "karnolith.png").c_str());
      return 1;
    }
    std::printf("%s\n", (folder / "karnolith.png").c_str());
  }
  return 0;
}
