// Uncovering squares: the decision, the flood of empty regions, and the Help move's choice.
#pragma once

#include <optional>
#include <vector>

#include "game/board.h"

namespace flow {
struct Program;
}

namespace game {

struct Square {
  int row;
  int column;
  friend constexpr bool operator==(Square, Square) = default;
};

enum class UncoverOutcome { Nothing, Lost, Revealed, Won };

// One square the flood uncovered, in the order it did, with goldFound after it.
struct RevealStep {
  Square square;
  bool gold;
  int goldFoundAfter;
};

// The flood itself, on the board alone: uncovers (row, column) and, where a square touches
// no mine, its neighbours, with the stack and push order of the game; updates state and
// goldFound and returns the squares uncovered, in order. The square must be Covered (or
// QuestionMark) and hold no mine.
std::vector<RevealStep> floodFrom(Board& board, int rows, int columns, int row, int column);

// The first Covered square without a mine, column by column, each from the top.
std::optional<Square> findSafeSquare(const Board& board, int rows, int columns);

// The game's operations on the live board and screen (the pointer is the caller's).
UncoverOutcome uncoverAction(flow::Program& program, int row, int column);
void revealFrom(flow::Program& program, int row, int column);
void uncoverSquare(flow::Program& program, int row, int column);

}  // namespace game
