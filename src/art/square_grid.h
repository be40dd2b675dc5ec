// Where the squares of the field lie: the field origin and the square pitch in pixels.
#pragma once

namespace art {

struct SquareGrid {
  int x0 = 0;  // top-left pixel of square (0, 0)
  int y0 = 0;
  int pitchX = 19;
  int pitchY = 19;
  int left(int column) const { return x0 + pitchX * column; }
  int top(int row) const { return y0 + pitchY * row; }
};

}  // namespace art
