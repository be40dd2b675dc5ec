// The end of a game: the truth of the field, the message panel and the wait for a key.
#pragma once

#include <functional>

#include "game/board.h"
#include "game/game_layout.h"
#include "toolkit/screen.h"

namespace game {

// Entered with the pointer hidden; each returns after the player's key or held button.
// `tellEnd`, when given, runs once the clock is off and the message is up, before the wait:
// the game's result is told then, with the time the counter shows at its end.
void showLoss(const toolkit::Screen& screen, const GameLayout& layout, const Board& board,
              Square exploded,  // the mine just uncovered
              const std::function<void()>& tellEnd = {});
void showWin(const toolkit::Screen& screen, const GameLayout& layout, const Board& board,
             const std::function<void()>& tellEnd = {});

}  // namespace game
