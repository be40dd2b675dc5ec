// The end of a game: the truth of the field, the message panel and the wait for a key.
#pragma once

namespace flow {
struct Program;
}

namespace game {

// Entered with the pointer hidden; each returns after the player's key or held button.
void showLoss(flow::Program& program, int row, int column);  // the mine just uncovered
void showWin(flow::Program& program);

}  // namespace game
