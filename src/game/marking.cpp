// The mark command: one step of the bomb mark, question mark, no mark cycle, redrawn.
#include "game/marking.h"

#include <cassert>

#include "game/game_screen.h"
#include "toolkit/pointer.h"

namespace game {

void cycleMark(const toolkit::Screen& screen, const art::SquareGrid& grid, Board& board,
               Square square) {
  assert(board.contains(square));
  const SquareState before = board.stateAt(square);
  if (before == SquareState::Uncovered) return;
  const SquareState after = nextMark(before);
  board.setState(square, after);

  toolkit::hidePointer(screen);
  // The bomb is drawn over the covered face already there.
  drawSquare(screen, grid, board, square,
             before == SquareState::Covered ? CoveredFace::AlreadyShown : CoveredFace::Draw);
  toolkit::showPointer(screen);
  // One press of the button moves the square by one step however long it is held.
  toolkit::waitRelease(screen);
}

}  // namespace game
