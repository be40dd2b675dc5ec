// The way back to the opening screen after a game, and the way out through the exit screen.
#pragma once

#include "toolkit/screen.h"

namespace flow {

// The clock off, the mouse driver reset, and a wait until no mouse button is held, so the
// click that ended the game does not reach the opening screen.
void returnToMenu(const toolkit::Screen& screen);

// Leaves graphics for the cyan 80 x 25 text screen, waits for a key (mouse buttons do not
// count) and ends the program.
[[noreturn]] void exitProgram(const toolkit::Screen& screen);

}  // namespace flow
