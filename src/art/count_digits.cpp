// The neighbour-count digits: one hand-made glyph set per adapter profile, as pictures.
#include "art/count_digits.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "toolkit/attributes.h"

namespace art {

namespace {

// Each set is drawn as a table: one line per pixel row of the cell, holding the glyphs of
// 1 to 8 side by side with a blank between them. "#" sets the digit colour, "o" bright
// white, "." leaves the pixel as the square has it.

// VGA: 8 wide, 12 high. The 8 is a solid block whose holes, notches and corners are
// bright white, even on a gold square.
constexpr std::string_view kVgaDigits[] = {
    // 1     2        3        4        5        6        7        8
    "..###... .######. ######## ##..###. #######. .....### ######## o######o",
    ".####... ######## ######## ##..###. #######. ....###. ######## ########",
    "#####... ##....## .....##. ##..###. #######. ...###.. ######## ##oooo##",
    "..###... ##....## ....##.. ##..###. ##...... ..###... ##...### ##oooo##",
    "..###... .....### ...##... ##..###. ######.. .###.... .....### o##oo##o",
    "..###... ....###. ..#####. ######## #######. ######.. ....###. oo####oo",
    "..###... ...###.. .....### ######## ##...### ###..##. ....###. oo####oo",
    "..###... ..###... ......## ....###. ......## ##....## ...###.. o##oo##o",
    "..###... .###.... ......## ....###. ......## ##....## ...###.. ##oooo##",
    "..###... ###..... ##....## ....###. ##....## ##....## ..###... ##oooo##",
    "#######. ######## ######## ....###. ######## ######## ..###... ########",
    "#######. ######## .######. ....###. .######. .######. ..###... o######o",
};

// EGA: 7 wide, 8 high.
constexpr std::string_view kEgaDigits[] = {
    // 1    2       3       4       5       6       7       8
    "..##... .#####. .#####. ....##. ####### ..###.. ####### .#####.",
    ".###... ##...## ##...## ...###. ##..... .##.... ##...## ##...##",
    "..##... .....## .....## ..####. ##..... ##..... .....## ##...##",
    "..##... ....##. ..####. .##.##. ######. ######. ....##. .#####.",
    "..##... ..###.. .....## ####### .....## ##...## ...##.. ##...##",
    "..##... .##.... .....## ....##. .....## ##...## ..##... ##...##",
    "..##... ##..... ##...## ....##. ##...## ##...## ..##... ##...##",
    "######. ####### .#####. ...#### .#####. .#####. ..##... .#####.",
};

// CGA: 7 wide, 7 high.
constexpr std::string_view kCgaDigits[] = {
    // 1    2       3       4       5       6       7       8
    "..##... .####.. .####.. ....##. ######. ..##... ######. .####..",
    ".###... ##..##. ##..##. ...###. ##..... .##.... ##..##. ##..##.",
    "..##... ....##. ....##. .##.##. #####.. ##..... ....##. ##..##.",
    "..##... ..###.. ..###.. ##..##. ....##. #####.. ...##.. .####..",
    "..##... .##.... ....##. ####### ....##. ##..##. ..##... ##..##.",
    "..##... ##..... ##..##. ....##. ##..##. ##..##. ..##... ##..##.",
    "######. ######. .####.. ...#### .####.. .####.. ..##... .####..",
};

struct DigitSet {
  std::span<const std::string_view> rows;
  int width;     // of one glyph
  int cellLeft;  // the cell's top-left pixel, from the square's
  int cellTop;
  int digitColor;
};

constexpr int kDigitCount = 8;

constexpr std::array<DigitSet, 3> kDigitSets{{
    /* VGA */ {kVgaDigits, 8, 7, 4, toolkit::attribute::Red},
    /* EGA */ {kEgaDigits, 7, 7, 3, toolkit::attribute::Red},
    /* CGA */ {kCgaDigits, 7, 1, 1, toolkit::attribute::Background},
}};

constexpr bool wellFormed(const DigitSet& set) {
  for (std::string_view row : set.rows) {
    if (row.size() != static_cast<std::size_t>(kDigitCount * (set.width + 1) - 1)) return false;
    for (int digit = 1; digit < kDigitCount; ++digit) {
      if (row[static_cast<std::size_t>(digit * (set.width + 1) - 1)] != ' ') return false;
    }
  }
  return true;
}
static_assert(wellFormed(kDigitSets[0]) && kDigitSets[0].rows.size() == 12);
static_assert(wellFormed(kDigitSets[1]) && kDigitSets[1].rows.size() == 8);
static_assert(wellFormed(kDigitSets[2]) && kDigitSets[2].rows.size() == 7);

}  // namespace

void drawCountDigit(const toolkit::Screen& screen, const SquareGrid& grid, Square square,
                    int count) {
  if (count < 1 || count > kDigitCount) return;
  const DigitSet& set = kDigitSets[static_cast<std::size_t>(screen.adapter)];
  const int first = (count - 1) * (set.width + 1);  // the glyph's place in each row
  const int left = grid.left(square) + set.cellLeft;
  const int top = grid.top(square) + set.cellTop;
  platform::DisplayAdapter& display = screen.display();
  for (int y = 0; y < static_cast<int>(set.rows.size()); ++y) {
    const std::string_view glyphRow = set.rows[static_cast<std::size_t>(y)].substr(
        static_cast<std::size_t>(first), static_cast<std::size_t>(set.width));
    for (int x = 0; x < set.width; ++x) {
      const char mark = glyphRow[static_cast<std::size_t>(x)];
      if (mark == '.') continue;
      display.setPixel(left + x, top + y, mark == 'o' ? toolkit::attribute::White : set.digitColor);
    }
  }
}

}  // namespace art
