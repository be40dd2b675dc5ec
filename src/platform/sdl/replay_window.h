// The window a recording is watched in: the game's window, showing the replay's pictures and
// playing its beeps, its title telling where the replay stands, its keys the viewer's.
#pragma once

#include <memory>
#include <string>

#include "platform/replay_host.h"
#include "platform/sdl/window_front_end.h"

namespace platform::sdl {

// Opens the window as the game's (the same size, icon and full screen); null with error set
// when it cannot.
std::unique_ptr<ReplayHost> makeReplayWindow(const WindowOptions& options, std::string& error);

}  // namespace platform::sdl
