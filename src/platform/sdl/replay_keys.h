// The keys of a replay's viewer: what each asks of the replay (the game never sees them).
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

#include "platform/replay_host.h"

namespace platform::sdl {

// Space pauses and goes on, Right steps to the next input, + (or =, or the keypad's) and -
// change the speed, Home starts again, Esc and F12 leave. A key held with Ctrl, Alt or the
// Windows key asks nothing (Alt+Enter is the window's full screen, as in the game).
// `modifiers` are SDL_Keymod bits.
std::optional<ReplayControl> replayControlForKey(SDL_Keycode key, std::uint16_t modifiers);

}  // namespace platform::sdl
