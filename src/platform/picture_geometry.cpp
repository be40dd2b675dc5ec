// Where the picture lies in the window, and the pointer's way between window and driver.
#include "platform/picture_geometry.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// floor(a / b) for b > 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  // Plain division rounds towards zero, so negative values are negated, rounded up and negated
  // back: -1 / 2 gives -((1 + 1) / 2) = -1, not 0.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

// Works on the edges, with right and bottom exclusive. A rectangle of zero size still counts by
// its position and can stretch the result.
Rect unite(const Rect& a, const Rect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return Rect{left, top, right - left, bottom - top};
}

Rect pictureRect(Size drawable) {
  const int width = std::max(drawable.width, 1);
  const int height = std::max(drawable.height, 1);
  Size picture{width, height};
  // Compares width / height with 4 / 3 by cross-multiplying, in 64 bits to avoid overflow. A
  // drawable of 1920 x 1080 gives 5760 > 4320, so the picture is 1440 x 1080 with x = 240.
  if (std::int64_t{width} * 3 > std::int64_t{height} * 4) {
    picture.width = static_cast<int>(std::int64_t{height} * 4 / 3);  // pillar-boxed
  } else {
    picture.height = static_cast<int>(std::int64_t{width} * 3 / 4);  // letterboxed
  }
  // Rounding down can reach 0 in a very thin drawable; the callers below divide by these lengths.
  picture.width = std::max(picture.width, 1);
  picture.height = std::max(picture.height, 1);
  return Rect{(width - picture.width) / 2, (height - picture.height) / 2, picture.width,
              picture.height};
}

int fittingScale(Size desktop, int largest) {
  int scale = 1;
  // Tests the next scale before taking it, so 1 comes back even when the desktop is smaller than
  // 640 x 480. On 1920 x 1080 the result is 2, as 3 would need 1440 lines.
  while (scale < largest && 640 * (scale + 1) <= desktop.width &&
         480 * (scale + 1) <= desktop.height) {
    ++scale;
  }
  return scale;
}

Point driverPositionOf(Point modePixel, VideoMode mode) {
  return Point{modePixel.x * modeInfo(mode).driverScaleX, modePixel.y};
}

Point modePixelOfDriver(Point driverPosition, VideoMode mode) {
  // Division drops the remainder, so with a scale of 2 the driver columns 6 and 7 both give pixel
  // 3, while driverPositionOf gives 6 back.
  return Point{driverPosition.x / modeInfo(mode).driverScaleX, driverPosition.y};
}

Point PictureGeometry::modePixelAt(Point windowPosition) const {
  const Rect picture = pictureRect(drawable);
  const int windowWidth = std::max(window.width, 1);
  const int windowHeight = std::max(window.height, 1);
  // In units of 1 / (2 * window size) of a drawable pixel, so the middle of a window unit is
  // exact: drawable x = (2 * wx + 1) * drawable / (2 * window).
  auto axis = [](int position, int windowLength, int drawableLength, int offset, int pictureLength,
                 int modeLength) {
    const std::int64_t twiceWindow = 2 * std::int64_t{windowLength};
    const std::int64_t scaled = (2 * std::int64_t{position} + 1) * drawableLength -
                                twiceWindow * offset;  // drawable units * twiceWindow
    // One division at the end, so rounding happens once. With window 1000, drawable and picture
    // 2000, offset 0 and mode 320, position 500 gives 1001 * 2000 * 320 / 4000000 = 160.16, so
    // pixel 160.
    const std::int64_t pixel =
        floorDiv(scaled * modeLength, twiceWindow * std::int64_t{pictureLength});
    // Positions on the black bars or outside the window land on the nearest edge pixel.
    return static_cast<int>(std::clamp<std::int64_t>(pixel, 0, modeLength - 1));
  };
  return Point{
      axis(windowPosition.x, windowWidth, drawable.width, picture.x, picture.width, mode.width),
      axis(windowPosition.y, windowHeight, drawable.height, picture.y, picture.height,
           mode.height)};
}

Point PictureGeometry::windowPositionOf(Point modePixel) const {
  const Rect picture = pictureRect(drawable);
  auto axis = [](int pixel, int modeLength, int offset, int pictureLength, int drawableLength,
                 int windowLength) {
    // Drawable position of the pixel's middle, then into window units.
    const std::int64_t twiceMode = 2 * std::int64_t{std::max(modeLength, 1)};
    const std::int64_t drawableTimesTwiceMode =
        std::int64_t{offset} * twiceMode + (2 * std::int64_t{pixel} + 1) * pictureLength;
    // The reverse of modePixelAt, again divided once: with the same sizes, pixel 160 gives 321 *
    // 2000 * 1000 / 1280000 = 501.56, so position 501, which modePixelAt maps back to 160.
    const std::int64_t position =
        floorDiv(drawableTimesTwiceMode * windowLength, twiceMode * std::max(drawableLength, 1));
    return static_cast<int>(std::clamp<std::int64_t>(position, 0, std::max(windowLength - 1, 0)));
  };
  return Point{
      axis(modePixel.x, mode.width, picture.x, picture.width, drawable.width, window.width),
      axis(modePixel.y, mode.height, picture.y, picture.height, drawable.height, window.height)};
}

}  // namespace platform
