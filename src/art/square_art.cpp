// The pictures of the squares, one list of strokes per picture and adapter profile.
#include "art/square_art.h"

#include <array>
#include <cstddef>
#include <span>

#include "art/strokes.h"
#include "toolkit/attributes.h"
#include "toolkit/button_drawing.h"

namespace art {

namespace {

using namespace toolkit::attribute;

// clang-format off
// --- VGA: square box (0, 0) to (16, 16) --------------------------------------------------
constexpr Stroke kVgaUncovered[] = {fill(0, 0, 16, 16, LightGrey), fill(3, 3, 16, 16, White)};
constexpr Stroke kVgaGold[] = {fill(0, 0, 16, 16, Yellow)};
// The white dots come after the black because they lie within the disc: (5, 6) is 3 left of and 2
// above the centre, and 9 + 4 is less than 25. The fuse starts inside the disc at (6, 6), meets
// the rim at (5, 4) and runs on to the top of the box.
constexpr Stroke kVgaMine[] = {
    ellipse(8, 8, 5, 5, Black),
    paint(8, 8, Black),
    dot(5, 6, White),
    // the fuse
    dot(6, 6, Black), dot(6, 5, Black), dot(6, 4, Black), dot(5, 4, Black), dot(5, 3, Black),
    dot(4, 3, Black), dot(4, 2, Black), dot(5, 2, Black), dot(4, 1, Black), dot(5, 1, Black),
    // the glint
    dot(7, 6, White), dot(7, 5, White), dot(5, 7, White), dot(6, 7, White),
};
// Each diagonal three pixels thick.
constexpr Stroke kVgaFalseMarkCross[] = {
    line(0, 0, 16, 16, Red), line(1, 0, 16, 15, Red), line(0, 1, 15, 16, Red),
    line(16, 0, 0, 16, Red), line(15, 0, 0, 15, Red), line(16, 1, 1, 16, Red),
};
constexpr Stroke kVgaExplodedBox[] = {fill(0, 0, 16, 16, Red)};
// Both corners belong to the fill, so the bar is 9 by 5 pixels, with 4 columns free on either side
// and 6 rows free above and below.
constexpr Stroke kVgaBuriedGold[] = {fill(4, 6, 12, 10, Yellow)};

// --- EGA: square box (0, 0) to (16, 11) --------------------------------------------------
constexpr Stroke kEgaUncovered[] = {fill(0, 0, 16, 11, LightGrey), fill(3, 2, 16, 11, White)};
constexpr Stroke kEgaGold[] = {fill(0, 0, 16, 11, Yellow)};
// The radius of 5 times 0.73 is 3.65, rounded to 4 rows. Around row 7 the disc then spans rows 3
// to 11 and ends on the last row of the box.
constexpr Stroke kEgaMine[] = {
    ellipse(8, 7, 5, 4, Black),  // a circle of radius 5 at the mode's aspect ratio of 0.73
    paint(8, 7, Black),
    dot(5, 5, White),
    // the fuse
    dot(6, 5, Black), dot(6, 4, Black), dot(6, 3, Black), dot(5, 3, Black), dot(5, 2, Black),
    dot(4, 2, Black), dot(4, 1, Black), dot(5, 1, Black), dot(4, 0, Black), dot(5, 0, Black),
    // the glint
    dot(7, 5, White), dot(7, 4, White), dot(5, 6, White), dot(6, 6, White),
};
constexpr Stroke kEgaFalseMarkCross[] = {line(0, 0, 16, 11, Red), line(16, 0, 0, 11, Red)};
// One row taller than the square box: it covers the first row of the gap below.
constexpr Stroke kEgaExplodedBox[] = {fill(0, 0, 16, 12, Red)};
// A bar of 9 by 4 pixels, centred in the 12 rows with 4 free above and 4 below.
constexpr Stroke kEgaBuriedGold[] = {fill(4, 4, 12, 7, Yellow)};

// --- CGA: square box (0, 0) to (8, 8) ----------------------------------------------------
constexpr Stroke kCgaUncovered[] = {fill(0, 0, 8, 8, CgaColor3)};
constexpr Stroke kCgaGold[] = {fill(0, 0, 8, 8, CgaColor2)};
// Circles of radius 3, 2 and 1 at the mode's aspect ratio of 0.8333, then a solid core:
// a blob without fuse or glint.
constexpr Stroke kCgaMine[] = {
    ellipse(4, 4, 3, 2, Background), ellipse(4, 4, 2, 2, Background),
    ellipse(4, 4, 1, 1, Background), fill(3, 3, 5, 5, Background),
};
// The cross has the colour of the mine, so over a mine only its arms towards the corners stand
// out.
constexpr Stroke kCgaFalseMarkCross[] = {line(0, 0, 8, 8, Background),
                                         line(8, 0, 0, 8, Background)};
// Box and mine share one colour here, so the mine drawn on top changes no pixel: the exploded
// square is a solid block of 9 by 9.
constexpr Stroke kCgaExplodedBox[] = {fill(0, 0, 8, 8, Background)};
// The frame comes first, and the bar fills exactly its inside: 5 by 3 pixels within a border one
// pixel wide.
constexpr Stroke kCgaBuriedGold[] = {outline(1, 2, 7, 6, Background), fill(2, 3, 6, 5, CgaColor2)};
// clang-format on

struct SquarePictures {
  // Sizes count pixels, so a box from 0 to 16 is 17 wide. The EGA height stays 12 although its
  // exploded box reaches one row further.
  int boxWidth;
  int boxHeight;
  std::span<const Stroke> uncovered;
  std::span<const Stroke> gold;
  std::span<const Stroke> mine;
  std::span<const Stroke> falseMarkCross;
  std::span<const Stroke> explodedBox;  // drawMine follows it
  std::span<const Stroke> buriedGold;
};

// picturesOf indexes this table by the adapter's value, so the entries must keep the order of
// platform::Adapter, and a new adapter needs an entry at its own place.
constexpr std::array<SquarePictures, 3> kPictures{{
    {17, 17, kVgaUncovered, kVgaGold, kVgaMine, kVgaFalseMarkCross, kVgaExplodedBox,
     kVgaBuriedGold},
    {17, 12, kEgaUncovered, kEgaGold, kEgaMine, kEgaFalseMarkCross, kEgaExplodedBox,
     kEgaBuriedGold},
    {9, 9, kCgaUncovered, kCgaGold, kCgaMine, kCgaFalseMarkCross, kCgaExplodedBox, kCgaBuriedGold},
}};

const SquarePictures& picturesOf(platform::Adapter adapter) {
  return kPictures[static_cast<std::size_t>(adapter)];
}

// Strokes are given from the square's top-left pixel, and the grid supplies the offset: with a
// square at (40, 30), dot(5, 6) lands on (45, 36).
void drawAt(const toolkit::Screen& screen, const SquareGrid& grid, Square square,
            std::span<const Stroke> strokes) {
  drawStrokes(screen.display(), strokes, grid.left(square), grid.top(square));
}

}  // namespace

toolkit::ButtonRecord squareBox(platform::Adapter adapter, const SquareGrid& grid, Square square) {
  const SquarePictures& pictures = picturesOf(adapter);
  const int x = grid.left(square);
  const int y = grid.top(square);
  // The far corner is the last pixel inside the box, hence the - 1: a left edge of 40 and a width
  // of 17 give 56. The casts are needed because braces refuse to narrow an int, and the
  // coordinates must fit 16 bits.
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
          static_cast<std::int16_t>(x + pictures.boxWidth - 1),
          static_cast<std::int16_t>(y + pictures.boxHeight - 1)};
}

