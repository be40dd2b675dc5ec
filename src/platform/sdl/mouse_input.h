// Decisions about the host's mouse: which motions move the driver, which clicks reach the game.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/sdl/picture_geometry.h"
#include "platform/video_mode.h"

namespace platform::sdl {

// The driver position the host pointer over `modePixel` gives, or none when the driver's
// pointer already lies on that pixel: its exact position stands, so a warp's echo, or a CGA
// x the game set to an odd number, is never disturbed by a motion that stays on the pixel.
std::optional<Point> driverMoveFor(Point modePixel, Point driverPosition, VideoMode mode);

// The bit of the button status for an SDL button number (SDL_BUTTON_LEFT...): 0 for others.
std::uint16_t buttonBit(int sdlButton);

// The button status the game reads. A press stays held for at least kShortestPressUs of real
// time, so a click whose press and release come in one batch (a tap on a touchpad) is still
// seen by the game's reads.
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

struct FocusState {
  bool focused = false;                     // the window has the keyboard focus
  bool everFocused = false;                 // a window manager has given it the focus at some time
  std::optional<std::uint32_t> gainedAtMs;  // SDL ticks when the focus last came
};

// A click that only brings the window to the front is kept from the game: one that comes
// while the window lacks the focus a window manager gives, or at most this long after it came.
inline constexpr std::uint32_t kFocusClickMs = 50;
bool clickOnlyFocuses(const FocusState& focus, std::uint32_t clickAtMs);

}  // namespace platform::sdl
