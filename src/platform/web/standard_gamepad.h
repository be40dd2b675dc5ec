// The browser's game controllers with the Gamepad API's "standard" mapping, named as the core
// names a controller's buttons and sticks (platform/gamepad_table.h), whose one table says what
// each gives the game. The page hands over what changed of a controller at each look.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/gamepad_table.h"

namespace platform::web {

// The standard mapping's button `index` (0 A, 1 B, 2 X, 3 Y, 4 and 5 the shoulders, 6 and 7
// the triggers, 8 Back, 9 Start, 10 and 11 the sticks pressed in, 12 to 15 the d-pad, 16 the
// system's own) and axis `index` (0 and 1 the left stick, 2 and 3 the right one).
std::optional<PadButton> standardButton(int index);
std::optional<PadAxis> standardAxis(int index);

// A button of the core that went down or up.
struct StandardButtonChange {
  PadButton button;
  bool down;
};

// What the page's buttons hold, controller by controller: a button is held while the browser
// says it is pressed; a trigger, which the browser calls pressed at the lightest touch, from
// half-way on (analogueHeld), as in the window.
class StandardGamepads {
 public:
  // A button the page says is now `pressed` with `value` (0 to 1): the change it makes, if any.
  std::optional<StandardButtonChange> button(int pad, int index, bool pressed, double value);
  void gone(int pad) { held_.erase(pad); }
  void allGone() { held_.clear(); }

 private:
  std::map<int, std::uint32_t> held_;  // a bit a PadButton
};

}  // namespace platform::web
