// Uncovering squares: the decision, the flood of empty regions, and the Help move's choice.
#pragma once

#include <optional>
#include <vector>

#include "game/board.h"
#include "game/game_layout.h"
#include "toolkit/screen.h"

namespace game {

enum class UncoverOutcome { Nothing, Lost, Revealed, Won };

// One square the flood uncovered, in the order it did, with goldFound after it.
struct RevealStep {
  Square square;
  bool gold;
  int goldFoundAfter;
};

// The flood itself, on the board alone: uncovers the square and, where a square touches no
// mine, its neighbours, with the stack and push order of the game; updates state and
// goldFound and returns the squares uncovered, in order. The square must be on the board,
// Covered (or QuestionMark) and hold no mine.
std::vector<RevealStep> floodFrom(Board& board, Square square);

// The first Covered square without a mine, column by column, each from the top.
std::optional<Square> findSafeSquare(const Board& board);

// The player's uncover command on a square of the board: nothing (it is not Covered), a loss
// on it (a mine), or revealFrom with the pointer hidden around it, and a win when it found the
// last of the options' goldCount gold bars.
UncoverOutcome uncoverAction(const toolkit::Screen& screen, const GameLayout& layout, Board& board,
                             int goldCount, Square square);

// The flood from the square, drawn: each square uncovered with its picture and its count, and
// Found and Left reprinted for each gold bar. The pointer is the caller's.
void revealFrom(const toolkit::Screen& screen, const GameLayout& layout, Board& board,
                int goldCount, Square square);

}  // namespace game
