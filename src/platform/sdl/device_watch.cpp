// Input devices plugged in or out wake the window: a thread waits on inotify for /dev/input.
#include "platform/sdl/device_watch.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

namespace platform::sdl {
namespace {

std::mutex pushing;
bool windowOpen = false;  // guarded by `pushing`

void pushChanges(int descriptor, std::uint32_t eventType) {
  alignas(inotify_event) char notices[4096];
  for (;;) {
    const ssize_t got = ::read(descriptor, notices, sizeof notices);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    const std::lock_guard<std::mutex> lock(pushing);
    if (!windowOpen) return;
    SDL_Event event{};
    event.type = eventType;  // one for the whole batch: the window looks at every device
    SDL_PushEvent(&event);
  }
}

}  // namespace

std::optional<std::uint32_t> watchInputDevices() {
  const int descriptor = inotify_init1(IN_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  // A device node appears, is made readable for the user (its attributes), or goes.
  if (inotify_add_watch(descriptor, "/dev/input", IN_CREATE | IN_ATTRIB | IN_DELETE | IN_MOVED_TO) <
      0) {
    ::close(descriptor);
    return std::nullopt;
  }
  const Uint32 eventType = SDL_RegisterEvents(1);
  if (eventType == static_cast<Uint32>(-1)) {
    ::close(descriptor);
    return std::nullopt;
  }
  {
    const std::lock_guard<std::mutex> lock(pushing);
    windowOpen = true;
  }
  // The thread never takes the program's signals: they go to its own thread.
  sigset_t signals;
  sigset_t before;
  sigfillset(&signals);
  pthread_sigmask(SIG_BLOCK, &signals, &before);
  std::thread(pushChanges, descriptor, eventType).detach();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return eventType;
}

void stopWatchingInputDevices() {
  const std::lock_guard<std::mutex> lock(pushing);
  windowOpen = false;
}

}  // namespace platform::sdl
