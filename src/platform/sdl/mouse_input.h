// Decisions about the window's mouse: the button bits, and which clicks reach the game.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host_mouse.h"

namespace platform::sdl {

// The bit of the button status for an SDL button number (SDL_BUTTON_LEFT...): 0 for others.
std::uint16_t buttonBit(int sdlButton);

struct FocusState {
  bool focused = false;                     // the window has the keyboard focus
  bool everFocused = false;                 // a window manager has given it the focus at some time
  std::optional<std::uint32_t> gainedAtMs;  // SDL ticks when the focus last came
};

// A click that only brings the window to the front is kept from the game: one that comes
// while the window lacks the focus a window manager gives, or at most this long after it came.
inline constexpr std::uint32_t kFocusClickMs = 50;
bool clickOnlyFocuses(const FocusState& focus, std::uint32_t clickAtMs);

}  // namespace platform::sdl
