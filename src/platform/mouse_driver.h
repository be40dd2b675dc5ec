// The mouse driver (software interrupt 33h, functions 0 to 4) and the mouse under it.
#pragma once

#include <cstdint>

namespace platform {

struct MouseState {
  std::uint16_t buttons = 0;  // bit 0 left, bit 1 right
  int x = 0;                  // driver coordinates (CGA: x runs 0..639)
  int y = 0;
  friend constexpr bool operator==(MouseState, MouseState) = default;
};

inline constexpr std::uint16_t kLeftButton = 1;
inline constexpr std::uint16_t kRightButton = 2;

// The show/hide counter is kept as the standard driver keeps it: a reset sets it to -1
// (hidden); a show raises it only while it is below 0; a hide lowers it; the pointer is
// visible at 0. So show, show, hide leaves the pointer hidden.
class MouseDriver {
 public:
  explicit MouseDriver(bool installed = true) : installed_(installed) {}

  bool installed() const { return installed_; }

  // The driver's range follows the screen: x 0..rangeX, y 0..rangeY (set by the PC on a mode set).
  void setRange(int maxX, int maxY);
  int maxX() const { return maxX_; }
  int maxY() const { return maxY_; }

  // --- interrupt 33h -------------------------------------------------------------
  // Function 0: answers -1 (FFFFh) when installed, 0 when not; hides the pointer and
  // centres it on the screen.
  int reset();
  void showPointer();              // function 1
  void hidePointer();              // function 2
  MouseState read() const;         // function 3 (no driver: nothing held, at 0, 0)
  void setPosition(int x, int y);  // function 4, kept inside the range

  int visibilityCounter() const { return counter_; }
  bool pointerVisible() const { return installed_ && counter_ == 0; }

  // --- the hardware side, driven by the front ends ---------------------------------
  void hostMoveTo(int x, int y);  // driver coordinates, kept inside the range
  void hostSetButtons(std::uint16_t buttons);
  std::uint16_t hostButtons() const { return buttons_; }
  int positionX() const { return x_; }
  int positionY() const { return y_; }

 private:
  bool installed_;
  int counter_ = -1;
  int x_ = 0;
  int y_ = 0;
  std::uint16_t buttons_ = 0;
  int maxX_ = 639;
  int maxY_ = 199;
};

}  // namespace platform
