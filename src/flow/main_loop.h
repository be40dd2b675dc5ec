// The main loop of the whole run: the opening screen, its menus, and what they start.
#pragma once

#include "flow/program.h"

namespace flow {

// Runs until EXIT is chosen, then the exit sequence, which ends the program.
[[noreturn]] void runMainLoop(Program& program);

}  // namespace flow
