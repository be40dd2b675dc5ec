// The BIOS key strokes of the PC's named keys and typed characters, shared by the front ends.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/keyboard_buffer.h"

namespace platform {

// What a host's key going down does, as a front end's key mapping decides it.
enum class KeyAction : std::uint8_t {
  Nothing,           // no key of the game
  Stroke,            // a stroke goes to the keyboard
  ToggleFullScreen,  // Alt+Enter, kept from the game
  Screenshot,        // Alt+S, kept from the game
};

// The keys of the PC keyboard that type no character. Each front end maps its own key names
// onto these, so every front end gives the game the same strokes.
enum class NamedKey : std::uint8_t {
  Enter,
  Escape,
  Backspace,
  Tab,
  BackTab,  // Shift+Tab
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// The BIOS gives the control keys their ASCII code with the scan code, and the rest
// character 0 and the scan code.
// clang-format off
inline constexpr std::array<KeyStroke, 27> kNamedKeyStrokes{{
    {13, scan::Enter}, {27, scan::Escape}, {8, scan::Backspace}, {9, scan::Tab}, {0, scan::Tab},
    {0, scan::Up}, {0, scan::Down}, {0, scan::Left}, {0, scan::Right},
    {0, scan::Home}, {0, scan::End}, {0, scan::PageUp}, {0, scan::PageDown},
    {0, scan::Insert}, {0, scan::Delete},
    {0, 59}, {0, 60}, {0, 61}, {0, 62}, {0, 63}, {0, 64}, {0, 65}, {0, 66}, {0, 67},
    {0, scan::F10}, {0, scan::F11}, {0, scan::F12},
}};
// clang-format on

constexpr KeyStroke strokeOf(NamedKey key) {
  return kNamedKeyStrokes[static_cast<std::size_t>(key)];
}

// A typed character: printable ASCII only, since the PC's keyboard types nothing else the
// game could use. The space bar also gives its scan code.
constexpr std::optional<KeyStroke> strokeOfCharacter(unsigned char character) {
  if (character < 32 || character > 126) return std::nullopt;
  if (character == ' ') return KeyStroke{32, scan::Space};
  return KeyStroke{character, 0};
}

}  // namespace platform
