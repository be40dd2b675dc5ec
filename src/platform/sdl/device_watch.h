// Input devices plugged in or out wake the window, so a controller plugged in while the game
// waits for the player is found at once.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::sdl {

// Starts a thread of its own that waits on the system's notices of /dev/input (inotify) and
// pushes an event into SDL's queue when a device comes or goes there; nothing else ever wakes
// it. Returns that event's type, or none where the folder cannot be watched (no input devices
// there at all). Call once SDL is initialised.
std::optional<std::uint32_t> watchInputDevices();
// No more events are pushed: SDL may be shut down.
void stopWatchingInputDevices();

}  // namespace platform::sdl
