// Where the picture lies on the page's stage, and the size of the canvas it is drawn on.
#pragma once

#include "platform/picture_geometry.h"

namespace platform::web {

struct CanvasLayout {
  Rect picture;  // on the stage, in device pixels: 4:3, centred, the rest black
  // The canvas's own pixels: the mode enlarged by the whole factors that reach the picture's
  // size (nearest neighbour), which the browser then brings smoothly to that size. At a whole
  // scale the two are equal and every pixel is an even block.
  Size canvas;
  friend constexpr bool operator==(const CanvasLayout&, const CanvasLayout&) = default;
};

CanvasLayout canvasLayoutFor(Size stageDevicePixels, Size mode);

}  // namespace platform::web
