// The X server gone while the game runs: a message that names the program and the cause.
#pragma once

namespace platform::sdl {

// Once SDL has opened an X display: when the connection to the X server is lost (the server
// ended or was killed), standard error gets "karnolith: lost the connection to the X server
// of display :N (REASON): the game ends" instead of Xlib's own message, and the program ends
// with status 1. Nothing where SDL did not load Xlib (Wayland, other drivers).
void reportLostDisplay();

}  // namespace platform::sdl
