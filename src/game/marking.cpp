// The mark command: one step of the bomb mark, question mark, no mark cycle, redrawn.
#include "game/marking.h"

#include <cassert>

#include "art/square_art.h"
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
  switch (after) {
    case SquareState::BombMark:  // drawn over the covered picture already there
      art::drawMine(screen, grid, square);
      break;
    case SquareState::QuestionMark:
      art::drawCoveredSquare(screen, grid, square);
      art::drawQueryMark(screen, grid, square);
      break;
    case SquareState::Covered:
      art::drawCoveredSquare(screen, grid, square);
      break;
    case SquareState::Uncovered:
      break;
  }
  toolkit::showPointer(screen);
  // One press of the button moves the square by one step however long it is held.
  toolkit::waitRelease(screen);
}

}  // namespace game
