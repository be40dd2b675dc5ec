// The two menu loops of the opening screen: one steered by the pointer, one by a focus.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "toolkit/adapter_profile.h"
#include "toolkit/button_record.h"
#include "toolkit/pointer.h"

namespace flow {

struct Program;

// The opening screen's fifteen buttons by focus number: 1 Play Game, 2 Save Set-Up, 3 Load
// Previous Game, 4 About, 5 EXIT, then each option's up and down button, ROWS (6, 7) to
// COLOR (14, 15).
inline constexpr int kFocusPlay = 1;
inline constexpr int kFocusSave = 2;
inline constexpr int kFocusLoad = 3;
inline constexpr int kFocusAbout = 4;
inline constexpr int kFocusExit = 5;
inline constexpr int kFocusFirstOption = 6;

// Where the arrow keys move the focus, entry n at characters 2n-1 and 2n.
inline constexpr std::string_view FocusRight = "020604101306070809101112131415";
inline constexpr std::string_view FocusLeft = "010103030502020202040404040505";
inline constexpr std::string_view FocusUp = "010201020306060708091011121314";
inline constexpr std::string_view FocusDown = "030405050507080910111213141515";

enum class Direction { Right, Left, Up, Down };

// The highest focus number of the profile's screen (13 in CGA, which has no COLOR row).
int lastFocus(platform::Adapter adapter);
// The record of a focus number's button.
toolkit::ButtonRecord focusButton(platform::Adapter adapter, int focus);

// The focus after an arrow key; a down move past the profile's last button stops on it.
int nextFocus(Direction direction, int focus, platform::Adapter adapter);

// What a key means to a menu loop. A shortcut names a button by its focus number and says
// whether it also chooses the button at once.
struct MenuKey {
  enum Kind { Nothing, Choose, Move, Shortcut } kind = Nothing;
  Direction direction = Direction::Right;
  int focus = 0;
  bool chooses = false;
};
MenuKey menuKey(std::string_view key);

// The pointer after a keyboard step (driver coordinates), or nothing when the pointer lies too
// near the edge it heads for.
std::optional<toolkit::PointerPosition> steeredPointer(Direction direction,
                                                       toolkit::PointerPosition at,
                                                       const toolkit::AdapterProfile& profile);

// The order in which a click looks for its button: EXIT first, then the menu, then the
// options (COLOR's buttons only where the screen has them).
std::span<const int> hitTestOrder(platform::Adapter adapter);

// Runs the chosen button's action; true when it ends the menu loop.
bool chooseMenuButton(Program& program, int focus);

// Until a choice ends the menu; the outcome is left in startGame, newGame, quitRequested.
void menuLoopMouse(Program& program);
void menuLoopKeyboard(Program& program);

}  // namespace flow
