// Uncovering squares: the flood over the board, its drawing, the gold counters, the Help move.
#include "game/reveal.h"

#include <utility>

#include "art/count_digits.h"
#include "art/square_art.h"
#include "flow/program.h"
#include "platform/number_format.h"

namespace game {

namespace {

bool onBoard(int rows, int columns, int row, int column) {
  return row >= 0 && row < rows && column >= 0 && column < columns;
}

bool withinTables(int rows, int columns) {
  return rows >= 0 && rows <= MaxBoardRows && columns >= 0 && columns <= MaxBoardColumns;
}

bool floodMayOpen(SquareState state) {
  return state == SquareState::Covered || state == SquareState::QuestionMark;
}

void printCounter(platform::DisplayAdapter& display, const TextCell& cell, int value) {
  display.locate(cell.row, cell.column);
  display.print(platform::formatUsing("###", value));
}

// The pictures of one square just uncovered, and Found and Left when it held a gold bar.
void drawUncovered(flow::Program& program, Square square, bool gold, int goldFound) {
  toolkit::Screen& screen = program.screen;
  const art::SquareGrid& grid = program.gameLayout.grid;
  if (gold) {
    art::drawGoldSquare(screen, grid, square.column, square.row);
    printCounter(screen.display(), program.gameLayout.foundValue, goldFound);
    printCounter(screen.display(), program.gameLayout.leftValue,
                 program.state.options.goldCount - goldFound);
  } else {
    art::drawUncoveredSquare(screen, grid, square.column, square.row);
  }
  art::drawCountDigit(screen, grid, square.column, square.row,
                      program.board.adjacentAt(square.row, square.column));
}

}  // namespace

std::vector<RevealStep> floodFrom(Board& board, int rows, int columns, int row, int column) {
  std::vector<RevealStep> steps;
  if (!withinTables(rows, columns) || !onBoard(rows, columns, row, column)) return steps;
  if (!floodMayOpen(board.stateAt(row, column)) || board.hasMine(row, column)) return steps;

  // Entries are (column, row); the entry pushed last is taken first.
  std::vector<std::pair<int, int>> stack{{column, row}};
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    if (floodMayOpen(board.stateAt(y, x))) {
      const bool gold = board.hasGold(y, x);
      if (gold) ++board.goldFound;
      board.setState(y, x, SquareState::Uncovered);
      steps.push_back({{y, x}, gold, board.goldFound});
    }
    if (board.adjacentAt(y, x) != 0) continue;
    for (int nx = x - 1; nx <= x + 1; ++nx) {
      for (int ny = y - 1; ny <= y + 1; ++ny) {
        if (onBoard(rows, columns, ny, nx) && floodMayOpen(board.stateAt(ny, nx))) {
          stack.emplace_back(nx, ny);
        }
      }
    }
  }
  return steps;
}

std::optional<Square> findSafeSquare(const Board& board, int rows, int columns) {
  if (!withinTables(rows, columns)) return std::nullopt;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (board.stateAt(row, column) == SquareState::Covered && !board.hasMine(row, column)) {
        return Square{row, column};
      }
    }
  }
  return std::nullopt;
}

UncoverOutcome uncoverAction(flow::Program& program, int row, int column) {
  const flow::BoardOptions& options = program.state.options;
  Board& board = program.board;
  if (!withinTables(options.rows, options.columns) ||
      !onBoard(options.rows, options.columns, row, column)) {
    return UncoverOutcome::Nothing;
  }
  if (board.stateAt(row, column) != SquareState::Covered) return UncoverOutcome::Nothing;
  if (board.hasMine(row, column)) return UncoverOutcome::Lost;
  revealFrom(program, row, column);
  return board.goldFound == options.goldCount ? UncoverOutcome::Won : UncoverOutcome::Revealed;
}

void revealFrom(flow::Program& program, int row, int column) {
  const flow::BoardOptions& options = program.state.options;
  const std::vector<RevealStep> steps =
      floodFrom(program.board, options.rows, options.columns, row, column);
  for (const RevealStep& step : steps) {
    drawUncovered(program, step.square, step.gold, step.goldFoundAfter);
  }
}

void uncoverSquare(flow::Program& program, int row, int column) {
  Board& board = program.board;
  const bool gold = board.hasGold(row, column);
  if (gold) ++board.goldFound;
  drawUncovered(program, {row, column}, gold, board.goldFound);
}

}  // namespace game
