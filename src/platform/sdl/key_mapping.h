// SDL keys and typed text turned into the BIOS key strokes the game reads.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/bios_keys.h"
#include "platform/keyboard_buffer.h"

namespace platform::sdl {

// What a key going down does. Printable characters never come from here: they arrive as
// typed text (shift and layout applied), so no key reaches the game twice; KeyAction::Nothing
// is a key of no PC, or one the text that follows stands for.
struct KeyDecision {
  KeyAction action = KeyAction::Nothing;
  KeyStroke stroke{0, 0};
  // The text this key types (if any) is dropped: a window shortcut, or a key held with Ctrl
  // or the left Alt, which on a PC types no plain character.
  bool dropText = false;
  friend constexpr bool operator==(const KeyDecision&, const KeyDecision&) = default;
};

// `modifiers` are SDL_Keymod bits; KMOD_NUM tells the keypad digits from its cursor keys.
KeyDecision decideKeyDown(SDL_Keycode key, std::uint16_t modifiers);

// The characters of typed text (UTF-8) as key strokes: printable ASCII only, since the PC's
// keyboard types nothing else the game could use.
std::vector<KeyStroke> strokesForText(std::string_view utf8);

}  // namespace platform::sdl
