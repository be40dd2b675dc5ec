// Marking covered squares: Covered -> BombMark -> QuestionMark -> Covered.
#pragma once

#include "art/square_grid.h"
#include "game/board.h"
#include "toolkit/screen.h"

namespace game {

// The state after one mark command; an uncovered square stays as it is.
constexpr SquareState nextMark(SquareState state) {
  switch (state) {
    case SquareState::Covered:
      return SquareState::BombMark;
    case SquareState::BombMark:
      return SquareState::QuestionMark;
    case SquareState::QuestionMark:
      return SquareState::Covered;
    case SquareState::Uncovered:
      return SquareState::Uncovered;
  }
  return state;
}

// One step of the cycle on a square of the board, redrawn with the pointer hidden, then waits
// for the button's release. An uncovered square stays as it is.
void cycleMark(const toolkit::Screen& screen, const art::SquareGrid& grid, Board& board,
               Square square);

}  // namespace game
