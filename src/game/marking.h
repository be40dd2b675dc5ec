// Marking covered squares: Covered -> BombMark -> QuestionMark -> Covered.
#pragma once

#include "game/board.h"

namespace flow {
struct Program;
}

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

// One step of the cycle, redrawn with the pointer hidden, then waits for the release.
void cycleMark(flow::Program& program, int row, int column);

}  // namespace game
