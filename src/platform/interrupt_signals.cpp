// TERM, INT and HUP: the handler does only what is safe inside a signal handler.
#include "platform/interrupt_signals.h"

#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace platform {
namespace {

extern "C" void onInterruptSignal(int) {
  const int savedErrno = errno;
  interrupt_state::signalled = 1;
  if (interrupt_state::haveFileBeingWritten) ::unlink(interrupt_state::fileBeingWritten);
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

}  // namespace platform
