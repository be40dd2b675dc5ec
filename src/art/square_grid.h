// Where the squares of the field lie: a square by (row, column), the field origin and the
// square pitch in pixels.
#pragma once

namespace art {

// A square of the field, (row, column) from 0, as the game counts them.
struct Square {
  int row = 0;
  int column = 0;
  friend constexpr bool operator==(Square, Square) = default;
};

struct SquareGrid {
  int x0 = 0;  // top-left pixel of square (0, 0)
  int y0 = 0;
  int pitchX = 19;
  int pitchY = 19;
  constexpr int left(int column) const { return x0 + pitchX * column; }
  constexpr int top(int row) const { return y0 + pitchY * row; }
  constexpr int left(Square square) const { return left(square.column); }
  constexpr int top(Square square) const { return top(square.row); }
};

}  // namespace art
