// The Save button's action and Load Previous Game: the saved game "zr.tmp" and the live game.
#pragma once

#include <string>

#include "flow/program.h"
#include "game/board.h"
#include "toolkit/button_record.h"

namespace flow {

// Writes the board, the options and the carried line; a failure is reported through the PC's
// error sink and play goes on.
void saveGame(platform::Pc& pc, const std::string& carriedLine, const game::BoardOptions& options,
              const game::Board& board);

// Presses the Load Previous Game button, then reads the saved game. Only a whole, valid game of
// the profile replaces the carried line, the options and the board, and is to be played: then
// it returns true. A missing file changes nothing, a faulty one is reported. Entered with the
// pointer hidden.
bool loadGame(Program& program, const toolkit::ButtonRecord& loadButton);

}  // namespace flow
