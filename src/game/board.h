// The board: the whole state of one game, as the saved game stores it.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>

#include "game/board_options.h"
#include "game/board_rules.h"
#include "game/random_generator.h"

namespace game {

enum class SquareState : std::int16_t {
  Covered = 0,
  Uncovered = 1,
  BombMark = 2,
  QuestionMark = 3,
};

// Four tables of the full capacity, stored row by row (index = row * 32 + column); a board
// uses the top-left rows x columns part.
struct Board {
  using Table = std::array<std::int16_t, std::size_t{MaxBoardRows} * MaxBoardColumns>;
  int rows = 0;  // the part of the tables in use
  int columns = 0;
  Table state{};
  Table mine{};
  Table adjacentMines{};
  Table gold{};
  std::int16_t goldFound = 0;

  static constexpr bool inTables(Square square) {
    return square.row >= 0 && square.row < MaxBoardRows && square.column >= 0 &&
           square.column < MaxBoardColumns;
  }
  static constexpr std::size_t index(Square square) {
    assert(inTables(square));
    return static_cast<std::size_t>(square.row) * std::size_t{MaxBoardColumns} +
           static_cast<std::size_t>(square.column);
  }
  bool contains(Square square) const {
    return square.row >= 0 && square.row < rows && square.column >= 0 && square.column < columns;
  }
  SquareState stateAt(Square square) const {
    return static_cast<SquareState>(state[index(square)]);
  }
  void setState(Square square, SquareState value) {
    state[index(square)] = static_cast<std::int16_t>(value);
  }
  bool hasMine(Square square) const { return mine[index(square)] != 0; }
  bool hasGold(Square square) const { return gold[index(square)] != 0; }
  int adjacentAt(Square square) const { return adjacentMines[index(square)]; }
};

// Why a game cannot start from these options; empty when it can. The options must hold
// 1 <= rows <= 21, 1 <= columns <= 32, mines >= 1, gold bars >= 1 and room for them and the
// free squares (hasRoomFor), or the placement could never end.
std::optional<std::string> boardOptionsProblem(const BoardOptions& options);

// Fills a fresh board of the options' size. Refuses (returns the problem, changes nothing)
// options that break the rule above.
std::optional<std::string> startNewGame(Board& board, const BoardOptions& options,
                                        RandomGenerator& random);

// The mines among the square's eight neighbours on the board.
int countNeighbourMines(const Board& board, Square square);
// Every square's count of neighbouring mines, column by column.
void countAdjacentMines(Board& board);

}  // namespace game
