// The mouse driver's functions 0 to 4 and the mouse's own position and buttons.
#include "platform/mouse_driver.h"

#include <algorithm>

namespace platform {

// Keeps the position within 0..maxX_ and 0..maxY_ by clamping or centring at each change; the
// game's calls have no effect without an installed driver, while the host's side stores its values
// regardless.
void MouseDriver::setRange(int maxX, int maxY) {
  maxX_ = std::max(maxX, 0);
  maxY_ = std::max(maxY, 0);
  x_ = std::clamp(x_, 0, maxX_);
  y_ = std::clamp(y_, 0, maxY_);
}

int MouseDriver::reset() {
  if (!installed_) return 0;
  counter_ = -1;
  // Ranges of 639 and 199 give 320 and 100; held buttons are left alone.
  x_ = (maxX_ + 1) / 2;
  y_ = (maxY_ + 1) / 2;
  return -1;
}

void MouseDriver::showPointer() {
  if (installed_ && counter_ < 0) ++counter_;
}

void MouseDriver::hidePointer() {
  if (installed_) --counter_;
}

MouseState MouseDriver::read() const {
  if (!installed_) return MouseState{};
  return MouseState{buttons_, x_, y_};
}

void MouseDriver::setPosition(int x, int y) {
  if (installed_) hostMoveTo(x, y);
}

void MouseDriver::hostMoveTo(int x, int y) {
  x_ = std::clamp(x, 0, maxX_);
  y_ = std::clamp(y, 0, maxY_);
}

void MouseDriver::hostSetButtons(std::uint16_t buttons) {
  buttons_ = buttons;
}

}  // namespace platform
