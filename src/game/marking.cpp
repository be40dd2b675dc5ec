// The mark command: one step of the bomb mark, question mark, no mark cycle, redrawn.
#include "game/marking.h"

#include "art/square_art.h"
#include "flow/program.h"
#include "toolkit/pointer.h"

namespace game {

void cycleMark(flow::Program& program, int row, int column) {
  const flow::BoardOptions& options = program.state.options;
  if (row < 0 || row >= options.rows || column < 0 || column >= options.columns ||
      row >= MaxBoardRows || column >= MaxBoardColumns) {
    return;
  }
  Board& board = program.board;
  const SquareState before = board.stateAt(row, column);
  if (before == SquareState::Uncovered) return;
  const SquareState after = nextMark(before);
  board.setState(row, column, after);

  toolkit::Screen& screen = program.screen;
  const art::SquareGrid& grid = program.gameLayout.grid;
  toolkit::hidePointer(screen);
  switch (after) {
    case SquareState::BombMark:  // drawn over the covered picture already there
      art::drawMine(screen, grid, column, row);
      break;
    case SquareState::QuestionMark:
      art::drawCoveredSquare(screen, grid, column, row);
      art::drawQueryMark(screen, grid, column, row);
      break;
    case SquareState::Covered:
      art::drawCoveredSquare(screen, grid, column, row);
      break;
    case SquareState::Uncovered:
      break;
  }
  toolkit::showPointer(screen);
  // One press of the button moves the square by one step however long it is held.
  toolkit::waitRelease(screen);
}

}  // namespace game
