// Where the picture lies in the window, and the pointer's way between window and driver.
#pragma once

#include "platform/video_mode.h"

namespace platform {

struct Size {
  int width;
  int height;
  friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
  int x;
  int y;
  int width;
  int height;
  friend constexpr bool operator==(Rect, Rect) = default;
};

struct Point {
  int x;
  int y;
  friend constexpr bool operator==(Point, Point) = default;
};

// The smallest rectangle that holds both.
Rect unite(const Rect& a, const Rect& b);

// Every mode is shown as a PC monitor showed it: 4:3, as large as the drawable allows,
// centred, the rest black.
Rect pictureRect(Size drawable);

// The largest whole multiple of 640 x 480 that fits `desktop`: 1 to `largest`.
int fittingScale(Size desktop, int largest = 3);

// Between the mode's pixels and the driver's coordinates (ModeInfo::driverScaleX).
Point driverPositionOf(Point modePixel, VideoMode mode);
Point modePixelOfDriver(Point driverPosition, VideoMode mode);

// How window positions (in the window's own units, which differ from the drawable's
// pixels on high-DPI screens) relate to the mode's pixels.
struct PictureGeometry {
  Size window;    // SDL_GetWindowSize
  Size drawable;  // the pixels drawn into
  Size mode;      // the mode's own size

  // The mode pixel under a window position, kept inside the screen.
  Point modePixelAt(Point windowPosition) const;
  // The window position at the middle of a mode pixel.
  Point windowPositionOf(Point modePixel) const;
};

}  // namespace platform
