// The controllers as the game sees them over time: key strokes (a held cursor key repeating as
// a PC keyboard's does), mouse buttons, and the pointer moved by the right stick.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/gamepad_table.h"
#include "platform/keyboard_buffer.h"
#include "platform/picture_geometry.h"

namespace platform {

// What the game gets from one step of the controllers.
struct PadOutput {
  std::vector<KeyStroke> strokes;
  std::uint16_t press = 0;    // mouse button bits that go down
  std::uint16_t release = 0;  // and up
  Point pointerBy{0, 0};      // driver coordinates
  friend bool operator==(const PadOutput&, const PadOutput&) = default;
};

// The driver's range the pointer moves in: x 0..maxX, y 0..maxY.
struct DriverRange {
  int maxX;
  int maxY;
};

// The right stick's speed, in driver coordinates a second, for a deflection (x, y) of a stick:
// nothing within the dead zone, then growing with the square of the deflection, so that a
// little tilt places the pointer on a pixel and a full one crosses the screen in a moment.
// A screen's height goes by at the same pace on the monitor as its width.
struct PointerSpeed {
  double x;
  double y;
};
inline constexpr double kStickDeadZone = 0.2;
inline constexpr double kScreenWidthsASecond = 0.75;  // at full deflection
PointerSpeed pointerSpeed(double stickX, double stickY, DriverRange range);

// The cursor key a stick gives, as if it were a d-pad: the direction it leans in most, once it
// leans past half-way; it stays as long as it leans that way at all (kReleasedBelow) and is
// not leaning clearly more another way.
std::optional<PadButton> stickDirection(double x, double y, std::optional<PadButton> was);

// Every controller the host has (its own number each) as one keyboard and one mouse: the last
// cursor key pressed repeats, as on one keyboard, and the mouse buttons are held while any
// controller holds them. Times are the PC's microseconds. Pressing what is already held, or
// letting go of what is not, changes nothing, so a host may hand over the whole state of a
// controller at every look (the page's Gamepad API) as well as its changes (SDL's events).
class GamepadInput {
 public:
  // A PC keyboard's typematic default: the first repeat after half a second, then 10.9 a second.
  static constexpr std::int64_t kRepeatDelayUs = 500000;
  static constexpr std::int64_t kRepeatIntervalUs = 91743;
  // The pointer moves once a display frame while the right stick leans.
  static constexpr std::int64_t kPointerStepUs = 16000;

  PadOutput button(int pad, PadButton button, bool down, PointerUse use, std::int64_t nowUs);
  // `value` from -1 to 1.
  PadOutput axis(int pad, PadAxis axis, double value, std::int64_t nowUs);
  // The controller is gone (unplugged), or all of them are (the window lost the focus): what
  // they held is let go, and no key of a release is given.
  PadOutput gone(int pad);
  PadOutput allGone();
  // The repeats that are due, and the pointer's motion since the last step (only where the
  // game plays with the mouse).
  PadOutput update(std::int64_t nowUs, PointerUse use, DriverRange range);
  // When update has something to do next, if anything.
  std::optional<std::int64_t> nextDueUs() const;

 private:
  struct Pad {
    std::uint32_t held = 0;       // a bit a PadButton
    std::uint32_t chorded = 0;    // held buttons that made a chord: their release gives nothing
    std::uint16_t mouseBits = 0;  // the mouse buttons its Mark and Click hold
    std::array<double, kPadAxisCount> axes{};
    std::optional<PadButton> stickDirection;
  };
  // A held cursor key that repeats: which controller's button or stick gives it.
  struct Repeat {
    int pad;
    PadButton direction;
    bool fromStick;
    KeyStroke stroke;
    std::int64_t nextUs;
  };

  void buttonDown(PadOutput& out, int pad, PadButton button, PointerUse use, std::int64_t nowUs);
  void buttonUp(PadOutput& out, int pad, PadButton button, PointerUse use);
  void pressDirection(PadOutput& out, int pad, PadButton direction, bool fromStick,
                      std::int64_t nowUs);
  void releaseDirection(int pad, PadButton direction, bool fromStick);
  void settleMouseButtons(PadOutput& out);
  bool pointerMoving() const;
  PointerSpeed speed(DriverRange range) const;

  std::map<int, Pad> pads_;
  std::optional<Repeat> repeat_;
  std::uint16_t mouseBitsGiven_ = 0;
  std::optional<std::int64_t> pointerSteppedUs_;  // while the right stick leans
  double pointerRemainderX_ = 0;
  double pointerRemainderY_ = 0;
};

}  // namespace platform
