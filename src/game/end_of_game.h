// The end of a game: the truth of the field, the message panel and the wait for a key.
#pragma once

#include "game/board.h"
#include "game/game_layout.h"
#include "toolkit/screen.h"

namespace game {

// Entered with the pointer hidden; each returns after the player's key or held button.
void showLoss(const toolkit::Screen& screen, const GameLayout& layout, const Board& board,
              Square exploded);  // the mine just uncovered
void showWin(const toolkit::Screen& screen, const GameLayout& layout, const Board& board);

}  // namespace game
