// The help page viewer: the help text in a framed window, 18 lines at a time.
#pragma once

#include "flow/program.h"

namespace help {

// Runs until "Return to Game" is chosen, with the mouse when one is in use and with the
// keyboard alone otherwise. Leaves the help screen on the display and the pointer hidden.
void showHelpPages(flow::Program& program);

}  // namespace help
