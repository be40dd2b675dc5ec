// The pictures of the squares of the field, per adapter profile.
#pragma once

#include "art/square_grid.h"
#include "toolkit/button_record.h"
#include "toolkit/screen.h"

namespace art {

// The square box of square (column, row): 17 x 17 in VGA, 17 x 12 in EGA, 9 x 9 in CGA.
toolkit::ButtonRecord squareBox(platform::Adapter adapter, const SquareGrid& grid, int column,
                                int row);

// Each draws on square (column, row) and nothing else; none hides the pointer.
void drawCoveredSquare(toolkit::Screen& screen, const SquareGrid& grid, int column, int row);
void drawUncoveredSquare(toolkit::Screen& screen, const SquareGrid& grid, int column, int row);
void drawGoldSquare(toolkit::Screen& screen, const SquareGrid& grid, int column, int row);
void drawMine(toolkit::Screen& screen, const SquareGrid& grid, int column, int row);
void drawQueryMark(toolkit::Screen& screen, const SquareGrid& grid, int column, int row);
void drawFalseMarkCross(toolkit::Screen& screen, const SquareGrid& grid, int column, int row);
void drawExplodedMine(toolkit::Screen& screen, const SquareGrid& grid, int column, int row);
void drawBuriedGold(toolkit::Screen& screen, const SquareGrid& grid, int column, int row);

}  // namespace art
