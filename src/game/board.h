// The board: the whole state of one game, as the saved game stores it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "flow/board_options.h"
#include "game/random_generator.h"

namespace game {

inline constexpr int MaxBoardRows = 21;
inline constexpr int MaxBoardColumns = 32;

enum class SquareState : std::int16_t {
  Covered = 0,
  Uncovered = 1,
  BombMark = 2,
  QuestionMark = 3,
};

// Four tables of the full capacity, stored row by row (index = row * 32 + column); a board
// uses the top-left rows x columns part. Squares are (row, column) from 0.
struct Board {
  using Table = std::array<std::int16_t, MaxBoardRows * MaxBoardColumns>;
  Table state{};
  Table mine{};
  Table adjacentMines{};
  Table gold{};
  std::int16_t goldFound = 0;

  static constexpr int index(int row, int column) { return row * MaxBoardColumns + column; }
  SquareState stateAt(int row, int column) const {
    return static_cast<SquareState>(state[index(row, column)]);
  }
  void setState(int row, int column, SquareState value) {
    state[index(row, column)] = static_cast<std::int16_t>(value);
  }
  bool hasMine(int row, int column) const { return mine[index(row, column)] != 0; }
  bool hasGold(int row, int column) const { return gold[index(row, column)] != 0; }
  int adjacentAt(int row, int column) const { return adjacentMines[index(row, column)]; }
};

// Why a game cannot start from these options; empty when it can. The options must hold
// 1 <= rows <= 21, 1 <= columns <= 32, mines >= 1, gold bars >= 1 and
// rows * columns >= mines + gold bars + 4, or the placement could never end.
std::optional<std::string> boardOptionsProblem(const flow::BoardOptions& options);

// Fills a fresh board from the options. Refuses (returns the problem, changes nothing)
// options that break the rule above.
std::optional<std::string> startNewGame(Board& board, const flow::BoardOptions& options,
                                        RandomGenerator& random);

void countAdjacentMines(Board& board, int rows, int columns);

}  // namespace game
