// The host's mouse as a front end hands it to the driver: motions and presses.
#include "platform/host_mouse.h"

namespace platform {

std::optional<Point> driverMoveFor(Point modePixel, Point driverPosition, VideoMode mode) {
  if (modePixelOfDriver(driverPosition, mode) == modePixel) return std::nullopt;
  return driverPositionOf(modePixel, mode);
}

void HeldButtons::press(std::uint16_t bits, std::int64_t nowUs) {
  for (int b = 0; b < kButtons; ++b) {
    const auto bit = static_cast<std::uint16_t>(1 << b);
    if ((bits & bit) == 0) continue;
    // Pressed again before its release was let through: the press goes on.
    releaseWaiting_ &= static_cast<std::uint16_t>(~bit);
    if ((held_ & bit) == 0) pressedAtUs_[b] = nowUs;
    held_ |= bit;
  }
}

void HeldButtons::release(std::uint16_t bits, std::int64_t nowUs) {
  releaseWaiting_ |= static_cast<std::uint16_t>(bits & held_);
  update(nowUs);
}

void HeldButtons::update(std::int64_t nowUs) {
  for (int b = 0; b < kButtons; ++b) {
    const auto bit = static_cast<std::uint16_t>(1 << b);
    if ((releaseWaiting_ & bit) != 0 && nowUs - pressedAtUs_[b] >= kShortestPressUs) {
      releaseWaiting_ &= static_cast<std::uint16_t>(~bit);
      held_ &= static_cast<std::uint16_t>(~bit);
    }
  }
}

std::optional<std::int64_t> HeldButtons::nextReleaseUs() const {
  std::optional<std::int64_t> next;
  for (int b = 0; b < kButtons; ++b) {
    if ((releaseWaiting_ & (1 << b)) == 0) continue;
    const std::int64_t due = pressedAtUs_[b] + kShortestPressUs;
    if (!next || due < *next) next = due;
  }
  return next;
}

}  // namespace platform
