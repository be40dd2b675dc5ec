// The X server gone while the game runs: Xlib's fatal-error hook, reached through the copy of
// Xlib that SDL loaded itself (so the program does not link Xlib).
#include "platform/sdl/lost_display.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform::sdl {
namespace {

struct XDisplay;  // Xlib's Display, never looked into
using IoErrorHandler = int (*)(XDisplay*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
using DisplayString = char* (*)(XDisplay*);

DisplayString displayStringOf = nullptr;

// Xlib ends the program (status 1) when this returns.
extern "C" int onLostDisplay(XDisplay* display) {
  const int error = errno;
  const char* name = displayStringOf ? displayStringOf(display) : nullptr;
  // A connection the server closed reads as a broken pipe, or as nothing to read.
  const bool closed = error == 0 || error == EPIPE || error == EAGAIN || error == ECONNRESET;
  const char* reason = closed ? "the X server ended or closed it" : std::strerror(error);
  std::fprintf(stderr,
               "karnolith: lost the connection to the X server of display %s (%s): the game "
               "ends\n",
               name && *name ? name : "?", reason);
  return 0;
}

}  // namespace

void reportLostDisplay() {
  void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return;
  const auto setHandler = reinterpret_cast<SetIoErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler"));
  displayStringOf = reinterpret_cast<DisplayString>(::dlsym(xlib, "XDisplayString"));
  if (setHandler) setHandler(onLostDisplay);
  ::dlclose(xlib);  // SDL keeps it loaded
}

}  // namespace platform::sdl
