// The help page viewer: the help text in a framed window, 18 lines at a time.
#pragma once

#include "help/help_text.h"
#include "toolkit/screen.h"

namespace help {

// Runs until "Return to Game" is chosen, with the mouse when one is in use and with the
// keyboard alone otherwise; the backdrop shows `backgroundColor`. Leaves the help screen on
// the display and the pointer hidden.
void showHelpPages(const toolkit::Screen& screen, const HelpLines& lines, int backgroundColor);

}  // namespace help
