// TERM, INT and HUP: the handler does only what is safe inside a signal handler.
#include "platform/interrupt_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace platform {
namespace {

constexpr int kInterruptSignals[] = {SIGTERM, SIGINT, SIGHUP};

pthread_t handlingThread;
volatile std::sig_atomic_t wakeUpWriteEnd = -1;

extern "C" void onInterruptSignal(int signal) {
  const int savedErrno = errno;
  interrupt_state::signalNumber = signal;
  if (interrupt_state::haveFileBeingWritten) ::unlink(interrupt_state::fileBeingWritten);
  if (wakeUpWriteEnd >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUpWriteEnd, &byte, 1);
  }
#ifndef __EMSCRIPTEN__  // (the browser has one thread, and no signals)
  // The open or write to interrupt is the program's own thread's.
  if (!pthread_equal(pthread_self(), handlingThread)) pthread_kill(handlingThread, signal);
#endif
  errno = savedErrno;
}

}  // namespace

void catchInterruptSignals() {
  handlingThread = pthread_self();
  struct sigaction action {};
  action.sa_handler = onInterruptSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked open or write returns
  for (int signal : kInterruptSignals) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

int interruptWakeUpDescriptor() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);  // the handler never waits for the reader
  wakeUpWriteEnd = ends[1];
  if (interruptSignalled()) {  // came before there was a pipe to tell
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(ends[1], &byte, 1);
  }
  return ends[0];
}

int endBySignal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  return 128 + signal;
}

}  // namespace platform
