// TERM, INT and HUP: the handler does only what is safe inside a signal handler.
#include "platform/interrupt_signals.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace platform {
namespace {

volatile std::sig_atomic_t signalled = 0;
volatile std::sig_atomic_t haveFileBeingWritten = 0;
char fileBeingWritten[4096];

extern "C" void onInterruptSignal(int) {
  const int savedErrno = errno;
  signalled = 1;
  if (haveFileBeingWritten) ::unlink(fileBeingWritten);
  errno = savedErrno;
}

}  // namespace

void catchInterruptSignals() {
  struct sigaction action {};
  action.sa_handler = onInterruptSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

bool interruptSignalled() {
  return signalled != 0;
}

void setFileBeingWritten(const char* path) {
  haveFileBeingWritten = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  // A path too long to keep is still removed by the save itself when it sees the flag.
  if (!path || std::strlen(path) >= sizeof fileBeingWritten) return;
  std::strcpy(fileBeingWritten, path);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  haveFileBeingWritten = 1;
}

}  // namespace platform