// A covered square has no stroke list: it is a toolkit button face the size of the square box.
void drawCoveredSquare(const toolkit::Screen& screen, const SquareGrid& grid, Square square) {
  toolkit::drawButtonFace(screen, squareBox(screen.adapter, grid, square));
}

void drawUncoveredSquare(const toolkit::Screen& screen, const SquareGrid& grid, Square square) {
  drawAt(screen, grid, square, picturesOf(screen.adapter).uncovered);
}

void drawGoldSquare(const toolkit::Screen& screen, const SquareGrid& grid, Square square) {
  drawAt(screen, grid, square, picturesOf(screen.adapter).gold);
}

void drawMine(const toolkit::Screen& screen, const SquareGrid& grid, Square square) {
  drawAt(screen, grid, square, picturesOf(screen.adapter).mine);
}

// The caption is placed by the same box as the covered face, so the two line up.
void drawQueryMark(const toolkit::Screen& screen, const SquareGrid& grid, Square square) {
  toolkit::drawButtonCaptions(screen, squareBox(screen.adapter, grid, square), "?");
}

void drawFalseMarkCross(const toolkit::Screen& screen, const SquareGrid& grid, Square square) {
  drawAt(screen, grid, square, picturesOf(screen.adapter).falseMarkCross);
}

// The box must come first, as it fills the whole square and would hide the mine. On EGA it also
// colours row 12, which lies outside squareBox, so drawing another picture of the square over it
// leaves that row red.
void drawExplodedMine(const toolkit::Screen& screen, const SquareGrid& grid, Square square) {
  drawAt(screen, grid, square, picturesOf(screen.adapter).explodedBox);
  drawMine(screen, grid, square);
}

// Only the bar is drawn, and the pixels around it keep what the square already shows.
void drawBuriedGold(const toolkit::Screen& screen, const SquareGrid& grid, Square square) {
  drawAt(screen, grid, square, picturesOf(screen.adapter).buriedGold);
}

}  // namespace art
