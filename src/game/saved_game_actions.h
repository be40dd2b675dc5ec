// The Save button's action and Load Previous Game: the saved game "zr.tmp" and the live game.
#pragma once

#include "toolkit/button_record.h"

namespace flow {
struct Program;
}

namespace game {

// Writes the board, the options and the carried line; a failure is told on standard error
// and play goes on.
void saveGame(flow::Program& program);

// Presses the Load Previous Game button, then reads the saved game. Only a whole, valid game
// replaces the carried line, the options and the board and starts (startGame true, newGame
// false); a missing file changes nothing, a faulty one is told on standard error. Entered
// with the pointer hidden.
void loadGame(flow::Program& program, const toolkit::ButtonRecord& loadButton);

}  // namespace game
