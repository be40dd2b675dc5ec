// The program's icon, drawn from the game's own square artwork (the window's and the installed).
#include "launcher/icon_picture.h"

#include <array>

#include "art/count_digits.h"
#include "art/square_art.h"
#include "platform/pc.h"
#include "platform/pixel_index.h"
#include "toolkit/palette.h"
#include "toolkit/screen.h"

namespace launcher {
namespace {

// Draws a few squares on a private virtual display that no front end is attached to, reads the
// pixels back as colours and resizes them into the icon. The drawing goes through the toolkit and
// art calls, cutOut copies a rectangle of the result, and scaled fits that copy to the requested
// size. The palette has to be applied before the copy, because cutOut turns attributes into
// colours with the palette then in force.
constexpr int kBackgroundColor = 10;  // the COLOR option's default: the field's green

struct Cut {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[platform::pixelIndex(x, y, width)]; }
};

// A part of the screen as colours; attribute 0 (the background) is left transparent when
// `clearBackground`.
Cut cutOut(const platform::DisplayAdapter& display, int left, int top, int width, int height,
           bool clearBackground) {
  const std::array<platform::Rgb, 16> palette = display.paletteRgb();
  Cut cut{width, height, {}};
  for (int y = top; y < top + height; ++y) {
    // Rows outside, columns inside: the pixels are appended in the order in which at() looks them
    // up.
    for (int x = left; x < left + width; ++x) {
      const int attribute = display.pixel(x, y);
      const platform::Rgb c = palette[static_cast<std::size_t>(attribute)];
      const std::uint32_t alpha = clearBackground && attribute == 0 ? 0 : 0xFF;
      cut.pixels.push_back(alpha << 24 | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 |
                           c.blue);
    }
  }
  return cut;
}

IconPicture scaled(const Cut& source, int size) {
  IconPicture target{size, std::vector<std::uint32_t>(platform::pixelCount(size, size), 0)};
  const int factor = size / source.width;
  // From the 40-pixel cut, 128 gives factor 3 and width 120, and 600 >= 512 keeps it with a margin
  // of 4; 64 gives factor 1, and 200 < 256 stretches to 64. A size below the source gives factor 0
  // and so always fills the icon.
  const int width = factor * source.width * 5 >= size * 4 ? factor * source.width : size;
  const int left = (size - width) / 2;
  for (int y = 0; y < width; ++y) {
    for (int x = 0; x < width; ++x) {
      // The source pixel under the centre of each target pixel.
      const int sx = (2 * x + 1) * source.width / (2 * width);
      // The result stays inside the source: at width 64 from 40 pixels, the last y, 63, gives 127
      // * 40 / 128 = 39.
      const int sy = (2 * y + 1) * source.height / (2 * width);
      target.pixels[platform::pixelIndex(left + x, left + y, size)] = source.at(sx, sy);
    }
  }
  return target;
}

}  // namespace

IconPicture iconPicture(int size) {
  platform::Pc pc;
  pc.setMode(platform::VideoMode::Vga12h);
  toolkit::Screen screen{pc, platform::Adapter::Vga, false};
  toolkit::applyPalette(screen, kBackgroundColor);

  const art::SquareGrid grid{20, 20, 19, 19};
  // Each square's base comes first, since what is drawn later on the same square lies over it.
  art::drawCoveredSquare(screen, grid, {0, 0});
  art::drawMine(screen, grid, {0, 0});
  art::drawUncoveredSquare(screen, grid, {0, 1});
  art::drawGoldSquare(screen, grid, {0, 1});
  art::drawCountDigit(screen, grid, {0, 1}, 2);
  art::drawUncoveredSquare(screen, grid, {1, 0});
  art::drawCountDigit(screen, grid, {1, 0}, 1);
  art::drawCoveredSquare(screen, grid, {1, 1});
  if (size < 32) return scaled(cutOut(pc.display(), grid.left(0), grid.top(0), 17, 17, true), size);
  return scaled(cutOut(pc.display(), grid.left(0) - 2, grid.top(0) - 2, 40, 40, false), size);
}

}  // namespace launcher
