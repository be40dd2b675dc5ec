// The square pictures: pixels of each profile checked by hand, and where each one draws.
#include "art/square_art.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "art/count_digits.h"
#include "art_fixture.h"
#include "toolkit/button_drawing.h"

namespace art {
namespace {

using art_test::SquareScreen;
using platform::Adapter;

constexpr int kColumn = 1;  // every check draws on square (column 1, row 2)
constexpr int kRow = 2;
constexpr Square kSquare{kRow, kColumn};

// The top-left pixel of the square, as (x, y).
std::pair<int, int> cornerOf(const SquareScreen& s) {
  return {s.grid.left(kColumn), s.grid.top(kRow)};
}

TEST(SquareBoxTest, SizesPerProfile) {
  const SquareGrid vga{168, 87, 19, 19};
  EXPECT_EQ(squareBox(Adapter::Vga, vga, {2, 1}), (toolkit::ButtonRecord{187, 125, 203, 141}));
  const SquareGrid ega{168, 60, 19, 14};
  EXPECT_EQ(squareBox(Adapter::Ega, ega, {2, 1}), (toolkit::ButtonRecord{187, 88, 203, 99}));
  const SquareGrid cga{80, 40, 10, 10};
  EXPECT_EQ(squareBox(Adapter::Cga, cga, {2, 1}), (toolkit::ButtonRecord{90, 60, 98, 68}));
}

TEST(UncoveredSquareTest, LightStripOnTopAndLeftInEachProfile) {
  SquareScreen vga(Adapter::Vga);
  drawUncoveredSquare(vga.screen, vga.grid, kSquare);
  auto [x, y] = cornerOf(vga);
  EXPECT_EQ(vga.at(x, y), 2);
  EXPECT_EQ(vga.at(x + 2, y + 16), 2);  // left strip, three wide
  EXPECT_EQ(vga.at(x + 16, y + 2), 2);  // top strip, three high
  EXPECT_EQ(vga.at(x + 3, y + 3), 3);
  EXPECT_EQ(vga.at(x + 16, y + 16), 3);
  EXPECT_EQ(vga.at(x + 17, y + 16), 0);  // the gap

  SquareScreen ega(Adapter::Ega);
  drawUncoveredSquare(ega.screen, ega.grid, kSquare);
  std::tie(x, y) = cornerOf(ega);
  EXPECT_EQ(ega.at(x + 2, y + 11), 2);  // three wide on the left
  EXPECT_EQ(ega.at(x + 16, y + 1), 2);  // two high on top
  EXPECT_EQ(ega.at(x + 3, y + 2), 3);
  EXPECT_EQ(ega.at(x + 16, y + 11), 3);
  EXPECT_EQ(ega.at(x + 16, y + 12), 0);

  SquareScreen cga(Adapter::Cga);
  drawUncoveredSquare(cga.screen, cga.grid, kSquare);
  std::tie(x, y) = cornerOf(cga);
  EXPECT_EQ(cga.at(x, y), 3);  // no strip
  EXPECT_EQ(cga.at(x + 8, y + 8), 3);
  EXPECT_EQ(cga.at(x + 9, y + 8), 0);
}

TEST(GoldSquareTest, HidesTheUncoveredPictureCompletely) {
  const struct {
    Adapter adapter;
    int width, height, color;
  } cases[] = {{Adapter::Vga, 17, 17, 14}, {Adapter::Ega, 17, 12, 14}, {Adapter::Cga, 9, 9, 2}};
  for (const auto& c : cases) {
    SquareScreen s(c.adapter);
    drawUncoveredSquare(s.screen, s.grid, kSquare);
    drawGoldSquare(s.screen, s.grid, kSquare);
    const auto [x, y] = cornerOf(s);
    for (int dy = 0; dy < c.height; ++dy) {
      for (int dx = 0; dx < c.width; ++dx) {
        ASSERT_EQ(s.at(x + dx, y + dy), c.color)
            << static_cast<int>(c.adapter) << " " << dx << "," << dy;
      }
    }
  }
}

TEST(MineTest, VgaBombWithFuseAndGlint) {
  SquareScreen s(Adapter::Vga);
  drawUncoveredSquare(s.screen, s.grid, kSquare);
  drawMine(s.screen, s.grid, kSquare);
  const auto [x, y] = cornerOf(s);
  EXPECT_EQ(s.at(x + 8, y + 8), 1);   // filled inside
  EXPECT_EQ(s.at(x + 13, y + 8), 1);  // radius 5
  EXPECT_EQ(s.at(x + 8, y + 13), 1);
  EXPECT_EQ(s.at(x + 14, y + 8), 3);
  EXPECT_EQ(s.at(x + 8, y + 14), 3);
  for (auto [dx, dy] : {std::pair{4, 1}, {5, 1}, {4, 2}, {5, 2}, {4, 3}, {5, 3}, {6, 4}}) {
    EXPECT_EQ(s.at(x + dx, y + dy), 1) << "fuse " << dx << "," << dy;
  }
  for (auto [dx, dy] : {std::pair{5, 6}, {7, 6}, {7, 5}, {5, 7}, {6, 7}}) {
    EXPECT_EQ(s.at(x + dx, y + dy), 3) << "glint " << dx << "," << dy;
  }
  EXPECT_EQ(s.at(x + 3, y + 1), 2);  // beside the fuse: the light strip
}

TEST(MineTest, EgaBombIsAFlattenedCircle) {
  SquareScreen s(Adapter::Ega);
  drawUncoveredSquare(s.screen, s.grid, kSquare);
  drawMine(s.screen, s.grid, kSquare);
  const auto [x, y] = cornerOf(s);
  EXPECT_EQ(s.at(x + 8, y + 7), 1);
  EXPECT_EQ(s.at(x + 13, y + 7), 1);  // 5 across
  EXPECT_EQ(s.at(x + 8, y + 11), 1);  // 4 down
  EXPECT_EQ(s.at(x + 8, y + 12), 0);  // the gap below stays
  EXPECT_EQ(s.at(x + 4, y), 1);       // the fuse reaches the top row
  EXPECT_EQ(s.at(x + 5, y), 1);
  EXPECT_EQ(s.at(x + 6, y + 3), 1);
  EXPECT_EQ(s.at(x + 5, y + 5), 3);
  EXPECT_EQ(s.at(x + 6, y + 6), 3);
}

TEST(MineTest, CgaBlobInColourZero) {
  SquareScreen s(Adapter::Cga);
  drawUncoveredSquare(s.screen, s.grid, kSquare);
  drawMine(s.screen, s.grid, kSquare);
  const auto [x, y] = cornerOf(s);
  for (int dy = 3; dy <= 5; ++dy) {
    for (int dx = 3; dx <= 5; ++dx) EXPECT_EQ(s.at(x + dx, y + dy), 0) << dx << "," << dy;
  }
  EXPECT_EQ(s.at(x + 1, y + 4), 0);  // 7 wide
  EXPECT_EQ(s.at(x + 7, y + 4), 0);
  EXPECT_EQ(s.at(x + 4, y + 2), 0);  // 5 high
  EXPECT_EQ(s.at(x + 4, y + 6), 0);
  EXPECT_EQ(s.at(x, y + 4), 3);
  EXPECT_EQ(s.at(x + 4, y + 1), 3);
  EXPECT_EQ(s.at(x + 4, y + 7), 3);
}

TEST(FalseMarkCrossTest, DiagonalsPerProfile) {
  SquareScreen vga(Adapter::Vga);
  drawUncoveredSquare(vga.screen, vga.grid, kSquare);
  drawFalseMarkCross(vga.screen, vga.grid, kSquare);
  auto [x, y] = cornerOf(vga);
  for (auto [dx, dy] : {std::pair{0, 0},
                        {1, 0},
                        {0, 1},
                        {16, 16},
                        {16, 15},
                        {15, 16},
                        {16, 0},
                        {15, 0},
                        {16, 1},
                        {0, 16},
                        {0, 15},
                        {1, 16},
                        {8, 8},
                        {8, 9},
                        {9, 8}}) {
    EXPECT_EQ(vga.at(x + dx, y + dy), 4) << dx << "," << dy;
  }
  EXPECT_EQ(vga.at(x + 2, y), 2);  // three thick, no more
  EXPECT_EQ(vga.at(x + 8, y + 10), 3);

  SquareScreen ega(Adapter::Ega);
  drawFalseMarkCross(ega.screen, ega.grid, kSquare);
  std::tie(x, y) = cornerOf(ega);
  for (auto [dx, dy] : {std::pair{0, 0}, {16, 11}, {16, 0}, {0, 11}}) {
    EXPECT_EQ(ega.at(x + dx, y + dy), 4) << dx << "," << dy;
  }

  SquareScreen cga(Adapter::Cga);
  drawUncoveredSquare(cga.screen, cga.grid, kSquare);
  drawFalseMarkCross(cga.screen, cga.grid, kSquare);
  std::tie(x, y) = cornerOf(cga);
  for (auto [dx, dy] : {std::pair{0, 0}, {8, 8}, {8, 0}, {0, 8}, {4, 4}, {2, 6}}) {
    EXPECT_EQ(cga.at(x + dx, y + dy), 0) << dx << "," << dy;
  }
  EXPECT_EQ(cga.at(x + 4, y + 3), 3);
}

TEST(ExplodedMineTest, RedBoxUnderTheBombAndOneRowTallerInEga) {
  SquareScreen vga(Adapter::Vga);
  drawExplodedMine(vga.screen, vga.grid, kSquare);
  auto [x, y] = cornerOf(vga);
  EXPECT_EQ(vga.at(x, y), 4);
  EXPECT_EQ(vga.at(x + 16, y + 16), 4);
  EXPECT_EQ(vga.at(x + 8, y + 8), 1);
  EXPECT_EQ(vga.at(x + 5, y + 1), 1);
  EXPECT_EQ(vga.at(x, y + 17), 0);

  SquareScreen ega(Adapter::Ega);
  drawExplodedMine(ega.screen, ega.grid, kSquare);
  std::tie(x, y) = cornerOf(ega);
  EXPECT_EQ(ega.at(x, y + 12), 4);  // the first row of the gap below
  EXPECT_EQ(ega.at(x + 16, y + 12), 4);
  EXPECT_EQ(ega.at(x, y + 13), 0);
  EXPECT_EQ(ega.at(x + 17, y + 12), 0);
  EXPECT_EQ(ega.at(x + 8, y + 7), 1);

  SquareScreen cga(Adapter::Cga);
  drawExplodedMine(cga.screen, cga.grid, kSquare);
  std::tie(x, y) = cornerOf(cga);
  for (int dy = 0; dy <= 8; ++dy) {
    for (int dx = 0; dx <= 8; ++dx) EXPECT_EQ(cga.at(x + dx, y + dy), 0) << dx << "," << dy;
  }
}

TEST(BuriedGoldTest, SmallBarInTheMiddle) {
  SquareScreen vga(Adapter::Vga);
  drawCoveredSquare(vga.screen, vga.grid, kSquare);
  drawBuriedGold(vga.screen, vga.grid, kSquare);
  auto [x, y] = cornerOf(vga);
  EXPECT_EQ(vga.at(x + 4, y + 6), 14);
  EXPECT_EQ(vga.at(x + 12, y + 10), 14);
  EXPECT_EQ(vga.at(x + 3, y + 6), 2);
  EXPECT_EQ(vga.at(x + 12, y + 11), 2);

  SquareScreen ega(Adapter::Ega);
  drawCoveredSquare(ega.screen, ega.grid, kSquare);
  drawBuriedGold(ega.screen, ega.grid, kSquare);
  std::tie(x, y) = cornerOf(ega);
  EXPECT_EQ(ega.at(x + 4, y + 4), 14);
  EXPECT_EQ(ega.at(x + 12, y + 7), 14);
  EXPECT_EQ(ega.at(x + 12, y + 8), 2);
  EXPECT_EQ(ega.at(x + 4, y + 3), 2);

  SquareScreen cga(Adapter::Cga);
  drawCoveredSquare(cga.screen, cga.grid, kSquare);
  drawBuriedGold(cga.screen, cga.grid, kSquare);
  std::tie(x, y) = cornerOf(cga);
  for (auto [dx, dy] : {std::pair{1, 2}, {7, 2}, {1, 6}, {7, 6}, {4, 2}, {1, 4}}) {
    EXPECT_EQ(cga.at(x + dx, y + dy), 0) << "outline " << dx << "," << dy;
  }
  for (auto [dx, dy] : {std::pair{2, 3}, {6, 5}, {4, 4}}) {
    EXPECT_EQ(cga.at(x + dx, y + dy), 2) << "bar " << dx << "," << dy;
  }
  EXPECT_EQ(cga.at(x + 4, y + 1), 3);  // the covered square's light bevel
}

TEST(CoveredSquareTest, IsTheRaisedFaceOfTheSquareBox) {
  SquareScreen vga(Adapter::Vga);
  drawCoveredSquare(vga.screen, vga.grid, kSquare);
  auto [x, y] = cornerOf(vga);
  EXPECT_EQ(vga.at(x, y), 3);
  EXPECT_EQ(vga.at(x + 8, y + 8), 2);
  EXPECT_EQ(vga.at(x + 16, y + 16), 8);
  EXPECT_EQ(vga.at(x - 1, y - 1), 0);  // no outline ring

  SquareScreen cga(Adapter::Cga);
  drawCoveredSquare(cga.screen, cga.grid, kSquare);
  std::tie(x, y) = cornerOf(cga);
  EXPECT_EQ(cga.at(x, y), 3);
  EXPECT_EQ(cga.at(x + 4, y + 4), 1);
  EXPECT_EQ(cga.at(x + 8, y + 8), 2);
}

TEST(QueryMarkTest, IsTheCaptionQuestionMarkCentredOnTheBox) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
    SquareScreen s(adapter);
    drawCoveredSquare(s.screen, s.grid, kSquare);
    drawQueryMark(s.screen, s.grid, kSquare);
    SquareScreen expected(adapter);
    drawCoveredSquare(expected.screen, expected.grid, kSquare);
    toolkit::drawButtonCaptions(expected.screen, squareBox(adapter, s.grid, kSquare), "?");
    EXPECT_EQ(s.display().framebuffer(), expected.display().framebuffer());
    SquareScreen covered(adapter);
    drawCoveredSquare(covered.screen, covered.grid, kSquare);
    EXPECT_NE(s.display().framebuffer(), covered.display().framebuffer());
  }
}

