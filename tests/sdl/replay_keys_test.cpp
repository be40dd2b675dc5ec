// The keys of a replay's viewer in the window.
#include "platform/sdl/replay_keys.h"

#include <gtest/gtest.h>

#include <SDL_keyboard.h>

namespace platform::sdl {
namespace {

// Runs key and modifier pairs through replayControlForKey and compares the control each asks for,
// or none. Shift and Num Lock do not get in the way where a key needs them, while the Alt and Ctrl
// rows expect nothing.
TEST(ReplayKeys, EachKeyAsksTheReplayOneThing) {
  using C = ReplayControl;
  struct Case {
    SDL_Keycode key;
    std::uint16_t modifiers;
    std::optional<ReplayControl> control;
  };
  // Plus shares a key with equals on some layouts, so Shift with equals must also mean Faster.
  // Left has no control although Right steps on.
  const std::vector<Case> cases{
      {SDLK_SPACE, 0, C::PauseOrGoOn},
      {SDLK_RIGHT, 0, C::StepToNextInput},
      {SDLK_PLUS, 0, C::Faster},
      {SDLK_EQUALS, KMOD_LSHIFT, C::Faster},
      {SDLK_KP_PLUS, KMOD_NUM, C::Faster},
      {SDLK_MINUS, 0, C::Slower},
      {SDLK_KP_MINUS, 0, C::Slower},
      {SDLK_HOME, 0, C::StartAgain},
      {SDLK_ESCAPE, 0, C::Leave},
      {SDLK_F12, 0, C::Leave},
      {SDLK_p, 0, std::nullopt},
      {SDLK_LEFT, 0, std::nullopt},
      {SDLK_RETURN, KMOD_LALT, std::nullopt},  // the window's full screen
      {SDLK_SPACE, KMOD_LCTRL, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(replayControlForKey(c.key, c.modifiers), c.control) << c.key;
}

}  // namespace
}  // namespace platform::sdl
