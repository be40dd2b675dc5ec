// The main loop of the whole run: the opening screen, its menus, and what they start.
#pragma once

#include "flow/program.h"
#include "game/game_loop.h"

namespace flow {

// Runs until EXIT is chosen, then the exit sequence, which ends the program.
[[noreturn]] void runMainLoop(Program& program);

// One game of the main loop, with the Save button writing "zr.tmp"; returns when the game is
// over.
void playGame(Program& program, game::GameStart start);

}  // namespace flow
