// SDL keys and typed text turned into the BIOS key strokes the game reads.
#include "platform/sdl/key_mapping.h"

#include <array>

namespace platform::sdl {
namespace {

struct KeyRow {
  SDL_Keycode key;
  KeyStroke stroke;
};

// Keys that type no text: the BIOS gives the control keys their ASCII code and the rest
// character 0 and the scan code.
constexpr std::array kControlKeys{
    KeyRow{SDLK_RETURN, {13, scan::Enter}},
    KeyRow{SDLK_KP_ENTER, {13, scan::Enter}},
    KeyRow{SDLK_ESCAPE, {27, scan::Escape}},
    KeyRow{SDLK_BACKSPACE, {8, scan::Backspace}},
    KeyRow{SDLK_TAB, {9, scan::Tab}},
    KeyRow{SDLK_UP, {0, scan::Up}},
    KeyRow{SDLK_DOWN, {0, scan::Down}},
    KeyRow{SDLK_LEFT, {0, scan::Left}},
    KeyRow{SDLK_RIGHT, {0, scan::Right}},
    KeyRow{SDLK_HOME, {0, scan::Home}},
    KeyRow{SDLK_END, {0, scan::End}},
    KeyRow{SDLK_PAGEUP, {0, scan::PageUp}},
    KeyRow{SDLK_PAGEDOWN, {0, scan::PageDown}},
    KeyRow{SDLK_INSERT, {0, scan::Insert}},
    KeyRow{SDLK_DELETE, {0, scan::Delete}},
    KeyRow{SDLK_F1, {0, 59}},
    KeyRow{SDLK_F2, {0, 60}},
    KeyRow{SDLK_F3, {0, 61}},
    KeyRow{SDLK_F4, {0, 62}},
    KeyRow{SDLK_F5, {0, 63}},
    KeyRow{SDLK_F6, {0, 64}},
    KeyRow{SDLK_F7, {0, 65}},
    KeyRow{SDLK_F8, {0, 66}},
    KeyRow{SDLK_F9, {0, 67}},
    KeyRow{SDLK_F10, {0, scan::F10}},
    KeyRow{SDLK_F11, {0, scan::F11}},
    KeyRow{SDLK_F12, {0, scan::F12}},
};

// The keypad with Num Lock off: the cursor keys printed under its digits. With Num Lock on
// the digits arrive as text.
constexpr std::array kKeypadCursorKeys{
    KeyRow{SDLK_KP_7, {0, scan::Home}},   KeyRow{SDLK_KP_8, {0, scan::Up}},
    KeyRow{SDLK_KP_9, {0, scan::PageUp}}, KeyRow{SDLK_KP_4, {0, scan::Left}},
    KeyRow{SDLK_KP_6, {0, scan::Right}},  KeyRow{SDLK_KP_1, {0, scan::End}},
    KeyRow{SDLK_KP_2, {0, scan::Down}},   KeyRow{SDLK_KP_3, {0, scan::PageDown}},
    KeyRow{SDLK_KP_0, {0, scan::Insert}}, KeyRow{SDLK_KP_PERIOD, {0, scan::Delete}},
};

template <std::size_t N>
const KeyStroke* find(const std::array<KeyRow, N>& rows, SDL_Keycode key) {
  for (const KeyRow& row : rows) {
    if (row.key == key) return &row.stroke;
  }
  return nullptr;
}

// The left Alt and Ctrl make combinations the game knows none of; the right Alt is also
// AltGr, which types characters on many layouts, so it is left alone.
constexpr std::uint16_t kCombining = KMOD_CTRL | KMOD_LALT;

}  // namespace

KeyDecision decideKeyDown(SDL_Keycode key, std::uint16_t modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  if (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
    return {KeyAction::ToggleFullScreen, {0, 0}, true};
  }
  if (alt && key == SDLK_s) return {KeyAction::Screenshot, {0, 0}, true};

  const bool combined = (modifiers & kCombining) != 0;
  if (key == SDLK_F12) return {KeyAction::Stroke, kF12Stroke, combined};  // always the exit
  if (combined) return {KeyAction::Nothing, {0, 0}, true};

  if ((modifiers & KMOD_NUM) == 0) {
    if (const KeyStroke* stroke = find(kKeypadCursorKeys, key)) {
      return {KeyAction::Stroke, *stroke, true};
    }
  }
  if (const KeyStroke* stroke = find(kControlKeys, key)) {
    if (key == SDLK_TAB && (modifiers & KMOD_SHIFT) != 0) {
      return {KeyAction::Stroke, {0, scan::Tab}, false};  // back-tab, as the BIOS gives it
    }
    return {KeyAction::Stroke, *stroke, false};
  }
  return {};
}

std::vector<KeyStroke> strokesForText(std::string_view utf8) {
  std::vector<KeyStroke> strokes;
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of a character beyond ASCII are all 80h or above, so they are skipped whole.
    if (byte < 32 || byte > 126) continue;
    strokes.push_back(byte == ' ' ? KeyStroke{32, scan::Space} : KeyStroke{byte, 0});
  }
  return strokes;
}

}  // namespace platform::sdl
