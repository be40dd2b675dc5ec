// The game itself: starting play, then the mouse or the keyboard loop until the game is over.
#pragma once

#include "game/game_layout.h"

namespace flow {
struct Program;
}

namespace game {

// Plays one game on a fresh board (newGame) or on the loaded one, and returns when it is
// over (Exit, a win or a loss). Options that could never make a board start nothing: it
// returns at once, drawing nothing. The Boss key and F12 end the program from inside.
void runGame(flow::Program& program);

// The centre of square (row, column) in driver coordinates (CGA: x doubled), halves going to
// the even neighbour.
struct PointerPosition {
  int x;
  int y;
  friend constexpr bool operator==(PointerPosition, PointerPosition) = default;
};
PointerPosition squareCentre(const GameLayout& layout, int row, int column);

// The square under a pointer position, if it lies on the field.
struct FieldSquare {
  bool onField;
  int row;
  int column;
};
FieldSquare squareAtPointer(const GameLayout& layout, int x, int y);

// The background colour after one colour click: one up, with no limit of its own, but above
// 999 it drops by 64, the same colour, so it fits its field and never overflows.
int nextBackgroundColor(int backgroundColor);

}  // namespace game
