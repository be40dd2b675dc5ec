// The window's title, given as UTF-8 whatever the program's locale.
#pragma once

#include <SDL_video.h>

#include <string>

namespace platform::sdl {

// The program runs in the C locale, where Xlib cannot make a title of characters beyond ASCII
// and SDL keeps the old one: for such a title the characters are C.UTF-8's during the call.
// Where that locale is missing, the dash and the multiplication sign of the notes become "-"
// and "x".
void setWindowTitle(SDL_Window* window, const std::string& utf8);

}  // namespace platform::sdl
