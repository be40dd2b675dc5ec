// The pictures of the squares of the field, per adapter profile.
#pragma once

#include "art/square_grid.h"
#include "toolkit/button_record.h"
#include "toolkit/screen.h"

namespace art {

// The square box of the square: 17 x 17 in VGA, 17 x 12 in EGA, 9 x 9 in CGA.
toolkit::ButtonRecord squareBox(platform::Adapter adapter, const SquareGrid& grid, Square square);

// Each draws on the square and nothing else; none hides the pointer.
void drawCoveredSquare(const toolkit::Screen& screen, const SquareGrid& grid, Square square);
void drawUncoveredSquare(const toolkit::Screen& screen, const SquareGrid& grid, Square square);
void drawGoldSquare(const toolkit::Screen& screen, const SquareGrid& grid, Square square);
void drawMine(const toolkit::Screen& screen, const SquareGrid& grid, Square square);
void drawQueryMark(const toolkit::Screen& screen, const SquareGrid& grid, Square square);
void drawFalseMarkCross(const toolkit::Screen& screen, const SquareGrid& grid, Square square);
void drawExplodedMine(const toolkit::Screen& screen, const SquareGrid& grid, Square square);
void drawBuriedGold(const toolkit::Screen& screen, const SquareGrid& grid, Square square);

}  // namespace art
