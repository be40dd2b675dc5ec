// The host's mouse as a front end hands it to the driver: which motions move the driver's
// pointer, and presses held long enough for the game to see them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/picture_geometry.h"
#include "platform/video_mode.h"

namespace platform {

// The driver position the host pointer over `modePixel` gives, or none when the driver's
// pointer already lies on that pixel: its exact position stands, so a warp's echo, or a CGA
// x the game set to an odd number, is never disturbed by a motion that stays on the pixel.
std::optional<Point> driverMoveFor(Point modePixel, Point driverPosition, VideoMode mode);

// The button status the game reads. A press stays held for at least kShortestPressUs of real
// time, so a click whose press and release come in one batch (a tap on a touchpad or a touch
// screen) is still seen by the game's reads.
class HeldButtons {
 public:
  static constexpr std::int64_t kShortestPressUs = 20000;

  void press(std::uint16_t bits, std::int64_t nowUs);
  void release(std::uint16_t bits, std::int64_t nowUs);
  // Carries out the releases that have waited long enough.
  void update(std::int64_t nowUs);
  void clear() { *this = HeldButtons{}; }
  std::uint16_t status() const { return held_; }
  // When a waiting release is due.
  std::optional<std::int64_t> nextReleaseUs() const;

 private:
  static constexpr int kButtons = 2;
  std::uint16_t held_ = 0;
  std::uint16_t releaseWaiting_ = 0;
  std::int64_t pressedAtUs_[kButtons] = {0, 0};
};

}  // namespace platform
