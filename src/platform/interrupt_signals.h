// TERM, INT and HUP in headless runs: a flag the PC's reads look at, and the file being
// written removed by the handler itself.
#pragma once

namespace platform {

// Installs the handlers. Each signal sets the flag and removes the file being written; the
// PC then ends the program at its next read, as F12 does.
void catchInterruptSignals();

// A signal has come.
bool interruptSignalled();

// The temporary file a save is writing (a copy of `path` is kept), or nullptr once there is
// none; the handler removes it when a signal comes.
void setFileBeingWritten(const char* path);

}  // namespace platform
