// The square pictures: pixels of each profile checked by hand, and where each one draws.
#include "art/square_art.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "art/count_digits.h"
#include "art_fixture.h"
#include "toolkit/button_drawing.h"

namespace art {
namespace {

using art_test::SpotCheck;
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

// Each picture in each profile, pixels counted by hand (from the square's top-left corner).
const SpotCheck kSquareSpots[] = {
    // The uncovered square: the light strip on top and on the left, the face, the gap.
    {"VgaUncovered",
     Adapter::Vga,
     {drawUncoveredSquare},
     0,
     {{0, 0, 2},
      {2, 16, 2},  // the left strip, three wide
      {16, 2, 2},  // the top strip, three high
      {3, 3, 3},
      {16, 16, 3},
      {17, 16, 0}}},  // the gap
    {"EgaUncovered",
     Adapter::Ega,
     {drawUncoveredSquare},
     0,
     {{2, 11, 2},  // three wide on the left
      {16, 1, 2},  // two high on top
      {3, 2, 3},
      {16, 11, 3},
      {16, 12, 0}}},
    {"CgaUncovered",
     Adapter::Cga,
     {drawUncoveredSquare},
     0,
     {{0, 0, 3},  // no strip
      {8, 8, 3},
      {9, 8, 0}}},

    // The mine: VGA's bomb with its fuse and glint, EGA's flattened circle, CGA's blob.
    {"VgaMine",
     Adapter::Vga,
     {drawUncoveredSquare, drawMine},
     0,
     {{8, 8, 1},   // filled inside
      {13, 8, 1},  // radius 5
      {8, 13, 1},
      {14, 8, 3},
      {8, 14, 3},
      {4, 1, 1, 2, 3},  // the fuse
      {6, 4, 1},
      {5, 6, 3},  // the glint
      {7, 6, 3},
      {7, 5, 3},
      {5, 7, 3},
      {6, 7, 3},
      {3, 1, 2}}},  // beside the fuse: the light strip
    {"EgaMine",
     Adapter::Ega,
     {drawUncoveredSquare, drawMine},
     0,
     {{8, 7, 1},
      {13, 7, 1},  // 5 across
      {8, 11, 1},  // 4 down
      {8, 12, 0},  // the gap below stays
      {4, 0, 1},   // the fuse reaches the top row
      {5, 0, 1},
      {6, 3, 1},
      {5, 5, 3},
      {6, 6, 3}}},
    {"CgaMine",
     Adapter::Cga,
     {drawUncoveredSquare, drawMine},
     0,
     {{3, 3, 0, 3, 3},  // in colour 0
      {1, 4, 0},        // 7 wide
      {7, 4, 0},
      {4, 2, 0},  // 5 high
      {4, 6, 0},
      {0, 4, 3},
      {4, 1, 3},
      {4, 7, 3}}},

    // The false mark's cross: both diagonals, three thick in VGA.
    {"VgaFalseMarkCross",
     Adapter::Vga,
     {drawUncoveredSquare, drawFalseMarkCross},
     0,
     {{0, 0, 4},
      {1, 0, 4},
      {0, 1, 4},
      {16, 16, 4},
      {16, 15, 4},
      {15, 16, 4},
      {16, 0, 4},
      {15, 0, 4},
      {16, 1, 4},
      {0, 16, 4},
      {0, 15, 4},
      {1, 16, 4},
      {8, 8, 4},
      {8, 9, 4},
      {9, 8, 4},
      {2, 0, 2},  // three thick, no more
      {8, 10, 3}}},
    {"EgaFalseMarkCross",
     Adapter::Ega,
     {drawFalseMarkCross},
     0,
     {{0, 0, 4}, {16, 11, 4}, {16, 0, 4}, {0, 11, 4}}},
    {"CgaFalseMarkCross",
     Adapter::Cga,
     {drawUncoveredSquare, drawFalseMarkCross},
     0,
     {{0, 0, 0}, {8, 8, 0}, {8, 0, 0}, {0, 8, 0}, {4, 4, 0}, {2, 6, 0}, {4, 3, 3}}},

    // The exploded mine: a red box under the bomb, one row taller in EGA.
    {"VgaExplodedMine",
     Adapter::Vga,
     {drawExplodedMine},
     0,
     {{0, 0, 4}, {16, 16, 4}, {8, 8, 1}, {5, 1, 1}, {0, 17, 0}}},
    {"EgaExplodedMine",
     Adapter::Ega,
     {drawExplodedMine},
     0,
     {{0, 12, 4},  // the first row of the gap below
      {16, 12, 4},
      {0, 13, 0},
      {17, 12, 0},
      {8, 7, 1}}},
    {"CgaExplodedMine", Adapter::Cga, {drawExplodedMine}, 0, {{0, 0, 0, 9, 9}}},

    // The buried gold of a lost game: a small bar in the middle of the covered square.
    {"VgaBuriedGold",
     Adapter::Vga,
     {drawCoveredSquare, drawBuriedGold},
     0,
     {{4, 6, 14}, {12, 10, 14}, {3, 6, 2}, {12, 11, 2}}},
    {"EgaBuriedGold",
     Adapter::Ega,
     {drawCoveredSquare, drawBuriedGold},
     0,
     {{4, 4, 14}, {12, 7, 14}, {12, 8, 2}, {4, 3, 2}}},
    {"CgaBuriedGold",
     Adapter::Cga,
     {drawCoveredSquare, drawBuriedGold},
     0,
     {{1, 2, 0},  // the outline
      {7, 2, 0},
      {1, 6, 0},
      {7, 6, 0},
      {4, 2, 0},
      {1, 4, 0},
      {2, 3, 2},  // the bar
      {6, 5, 2},
      {4, 4, 2},
      {4, 1, 3}}},  // the covered square's light bevel

    // The covered square: the raised face of the square box.
    {"VgaCovered",
     Adapter::Vga,
     {drawCoveredSquare},
     0,
     {{0, 0, 3}, {8, 8, 2}, {16, 16, 8}, {-1, -1, 0}}},  // no outline ring
    {"CgaCovered", Adapter::Cga, {drawCoveredSquare}, 0, {{0, 0, 3}, {4, 4, 1}, {8, 8, 2}}},
};

class SquareSpots : public ::testing::TestWithParam<SpotCheck> {};
INSTANTIATE_TEST_SUITE_P(ByHand, SquareSpots, ::testing::ValuesIn(kSquareSpots),
                         art_test::spotCheckName);

TEST_P(SquareSpots, ShowTheirPixels) {
  art_test::expectSpots(GetParam(), kSquare);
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
