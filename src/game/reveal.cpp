// Uncovering squares: the flood over the board, its drawing, the gold counters, the Help move.
#include "game/reveal.h"

#include <cassert>
#include <utility>

#include "art/count_digits.h"
#include "art/square_art.h"
#include "platform/number_format.h"
#include "toolkit/pointer.h"

namespace game {

namespace {

// Uncovers squares in two phases: the flood first changes the board and records each opened
// square, then the records are drawn in the same order. The player's command checks the square
// before either phase and judges a win after both. Covered and question-marked squares may open in
// the flood, while a bomb mark holds it back. The search for a safe square only reads the board.
bool floodMayOpen(SquareState state) {
  return state == SquareState::Covered || state == SquareState::QuestionMark;
}

void printCounter(platform::DisplayAdapter& display, const TextCell& cell, int value) {
  display.locate(cell.row, cell.column);
  display.print(platform::formatUsing("###", value));
}

// The pictures of one square just uncovered, and Found and Left when it held a gold bar.
void drawRevealStep(const toolkit::Screen& screen, const GameLayout& layout, const Board& board,
                    int goldCount, const RevealStep& step) {
  const art::SquareGrid& grid = layout.grid;
  if (step.gold) {
    art::drawGoldSquare(screen, grid, step.square);
    // Uses the total recorded with the step, because board.goldFound already holds the final total
    // by the time drawing starts; the counters thus climb one bar at a time.
    printCounter(screen.display(), layout.foundValue, step.goldFoundAfter);
    printCounter(screen.display(), layout.leftValue, goldCount - step.goldFoundAfter);
  } else {
    art::drawUncoveredSquare(screen, grid, step.square);
  }
  art::drawCountDigit(screen, grid, step.square, board.adjacentAt(step.square));
}

}  // namespace

std::vector<RevealStep> floodFrom(Board& board, Square start) {
  assert(board.contains(start));
  assert(floodMayOpen(board.stateAt(start)) && !board.hasMine(start));

  // Entries are (column, row); the entry pushed last is taken first.
  std::vector<std::pair<int, int>> stack{{start.column, start.row}};
  std::vector<RevealStep> steps;
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    const Square square{y, x};
    // Several neighbours can push the same square before it is opened. Checking again here means
    // it is opened, recorded and its gold counted only once.
    if (floodMayOpen(board.stateAt(square))) {
      const bool gold = board.hasGold(square);
      if (gold) ++board.goldFound;
      board.setState(square, SquareState::Uncovered);
      steps.push_back({square, gold, board.goldFound});
    }
    // Only a square with count 0 spreads the flood. None of its neighbours can hold a mine, so the
    // flood never opens one.
    if (board.adjacentAt(square) != 0) continue;
    for (int nx = x - 1; nx <= x + 1; ++nx) {
      for (int ny = y - 1; ny <= y + 1; ++ny) {
        // The bounds test must come before the state is read. The centre square is in the loop too
        // but is already uncovered, so it is not pushed again.
        if (board.contains({ny, nx}) && floodMayOpen(board.stateAt({ny, nx}))) {
          stack.emplace_back(nx, ny);
        }
      }
    }
  }
  return steps;
}

std::optional<Square> findSafeSquare(const Board& board) {
  for (int column = 0; column < board.columns; ++column) {
    for (int row = 0; row < board.rows; ++row) {
      if (board.stateAt({row, column}) == SquareState::Covered && !board.hasMine({row, column})) {
        return Square{row, column};
      }
    }
  }
  return std::nullopt;
}

UncoverOutcome uncoverAction(const toolkit::Screen& screen, const GameLayout& layout, Board& board,
                             int goldCount, Square square) {
  // A question-marked square is refused here, although a flood from elsewhere may open it.
  if (board.stateAt(square) != SquareState::Covered) return UncoverOutcome::Nothing;
  if (board.hasMine(square)) return UncoverOutcome::Lost;
  toolkit::hidePointer(screen);
  revealFrom(screen, layout, board, goldCount, square);
  toolkit::showPointer(screen);
  // The win depends on gold alone; squares without gold may still be covered.
  return board.goldFound == goldCount ? UncoverOutcome::Won : UncoverOutcome::Revealed;
}

void revealFrom(const toolkit::Screen& screen, const GameLayout& layout, Board& board,
                int goldCount, Square square) {
  for (const RevealStep& step : floodFrom(board, square)) {
    drawRevealStep(screen, layout, board, goldCount, step);
  }
}

}  // namespace game
