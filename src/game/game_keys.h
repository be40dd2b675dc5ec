// What a key means during play, with a mouse and without: the game's keys as two tables.
#pragma once

#include <string_view>

namespace game {

// With a mouse the keyboard steers the pointer and names the buttons; the click codes, Enter
// and Space act at the pointer.
enum class MouseCommand {
  Nothing,
  ActAtPointer,
  PointerRight,
  PointerLeft,
  PointerUp,
  PointerDown,
  FirstSquare,  // Home
  TopRow,       // Page Up
  BottomRow,    // Page Down
  LastSquare,   // End
  Save,
  Exit,
  Help,
  Boss,
};
MouseCommand mouseCommand(std::string_view key);

// Without a mouse the keyboard moves the cursor; Enter uncovers and Space marks.
enum class KeyboardCommand {
  Nothing,
  Uncover,
  Mark,
  CursorRight,
  CursorLeft,
  CursorUp,
  CursorDown,
  FirstSquare,
  TopRow,
  BottomRow,
  LastSquare,
  Save,
  Exit,
  Help,
  Boss,
};
KeyboardCommand keyboardCommand(std::string_view key);

}  // namespace game
