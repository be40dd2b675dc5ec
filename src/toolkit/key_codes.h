// Key codes as the input waits deliver them: one character for an ordinary key, character 0
// and the scan code for an extended key, character 0 and 1 or 2 for a held mouse button.
#pragma once

#include <string>
#include <string_view>

#include "platform/keyboard_buffer.h"

namespace toolkit {

using KeyCode = std::string;

inline constexpr std::string_view KeyEscape{"\x1b", 1};
inline constexpr std::string_view KeyEnter{"\r", 1};
inline constexpr std::string_view KeySpace{" ", 1};
inline constexpr std::string_view KeyUp{"\0\x48", 2};
inline constexpr std::string_view KeyDown{"\0\x50", 2};
inline constexpr std::string_view KeyLeft{"\0\x4b", 2};
inline constexpr std::string_view KeyRight{"\0\x4d", 2};
inline constexpr std::string_view KeyHome{"\0\x47", 2};
inline constexpr std::string_view KeyEnd{"\0\x4f", 2};
inline constexpr std::string_view KeyPageUp{"\0\x49", 2};
inline constexpr std::string_view KeyPageDown{"\0\x51", 2};
inline constexpr std::string_view LeftClickCode{"\0\x01", 2};
inline constexpr std::string_view RightClickCode{"\0\x02", 2};

inline KeyCode keyCodeOf(platform::KeyStroke stroke) {
  if (stroke.character != 0) return KeyCode(1, static_cast<char>(stroke.character));
  return KeyCode{'\0', static_cast<char>(stroke.scanCode)};
}

}  // namespace toolkit
