// The game window: the SDL2 front end of the virtual PC, as the launcher creates it.
#pragma once

#include <memory>
#include <string>

#include "platform/front_end.h"

namespace platform::sdl {

struct WindowOptions {
  // The first size as a multiple of 640 x 480; 0: the largest whole multiple that fits the
  // desktop, at most 3.
  int scale = 0;
  bool fullscreen = false;
};

// Opens the window (and audio when there is a device); on failure returns null and sets error.
std::unique_ptr<platform::FrontEnd> makeWindowFrontEnd(const WindowOptions& options,
                                                       std::string& error);

}  // namespace platform::sdl
