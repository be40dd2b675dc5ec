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

// The opening screen's fifteen buttons by focus number: the menu's five, then each option's
// up and down button, in the order of OptionOperation.
inline constexpr int kFocusPlay = 1;
inline constexpr int kFocusSave = 2;
inline constexpr int kFocusLoad = 3;
inline constexpr int kFocusAbout = 4;
inline constexpr int kFocusExit = 5;
inline constexpr int kFocusRowsUp = 6;
inline constexpr int kFocusRowsDown = 7;
inline constexpr int kFocusColumnsUp = 8;
inline constexpr int kFocusColumnsDown = 9;
inline constexpr int kFocusMinesUp = 10;
inline constexpr int kFocusMinesDown = 11;
inline constexpr int kFocusGoldUp = 12;
inline constexpr int kFocusGoldDown = 13;
inline constexpr int kFocusColorUp = 14;
inline constexpr int kFocusColorDown = 15;
inline constexpr int kFocusFirstOption = kFocusRowsUp;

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

// What ends the menu: EXIT, Play Game, a game Load Previous Game read, or About and a load
// that found no game, after which the opening screen is drawn again.
enum class MenuChoice { Exit, NewGame, LoadedGame, OpeningScreenAgain };

// Runs the chosen button's action; what it ends the menu with, or none when the menu goes on.
std::optional<MenuChoice> chooseMenuButton(Program& program, int focus);

// The menu, steered by the pointer or by the focus, until a choice ends it.
MenuChoice menuLoopMouse(Program& program);
MenuChoice menuLoopKeyboard(Program& program);

}  // namespace flow
