// TERM, INT and HUP in headless runs: a flag the PC's reads look at, and the file being
// written removed by the handler itself.
#pragma once

#include <atomic>
#include <csignal>
#include <cstring>

namespace platform {

// Installs the handlers. Each signal sets the flag and removes the file being written; the
// PC then ends the program at its next read, as F12 does.
void catchInterruptSignals();

// What the handler shares with the program: only flags of sig_atomic_t and a path it reads.
// Inline here, so that the file layer needs nothing more to be linked.
namespace interrupt_state {
inline volatile std::sig_atomic_t signalled = 0;
inline volatile std::sig_atomic_t haveFileBeingWritten = 0;
inline char fileBeingWritten[4096];
}  // namespace interrupt_state

// A signal has come.
inline bool interruptSignalled() {
  return interrupt_state::signalled != 0;
}

// The temporary file a save is writing (a copy of `path` is kept), or nullptr once there is
// none; the handler removes it when a signal comes. A path too long to keep is still removed
// by the save itself, which looks at the flag before it renames.
inline void setFileBeingWritten(const char* path) {
  using namespace interrupt_state;
  haveFileBeingWritten = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (!path || std::strlen(path) >= sizeof fileBeingWritten) return;
  std::strcpy(fileBeingWritten, path);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  haveFileBeingWritten = 1;
}

}  // namespace platform
