// Filling a fresh board: the cleared tables, the exclusion block, mines, gold bars, counts.
#include "game/board.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

int drawBelow(RandomGenerator& random, int limit) {
  const int value = static_cast<int>(std::floor(limit * random.next()));
  return std::clamp(value, 0, limit - 1);
}

// A square of the board drawn at random: the column first, then the row, each from its own r.
Square drawSquare(RandomGenerator& random, int rows, int columns) {
  const int column = drawBelow(random, columns);
  const int row = drawBelow(random, rows);
  return {row, column};
}

}  // namespace

std::optional<std::string> boardOptionsProblem(const BoardOptions& options) {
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
  if (!hasRoomFor(rows, columns, mines, gold)) {
    return "a board of " + std::to_string(rows) + " x " + std::to_string(columns) +
           " squares has no room for " + std::to_string(mines) + " mines, " + std::to_string(gold) +
           " gold bars and the four free squares of its corner";
  }
  return std::nullopt;
}

std::optional<std::string> startNewGame(Board& board, const BoardOptions& options,
                                        RandomGenerator& random) {
  if (auto problem = boardOptionsProblem(options)) return problem;
  const int rows = options.rows;
  const int columns = options.columns;

  board.rows = rows;
  board.columns = columns;
  board.goldFound = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const std::size_t i = Board::index({row, column});
      board.state[i] = static_cast<std::int16_t>(SquareState::Covered);
      board.mine[i] = 0;
      board.adjacentMines[i] = 0;
      board.gold[i] = 0;
    }
  }
  board.setState({0, 0}, SquareState::Uncovered);

  // The block is written whole even on a board of one row or one column; the tables' spare
  // row and column take the squares that lie outside it, and they are cleared again below.
  for (const Square& square : kExclusionBlock) board.mine[Board::index(square)] = 1;

  for (int placed = 0; placed < options.mineCount;) {
    std::int16_t& mine = board.mine[Board::index(drawSquare(random, rows, columns))];
    if (mine == 0) {
      mine = 1;
      ++placed;
    }
  }
  for (const Square& square : kExclusionBlock) {
    if (square != Square{0, 0}) board.mine[Board::index(square)] = 0;
  }

  // (0, 0) still carries its mine here, so no gold bar lands on it.
  for (int placed = 0; placed < options.goldCount;) {
    const std::size_t i = Board::index(drawSquare(random, rows, columns));
    if (board.mine[i] == 0 && board.gold[i] == 0) {
      board.gold[i] = 1;
      ++placed;
    }
  }
  board.mine[Board::index({0, 0})] = 0;

  countAdjacentMines(board);
  return std::nullopt;
}

int countNeighbourMines(const Board& board, Square square) {
  assert(board.contains(square));
  int count = 0;
  for (int column = std::max(0, square.column - 1);
       column <= std::min(board.columns - 1, square.column + 1); ++column) {
    for (int row = std::max(0, square.row - 1); row <= std::min(board.rows - 1, square.row + 1);
         ++row) {
      if (Square{row, column} != square && board.hasMine({row, column})) ++count;
    }
  }
  return count;
}

void countAdjacentMines(Board& board) {
  assert(board.rows >= 0 && board.rows <= MaxBoardRows);
  assert(board.columns >= 0 && board.columns <= MaxBoardColumns);
  for (int column = 0; column < board.columns; ++column) {
    for (int row = 0; row < board.rows; ++row) {
      board.adjacentMines[Board::index({row, column})] =
          static_cast<std::int16_t>(countNeighbourMines(board, {row, column}));
    }
  }
}

}  // namespace game
