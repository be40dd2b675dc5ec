// The keys of a replay's viewer: what each asks of the replay (the game never sees them).
#include "platform/sdl/replay_keys.h"

#include <SDL_keyboard.h>

#include <array>
#include <utility>

namespace platform::sdl {

std::optional<ReplayControl> replayControlForKey(SDL_Keycode key, std::uint16_t modifiers) {
  if ((modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return std::nullopt;
  using C = ReplayControl;
  static constexpr std::array<std::pair<SDL_Keycode, ReplayControl>, 10> kKeys{{
      {SDLK_SPACE, C::PauseOrGoOn},
      {SDLK_RIGHT, C::StepToNextInput},
      {SDLK_PLUS, C::Faster},
      {SDLK_EQUALS, C::Faster},
      {SDLK_KP_PLUS, C::Faster},
      {SDLK_MINUS, C::Slower},
      {SDLK_KP_MINUS, C::Slower},
      {SDLK_HOME, C::StartAgain},
      {SDLK_ESCAPE, C::Leave},
      {SDLK_F12, C::Leave},
  }};
  for (const auto& [known, control] : kKeys) {
    if (known == key) return control;
  }
  return std::nullopt;
}

}  // namespace platform::sdl
