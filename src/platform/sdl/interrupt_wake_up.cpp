// TERM, INT and HUP wake the window: a thread of its own turns the signal into an SDL event.
#include "platform/sdl/interrupt_wake_up.h"

#include <SDL.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

#include "platform/interrupt_signals.h"

namespace platform::sdl {
namespace {

std::mutex pushing;
bool windowOpen = false;  // guarded by `pushing`

void pushWakeUps(int descriptor) {
  for (;;) {
    char byte = 0;
    const ssize_t got = ::read(descriptor, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    const std::lock_guard<std::mutex> lock(pushing);
    if (!windowOpen) continue;
    SDL_Event event{};
    event.type = SDL_USEREVENT;  // nothing to handle: the wait is over, the PC looks at the flag
    SDL_PushEvent(&event);
  }
}

}  // namespace

void keepSdlFromSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

void wakeWindowOnInterruptSignals() {
  const int descriptor = interruptWakeUpDescriptor();
  if (descriptor < 0) return;
  {
    const std::lock_guard<std::mutex> lock(pushing);
    windowOpen = true;
  }
  // The thread never takes the signals itself: they go to the program's own thread.
  sigset_t signals;
  sigset_t before;
  sigemptyset(&signals);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, &before);
  std::thread(pushWakeUps, descriptor).detach();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void stopWakingWindow() {
  const std::lock_guard<std::mutex> lock(pushing);
  windowOpen = false;
}

}  // namespace platform::sdl
