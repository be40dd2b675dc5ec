// Filling a fresh board: the cleared tables, the exclusion block, mines, gold bars, counts.
#include "game/board.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// A square of the board drawn at random: the column first, then the row, each from its own r.
struct Draw {
  int row;
  int column;
};

int drawBelow(RandomGenerator& random, int limit) {
  const int value = static_cast<int>(std::floor(limit * random.next()));
  return std::clamp(value, 0, limit - 1);
}

Draw drawSquare(RandomGenerator& random, int rows, int columns) {
  const int column = drawBelow(random, columns);
  const int row = drawBelow(random, rows);
  return {row, column};
}

// The four squares at the top-left corner, which hold no mine so that the first square is
// always safe and its neighbours too.
constexpr Draw kExclusionBlock[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

}  // namespace

std::optional<std::string> boardOptionsProblem(const flow::BoardOptions& options) {
  const int rows = options.rows;
  const int columns = options.columns;
  const int mines = options.mineCount;
  const int gold = options.goldCount;
  if (rows < 1 || rows > MaxBoardRows) {
    return "rows must be from 1 to " + std::to_string(MaxBoardRows) + ", not " +
           std::to_string(rows);
  }
  if (columns < 1 || columns > MaxBoardColumns) {
    return "columns must be from 1 to " + std::to_string(MaxBoardColumns) + ", not " +
           std::to_string(columns);
  }
  if (mines < 1) return "there must be at least one mine, not " + std::to_string(mines);
  if (gold < 1) return "there must be at least one gold bar, not " + std::to_string(gold);
  if (rows * columns < mines + gold + 4) {
    return "a board of " + std::to_string(rows) + " x " + std::to_string(columns) +
           " squares has no room for " + std::to_string(mines) + " mines, " + std::to_string(gold) +
           " gold bars and the four free squares of its corner";
  }
  return std::nullopt;
}

std::optional<std::string> startNewGame(Board& board, const flow::BoardOptions& options,
                                        RandomGenerator& random) {
  if (auto problem = boardOptionsProblem(options)) return problem;
  const int rows = options.rows;
  const int columns = options.columns;

  board.goldFound = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const int i = Board::index(row, column);
      board.state[i] = static_cast<std::int16_t>(SquareState::Covered);
      board.mine[i] = 0;
      board.adjacentMines[i] = 0;
      board.gold[i] = 0;
    }
  }
  board.setState(0, 0, SquareState::Uncovered);

  // The block is written whole even on a board of one row or one column; the tables' spare
  // row and column take the squares that lie outside it, and they are cleared again below.
  for (const Draw& square : kExclusionBlock)
    board.mine[Board::index(square.row, square.column)] = 1;

  for (int placed = 0; placed < options.mineCount;) {
    const Draw square = drawSquare(random, rows, columns);
    std::int16_t& mine = board.mine[Board::index(square.row, square.column)];
    if (mine == 0) {
      mine = 1;
      ++placed;
    }
  }
  for (const Draw& square : kExclusionBlock) {
    if (square.row != 0 || square.column != 0) {
      board.mine[Board::index(square.row, square.column)] = 0;
    }
  }

  // (0, 0) still carries its mine here, so no gold bar lands on it.
  for (int placed = 0; placed < options.goldCount;) {
    const Draw square = drawSquare(random, rows, columns);
    const int i = Board::index(square.row, square.column);
    if (board.mine[i] == 0 && board.gold[i] == 0) {
      board.gold[i] = 1;
      ++placed;
    }
  }
  board.mine[Board::index(0, 0)] = 0;

  countAdjacentMines(board, rows, columns);
  return std::nullopt;
}

void countAdjacentMines(Board& board, int rows, int columns) {
  rows = std::clamp(rows, 0, MaxBoardRows);  // never past the tables
  columns = std::clamp(columns, 0, MaxBoardColumns);
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const int firstColumn = column > 0 ? column - 1 : column;
      const int lastColumn = column < columns - 1 ? column + 1 : column;
      const int firstRow = row > 0 ? row - 1 : row;
      const int lastRow = row < rows - 1 ? row + 1 : row;
      int count = 0;
      for (int x = firstColumn; x <= lastColumn; ++x) {
        for (int y = firstRow; y <= lastRow; ++y) {
          if (x != column || y != row) count += board.mine[Board::index(y, x)];
        }
      }
      board.adjacentMines[Board::index(row, column)] = static_cast<std::int16_t>(count);
    }
  }
}

}  // namespace game
