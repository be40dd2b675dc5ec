// Renders the program's icons from the game's own square artwork: the squares are drawn on the
// virtual VGA display with the game's palette, cut out and scaled nearest-neighbour to each
// size of the hicolor theme, and written as RGBA PNGs.
//   make_icons OUTPUT_DIR   writes OUTPUT_DIR/<N>x<N>/apps/karnolith.png
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "art/count_digits.h"
#include "art/square_art.h"
#include "platform/pc.h"
#include "toolkit/palette.h"
#include "toolkit/screen.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kBackgroundColor = 10;  // the COLOR option's default: the field's green

// A picture in 0xAARRGGBB, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A part of the screen as colours; attribute 0 (the background) is left transparent when
// `clearBackground`.
Picture cutOut(const platform::DisplayAdapter& display, int left, int top, int width, int height,
               bool clearBackground) {
  const std::array<platform::Rgb, 16> palette = display.paletteRgb();
  Picture picture{width, height, {}};
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const int attribute = display.pixel(x, y);
      const platform::Rgb c = palette[static_cast<std::size_t>(attribute)];
      const std::uint32_t alpha = clearBackground && attribute == 0 ? 0 : 0xFF;
      picture.pixels.push_back(alpha << 24 | std::uint32_t{c.red} << 16 |
                               std::uint32_t{c.green} << 8 | c.blue);
    }
  }
  return picture;
}

// Nearest-neighbour onto a square of `size`: by the largest whole factor, centred on a
// transparent square, when that fills at least 80% of it; otherwise stretched over it all.
Picture scaled(const Picture& source, int size) {
  Picture target{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size * size), 0)};
  const int factor = size / source.width;
  const int width = factor * source.width * 5 >= size * 4 ? factor * source.width : size;
  const int left = (size - width) / 2;
  for (int y = 0; y < width; ++y) {
    for (int x = 0; x < width; ++x) {
      // The source pixel under the centre of each target pixel.
      const int sx = (2 * x + 1) * source.width / (2 * width);
      const int sy = (2 * y + 1) * source.height / (2 * width);
      target.pixels[static_cast<std::size_t>((left + y) * size + left + x)] = source.at(sx, sy);
    }
  }
  return target;
}

bool writePng(const std::filesystem::path& path, const Picture& picture) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 4);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const std::uint32_t p = picture.at(x, y);
        png_byte* out = &row[static_cast<std::size_t>(x) * 4];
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
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path output = argv[1];

  platform::Pc pc;
  pc.setMode(platform::VideoMode::Vga12h);
  toolkit::Screen screen{pc, platform::Adapter::Vga, false};
  toolkit::applyPalette(screen, kBackgroundColor);

  // Small sizes: one covered square with a mine on it. Larger ones: a corner of the field on
  // its green, a mine, a gold square, a count and a covered square.
  const art::SquareGrid grid{20, 20, 19, 19};
  art::drawCoveredSquare(screen, grid, {0, 0});
  art::drawMine(screen, grid, {0, 0});
  art::drawUncoveredSquare(screen, grid, {0, 1});
  art::drawGoldSquare(screen, grid, {0, 1});
  art::drawCountDigit(screen, grid, {0, 1}, 2);
  art::drawUncoveredSquare(screen, grid, {1, 0});
  art::drawCountDigit(screen, grid, {1, 0}, 1);
  art::drawCoveredSquare(screen, grid, {1, 1});
  const Picture square = cutOut(pc.display(), grid.left(0), grid.top(0), 17, 17, true);
  const Picture field = cutOut(pc.display(), grid.left(0) - 2, grid.top(0) - 2, 40, 40, false);

  for (const int size : kSizes) {
    const std::filesystem::path folder =
        output / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !writePng(folder / "karnolith.png", scaled(size < 32 ? square : field, size))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", (folder / "karnolith.png").c_str());
      return 1;
    }
    std::printf("%s\n", (folder / "karnolith.png").c_str());
  }
  return 0;
}
