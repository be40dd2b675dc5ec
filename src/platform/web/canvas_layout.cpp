// Where the picture lies on the page's stage, and the size of the canvas it is drawn on.
#include "platform/web/canvas_layout.h"

#include <algorithm>

namespace platform::web {
namespace {

int wholeFactor(int modeLength, int pictureLength) {
  const int mode = std::max(modeLength, 1);
  return std::max(1, (pictureLength + mode - 1) / mode);
}

}  // namespace

CanvasLayout canvasLayoutFor(Size stageDevicePixels, Size mode) {
  const Rect picture = pictureRect(stageDevicePixels);
  return CanvasLayout{picture, Size{mode.width * wholeFactor(mode.width, picture.width),
                                    mode.height * wholeFactor(mode.height, picture.height)}};
}

}  // namespace platform::web
