// TERM, INT and HUP: a flag the PC's reads look at, the file being written removed by the
// handler itself, and the end of the program by the signal once it has cleaned up.
#pragma once

#include <atomic>
#include <csignal>
#include <cstring>

namespace platform {

// Installs the handlers, except for a signal the program was started with ignored (`nohup`
// keeps HUP away, a shell's background job INT). Each signal sets the flag, removes the file
// being written and interrupts the open or write the program is blocked in (no SA_RESTART:
// it fails with EINTR); the PC then ends the program at its next read. A signal that reaches
// another thread is passed on to the thread that installed the handlers.
void catchInterruptSignals();

// A descriptor that becomes readable when a signal has come, for a front end whose wait for
// input no signal interrupts (the window's thread that wakes it); -1 when none can be made.
int interruptWakeUpDescriptor();

// After the program's clean-up: ends the process by `signal`, as if it had never been caught,
// so its parent sees it killed by the signal (a shell: status 128 + the signal's number).
// Returns that status only if the signal does not end the process.
int endBySignal(int signal);

// What the handler shares with the program: only values of sig_atomic_t and a path it reads.
// Inline here, so that the file layer needs nothing more to be linked.
namespace interrupt_state {
inline volatile std::sig_atomic_t signalNumber = 0;  // the last signal that came; 0: none
inline volatile std::sig_atomic_t haveFileBeingWritten = 0;
inline char fileBeingWritten[4096];
}  // namespace interrupt_state

// A signal has come.
inline bool interruptSignalled() {
  return interrupt_state::signalNumber != 0;
}
// The signal that came, or 0.
inline int interruptSignal() {
  return interrupt_state::signalNumber;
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
