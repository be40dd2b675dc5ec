// The help viewer's decisions: the key's button, the focus move and the new top line.
#pragma once

#include <optional>
#include <string_view>

#include "platform/video_mode.h"

namespace help {

// The viewer's five buttons, numbered as its keyboard focus counts them.
enum class HelpButton {
  ScrollUp = 1,
  PrevPage = 2,
  NextPage = 3,
  ScrollDown = 4,
  ReturnToGame = 5
};

inline constexpr int kLastTopLine = 180;  // the start of the last page

// The top line after the button's action from `topLine`, or nothing when the action is
// refused there (scroll up and Prev Page on the first page, scroll down and Next Page from
// line 180). Return to Game moves no text and gives nothing.
std::optional<int> topLineAfter(HelpButton button, int topLine);

// Mouse mode: the button whose centre a key puts the pointer on, if any.
std::optional<HelpButton> buttonForKeyWithMouse(std::string_view key);

// Keyboard mode: what a key does.
enum class FocusMove { Right, Left };
struct KeyboardCommand {
  enum class Kind { Ignore, ActivateFocused, Move, Activate } kind = Kind::Ignore;
  FocusMove move = FocusMove::Right;         // for Move
  HelpButton button = HelpButton::NextPage;  // for Activate
};
KeyboardCommand keyboardCommand(std::string_view key);

// The focus after an arrow key; a focus the table has no entry for stays where it is.
HelpButton movedFocus(platform::Adapter adapter, HelpButton focus, FocusMove move);

}  // namespace help