// --- every picture keeps to its square ---------------------------------------------------

struct Picture {
  const char* name;
  void (*draw)(const toolkit::Screen&, const SquareGrid&, Square);
};

constexpr Picture kPictures[] = {
    {"covered", drawCoveredSquare}, {"uncovered", drawUncoveredSquare},
    {"gold", drawGoldSquare},       {"mine", drawMine},
    {"query", drawQueryMark},       {"cross", drawFalseMarkCross},
    {"exploded", drawExplodedMine}, {"buried", drawBuriedGold},
};

TEST(SquarePicturesTest, DrawInsideTheSquareBoxOnly) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
    for (const Picture& picture : kPictures) {
      SCOPED_TRACE(std::string(picture.name) + " " + std::to_string(static_cast<int>(adapter)));
      SquareScreen s(adapter);
      toolkit::ButtonRecord box = squareBox(adapter, s.grid, kSquare);
      if (adapter == Adapter::Ega && std::string(picture.name) == "exploded") ++box.y2;
      const auto touched =
          art_test::touchedBy(adapter, [&](const toolkit::Screen& screen, const SquareGrid& grid) {
            picture.draw(screen, grid, kSquare);
          });
      const int w = s.display().width();
      int inside = 0;
      for (int i = 0; i < static_cast<int>(touched.size()); ++i) {
        if (!touched[static_cast<std::size_t>(i)]) continue;
        const int x = i % w;
        const int y = i / w;
        ASSERT_TRUE(x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2) << x << "," << y;
        ++inside;
      }
      EXPECT_GT(inside, 0);
    }
  }
}

}  // namespace
}  // namespace art
