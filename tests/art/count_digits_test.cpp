// The count digits: pixels of one glyph per profile by hand, and where they lie.
#include "art/count_digits.h"

#include <gtest/gtest.h>

#include <utility>

#include "art/square_art.h"
#include "art_fixture.h"

namespace art {
namespace {

using art_test::SpotCheck;
using art_test::SquareScreen;
using platform::Adapter;

constexpr int kColumn = 3;
constexpr int kRow = 1;
constexpr Square kSquare{kRow, kColumn};

std::pair<int, int> cornerOf(const SquareScreen& s) {
  return {s.grid.left(kColumn), s.grid.top(kRow)};
}

// One glyph in each profile, pixels counted by hand (from the square's top-left corner; the
// rows of the glyph in the comments).
const SpotCheck kDigitSpots[] = {
    // VGA's 8 keeps its white holes on a gold square; its cell starts at (7, 4).
    {"VgaEightOnGold",
     Adapter::Vga,
     {drawUncoveredSquare, drawGoldSquare},
     8,
     {{7, 4, 3},  // the corners: "o######o" on the first and last rows
      {14, 4, 3},
      {7, 15, 3},
      {8, 4, 4},
      {9, 6, 3},  // the upper hole "##oooo##"
      {12, 7, 3},
      {8, 7, 4},
      {7, 9, 3},  // the notches "oo####oo"
      {8, 10, 3},
      {9, 10, 4},
      {6, 4, 14},  // outside the cell the gold stays
      {7, 3, 14},
      {7, 16, 14}}},
    // VGA's 1 leaves its dots alone.
    {"VgaOne",
     Adapter::Vga,
     {drawUncoveredSquare},
     1,
     {{9, 4, 4},  // "..###..."
      {11, 4, 4},
      {8, 4, 3},
      {12, 4, 3},
      {7, 6, 4},    // "#####..."
      {13, 15, 4},  // "#######." on the last row
      {14, 15, 3}}},
    // EGA's 4; its cell starts at (7, 3).
    {"EgaFour",
     Adapter::Ega,
     {drawUncoveredSquare},
     4,
     {{7, 7, 4, 7, 1},  // "#######"
      {11, 3, 4},       // "....##."
      {12, 3, 4},
      {10, 3, 3},
      {13, 3, 3},
      {10, 10, 4},  // "...####"
      {9, 10, 3},
      {10, 11, 3}}},  // below the cell
    // CGA's 7 in colour 0; its cell starts at (1, 1).
    {"CgaSeven",
     Adapter::Cga,
     {drawUncoveredSquare},
     7,
     {{1, 1, 0, 6, 1},  // "######."
      {7, 1, 3},
      {3, 2, 3},  // "##..##."
      {5, 2, 0},
      {3, 7, 0},  // "..##..."
      {4, 7, 0},
      {2, 7, 3},
      {5, 7, 3}}},
};

class DigitSpots : public ::testing::TestWithParam<SpotCheck> {};
INSTANTIATE_TEST_SUITE_P(ByHand, DigitSpots, ::testing::ValuesIn(kDigitSpots),
                         art_test::spotCheckName);

TEST_P(DigitSpots, ShowTheirPixels) {
  art_test::expectSpots(GetParam(), kSquare);
}

TEST(CountDigitTest, NothingForZeroOrAnyCountOutsideOneToEight) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
    for (int count : {0, 9, -1, 100}) {
      SquareScreen s(adapter);
      drawUncoveredSquare(s.screen, s.grid, kSquare);
      const auto before = s.display().framebuffer();
      drawCountDigit(s.screen, s.grid, kSquare, count);
      EXPECT_EQ(s.display().framebuffer(), before) << static_cast<int>(adapter) << " " << count;
    }
  }
}

TEST(CountDigitTest, EveryGlyphStaysOnTheLightFaceOfTheSquare) {
  // VGA: the face starts 3 pixels from the top and the left; EGA 3 from the left and 2 from
  // the top; CGA has no strip, but the glyph keeps inside the box.
  const struct {
    Adapter adapter;
    int left, top, right, bottom;  // of the face, from the square's corner
  } faces[] = {
      {Adapter::Vga, 3, 3, 16, 16}, {Adapter::Ega, 3, 2, 16, 11}, {Adapter::Cga, 0, 0, 8, 8}};
  for (const auto& face : faces) {
    for (int count = 1; count <= 8; ++count) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(face.adapter) << " digit " << count);
      const auto touched = art_test::touchedBy(
          face.adapter, [count](const toolkit::Screen& screen, const SquareGrid& grid) {
            drawCountDigit(screen, grid, kSquare, count);
          });
      SquareScreen s(face.adapter);
      const auto [x, y] = cornerOf(s);
      const int w = s.display().width();
      int set = 0;
      for (int i = 0; i < static_cast<int>(touched.size()); ++i) {
        if (!touched[static_cast<std::size_t>(i)]) continue;
        const int px = i % w - x;
        const int py = i / w - y;
        ASSERT_TRUE(px >= face.left && px <= face.right && py >= face.top && py <= face.bottom)
            << px << "," << py;
        ++set;
      }
      EXPECT_GT(set, 10);
    }
  }
}

}  // namespace
}  // namespace art
