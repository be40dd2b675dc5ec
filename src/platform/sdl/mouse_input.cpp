// Decisions about the window's mouse: the button bits, and which clicks reach the game.
#include "platform/sdl/mouse_input.h"

#include <SDL_mouse.h>

#include "platform/mouse_driver.h"

namespace platform::sdl {

std::uint16_t buttonBit(int sdlButton) {
  if (sdlButton == SDL_BUTTON_LEFT) return kLeftButton;
  if (sdlButton == SDL_BUTTON_RIGHT) return kRightButton;
  return 0;
}

bool clickOnlyFocuses(const FocusState& focus, std::uint32_t clickAtMs) {
  if (!focus.focused) return focus.everFocused;
  return focus.gainedAtMs && clickAtMs - *focus.gainedAtMs <= kFocusClickMs;
}

}  // namespace platform::sdl
