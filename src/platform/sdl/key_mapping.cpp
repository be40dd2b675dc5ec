// SDL keys and typed text turned into the BIOS key strokes the game reads.
#include "platform/sdl/key_mapping.h"

#include <array>
#include <optional>

#include "platform/bios_keys.h"

namespace platform::sdl {
namespace {

struct KeyRow {
  SDL_Keycode key;
  NamedKey named;
};

// Keys that type no text.
constexpr std::array kControlKeys{
    KeyRow{SDLK_RETURN, NamedKey::Enter},
    KeyRow{SDLK_KP_ENTER, NamedKey::Enter},
    KeyRow{SDLK_ESCAPE, NamedKey::Escape},
    KeyRow{SDLK_BACKSPACE, NamedKey::Backspace},
    KeyRow{SDLK_TAB, NamedKey::Tab},
    KeyRow{SDLK_UP, NamedKey::Up},
    KeyRow{SDLK_DOWN, NamedKey::Down},
    KeyRow{SDLK_LEFT, NamedKey::Left},
    KeyRow{SDLK_RIGHT, NamedKey::Right},
    KeyRow{SDLK_HOME, NamedKey::Home},
    KeyRow{SDLK_END, NamedKey::End},
    KeyRow{SDLK_PAGEUP, NamedKey::PageUp},
    KeyRow{SDLK_PAGEDOWN, NamedKey::PageDown},
    KeyRow{SDLK_INSERT, NamedKey::Insert},
    KeyRow{SDLK_DELETE, NamedKey::Delete},
    KeyRow{SDLK_F1, NamedKey::F1},
    KeyRow{SDLK_F2, NamedKey::F2},
    KeyRow{SDLK_F3, NamedKey::F3},
    KeyRow{SDLK_F4, NamedKey::F4},
    KeyRow{SDLK_F5, NamedKey::F5},
    KeyRow{SDLK_F6, NamedKey::F6},
    KeyRow{SDLK_F7, NamedKey::F7},
    KeyRow{SDLK_F8, NamedKey::F8},
    KeyRow{SDLK_F9, NamedKey::F9},
    KeyRow{SDLK_F10, NamedKey::F10},
    KeyRow{SDLK_F11, NamedKey::F11},
    KeyRow{SDLK_F12, NamedKey::F12},
};

// The keypad with Num Lock off: the cursor keys printed under its digits. With Num Lock on
// the digits arrive as text.
constexpr std::array kKeypadCursorKeys{
    KeyRow{SDLK_KP_7, NamedKey::Home},   KeyRow{SDLK_KP_8, NamedKey::Up},
    KeyRow{SDLK_KP_9, NamedKey::PageUp}, KeyRow{SDLK_KP_4, NamedKey::Left},
    KeyRow{SDLK_KP_6, NamedKey::Right},  KeyRow{SDLK_KP_1, NamedKey::End},
    KeyRow{SDLK_KP_2, NamedKey::Down},   KeyRow{SDLK_KP_3, NamedKey::PageDown},
    KeyRow{SDLK_KP_0, NamedKey::Insert}, KeyRow{SDLK_KP_PERIOD, NamedKey::Delete},
};

template <std::size_t N>
std::optional<KeyStroke> find(const std::array<KeyRow, N>& rows, SDL_Keycode key) {
  for (const KeyRow& row : rows) {
    if (row.key == key) return strokeOf(row.named);
  }
  return std::nullopt;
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
    if (const std::optional<KeyStroke> stroke = find(kKeypadCursorKeys, key)) {
      return {KeyAction::Stroke, *stroke, true};
    }
  }
  if (const std::optional<KeyStroke> stroke = find(kControlKeys, key)) {
    if (key == SDLK_TAB && (modifiers & KMOD_SHIFT) != 0) {
      return {KeyAction::Stroke, strokeOf(NamedKey::BackTab), false};
    }
    return {KeyAction::Stroke, *stroke, false};
  }
  return {};
}

std::vector<KeyStroke> strokesForText(std::string_view utf8) {
  std::vector<KeyStroke> strokes;
  for (char c : utf8) {
    // Bytes of a character beyond ASCII are all 80h or above, so they are skipped whole.
    if (const std::optional<KeyStroke> stroke = strokeOfCharacter(static_cast<unsigned char>(c)))
      strokes.push_back(*stroke);
  }
  return strokes;
}

}  // namespace platform::sdl
