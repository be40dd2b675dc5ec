// The page's keys (DOM KeyboardEvent key and code) turned into the BIOS key strokes the game reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios_keys.h"
#include "platform/keyboard_buffer.h"

namespace platform::web {

struct DomKey {
  std::string_view key;   // KeyboardEvent.key: "Enter", "ArrowUp", "p", " ", "Dead"...
  std::string_view code;  // KeyboardEvent.code: "KeyS", "Numpad8"...
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool altGraph = false;  // getModifierState("AltGraph"): Ctrl+Alt that types a character
};

// KeyAction::Nothing: no key of the game, the browser keeps it (Ctrl+R, F5...).
struct KeyDecision {
  KeyAction action = KeyAction::Nothing;
  KeyStroke stroke{0, 0};
  friend constexpr bool operator==(const KeyDecision&, const KeyDecision&) = default;
};

// What a key going down does. The key already carries the layout and Shift, so a printable
// character is one key, typed once. Ctrl, Meta and Alt combinations are left to the browser
// (the game knows none of them), but F12 always ends the game, as on the desktop; AltGr types
// its character. F1 to F11 stay the browser's: the game has no use for them.
KeyDecision decideDomKeyDown(const DomKey& key);

// The DOM key names that give a stroke by themselves (beside single printable characters):
// the page keeps these from the browser's own shortcuts.
std::vector<std::string> namedDomKeys();

}  // namespace platform::web
