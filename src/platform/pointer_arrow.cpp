// The mouse pointer the window draws over the picture: a white arrow with a black outline.
#include "platform/pointer_arrow.h"

#include "platform/pixel_index.h"

namespace platform {

const ArrowRows& arrowFor(VideoMode mode) {
  return modeInfo(mode).driverScaleX == 2 ? kNarrowArrow : kArrow;
}

void drawArrow(std::uint32_t* pixels, Size size, Point tip, const ArrowRows& arrow) {
  for (int row = 0; row < static_cast<int>(arrow.size()); ++row) {
    const int y = tip.y + row;
    if (y < 0 || y >= size.height) continue;
    const std::string_view line = arrow[static_cast<std::size_t>(row)];
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
      const int x = tip.x + column;
      if (x < 0 || x >= size.width) continue;
      const char c = line[static_cast<std::size_t>(column)];
      if (c == '.') continue;
      pixels[pixelIndex(x, y, size.width)] = c == '#' ? 0x000000u : 0xFFFFFFu;
    }
  }
}

}  // namespace platform
