// TERM, INT and HUP wake the window: a signal does not interrupt SDL's wait for events.
#pragma once

namespace platform::sdl {

// Keeps SDL from catching INT and TERM itself (the program's own handlers take them), and
// starts a thread that pushes an event into SDL's queue whenever one of the signals comes,
// so a window waiting for the player returns to the PC, whose next read ends the run. Call
// once SDL is initialised; the hint part before (keepSdlFromSignals).
void keepSdlFromSignals();
void wakeWindowOnInterruptSignals();
// No more events are pushed: SDL may be shut down.
void stopWakingWindow();

}  // namespace platform::sdl
