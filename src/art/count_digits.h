// The neighbour-count digits drawn on uncovered squares, one design per adapter profile.
#pragma once

#include "art/square_grid.h"
#include "toolkit/screen.h"

namespace art {

// Draws the digit of `count` (1 to 8) on the square; any other count draws nothing.
void drawCountDigit(const toolkit::Screen& screen, const SquareGrid& grid, Square square,
                    int count);

}  // namespace art
