// The count digits: pixels of one glyph per profile by hand, the VGA 8, and where they lie.
#include "art/count_digits.h"

#include <gtest/gtest.h>

#include <utility>

#include "art/square_art.h"
#include "art_fixture.h"

namespace art {
namespace {

using art_test::SquareScreen;
using platform::Adapter;

constexpr int kColumn = 3;
constexpr int kRow = 1;
constexpr Square kSquare{kRow, kColumn};

std::pair<int, int> cornerOf(const SquareScreen& s) {
  return {s.grid.left(kColumn), s.grid.top(kRow)};
}

TEST(CountDigitTest, VgaEightKeepsItsWhiteHolesOnAGoldSquare) {
  SquareScreen s(Adapter::Vga);
  drawUncoveredSquare(s.screen, s.grid, kSquare);
  drawGoldSquare(s.screen, s.grid, kSquare);
  drawCountDigit(s.screen, s.grid, kSquare, 8);
  const auto [x, y] = cornerOf(s);
  const int cx = x + 7;  // the digit cell
  const int cy = y + 4;
  EXPECT_EQ(s.at(cx, cy), 3);  // corners: "o######o" on the first and last rows
  EXPECT_EQ(s.at(cx + 7, cy), 3);
  EXPECT_EQ(s.at(cx, cy + 11), 3);
  EXPECT_EQ(s.at(cx + 1, cy), 4);
  EXPECT_EQ(s.at(cx + 2, cy + 2), 3);  // the upper hole "##oooo##"
  EXPECT_EQ(s.at(cx + 5, cy + 3), 3);
  EXPECT_EQ(s.at(cx + 1, cy + 3), 4);
  EXPECT_EQ(s.at(cx, cy + 5), 3);  // the notches "oo####oo"
  EXPECT_EQ(s.at(cx + 1, cy + 6), 3);
  EXPECT_EQ(s.at(cx + 2, cy + 6), 4);
  EXPECT_EQ(s.at(cx - 1, cy), 14);  // outside the cell the gold stays
  EXPECT_EQ(s.at(cx, cy - 1), 14);
  EXPECT_EQ(s.at(cx, cy + 12), 14);
}

TEST(CountDigitTest, VgaOneLeavesItsDotsAlone) {
  SquareScreen s(Adapter::Vga);
  drawUncoveredSquare(s.screen, s.grid, kSquare);
  drawCountDigit(s.screen, s.grid, kSquare, 1);
  const auto [x, y] = cornerOf(s);
  EXPECT_EQ(s.at(x + 9, y + 4), 4);  // "..###..."
  EXPECT_EQ(s.at(x + 11, y + 4), 4);
  EXPECT_EQ(s.at(x + 8, y + 4), 3);
  EXPECT_EQ(s.at(x + 12, y + 4), 3);
  EXPECT_EQ(s.at(x + 7, y + 6), 4);    // "#####..."
  EXPECT_EQ(s.at(x + 13, y + 15), 4);  // "#######." on the last row
  EXPECT_EQ(s.at(x + 14, y + 15), 3);
}

TEST(CountDigitTest, EgaFour) {
  SquareScreen s(Adapter::Ega);
  drawUncoveredSquare(s.screen, s.grid, kSquare);
  drawCountDigit(s.screen, s.grid, kSquare, 4);
  const auto [x, y] = cornerOf(s);
  const int cx = x + 7;
  const int cy = y + 3;
  for (int dx = 0; dx < 7; ++dx) EXPECT_EQ(s.at(cx + dx, cy + 4), 4) << dx;  // "#######"
  EXPECT_EQ(s.at(cx + 4, cy), 4);                                            // "....##."
  EXPECT_EQ(s.at(cx + 5, cy), 4);
  EXPECT_EQ(s.at(cx + 3, cy), 3);
  EXPECT_EQ(s.at(cx + 6, cy), 3);
  EXPECT_EQ(s.at(cx + 3, cy + 7), 4);  // "...####"
  EXPECT_EQ(s.at(cx + 2, cy + 7), 3);
  EXPECT_EQ(s.at(cx + 3, cy + 8), 3);  // below the cell
}

TEST(CountDigitTest, CgaSevenInColourZero) {
  SquareScreen s(Adapter::Cga);
  drawUncoveredSquare(s.screen, s.grid, kSquare);
  drawCountDigit(s.screen, s.grid, kSquare, 7);
  const auto [x, y] = cornerOf(s);
  const int cx = x + 1;
  const int cy = y + 1;
  for (int dx = 0; dx < 6; ++dx) EXPECT_EQ(s.at(cx + dx, cy), 0) << dx;  // "######."
  EXPECT_EQ(s.at(cx + 6, cy), 3);
  EXPECT_EQ(s.at(cx + 2, cy + 1), 3);  // "##..##."
  EXPECT_EQ(s.at(cx + 4, cy + 1), 0);
  EXPECT_EQ(s.at(cx + 2, cy + 6), 0);  // "..##..."
  EXPECT_EQ(s.at(cx + 3, cy + 6), 0);
  EXPECT_EQ(s.at(cx + 1, cy + 6), 3);
  EXPECT_EQ(s.at(cx + 4, cy + 6), 3);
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
