// One golden sheet per profile of every square picture and every count digit, as the field
// shows them: the pictures a game layers on a square, then the digits on uncovered and on gold.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "art/count_digits.h"
#include "art/square_art.h"
#include "art_fixture.h"
#include "support/golden_picture.h"
#include "toolkit/palette.h"

namespace art {
namespace {

using platform::Adapter;
using Layer = std::function<void(const toolkit::Screen&, const SquareGrid&, Square)>;

// Each entry is what the game draws on one square, in its order.
const std::array<std::vector<Layer>, 9> kPictureRow{{
    {drawCoveredSquare},
    {drawUncoveredSquare},
    {drawUncoveredSquare, drawGoldSquare},
    {drawCoveredSquare, drawMine},  // a bomb mark
    {drawCoveredSquare, drawQueryMark},
    {drawCoveredSquare, drawMine, drawFalseMarkCross},
    {drawExplodedMine},
    {drawCoveredSquare, drawBuriedGold},
    {drawCoveredSquare, drawMine, drawBuriedGold},
}};

void drawSheet(art_test::SquareScreen& s) {
  platform::DisplayAdapter& display = s.display();
  if (s.screen.adapter != Adapter::Cga) toolkit::applyPalette(s.screen, 10);
  const int field = s.screen.adapter == Adapter::Cga ? 0 : 1;
  display.fillBox(0, 0, display.width() - 1, display.height() - 1, field);
  const SquareGrid grid{s.grid.pitchX, s.grid.pitchY, s.grid.pitchX, s.grid.pitchY};
  for (std::size_t column = 0; column < kPictureRow.size(); ++column) {
    for (const Layer& layer : kPictureRow[column]) layer(s.screen, grid, {0, int(column)});
  }
  for (int count = 1; count <= 8; ++count) {
    drawUncoveredSquare(s.screen, grid, {2, count - 1});
    drawCountDigit(s.screen, grid, {2, count - 1}, count);
    drawUncoveredSquare(s.screen, grid, {4, count - 1});
    drawGoldSquare(s.screen, grid, {4, count - 1});
    drawCountDigit(s.screen, grid, {4, count - 1}, count);
  }
}

TEST(SquareSheet, EveryPictureAndDigitOfEachProfile) {
  for (const auto& [adapter, name] :
       {std::pair{Adapter::Vga, "squares_vga"}, std::pair{Adapter::Ega, "squares_ega"},
        std::pair{Adapter::Cga, "squares_cga"}}) {
    art_test::SquareScreen s(adapter);
    drawSheet(s);
    EXPECT_TRUE(testing_support::matchesGoldenPicture(s.display(), name));
  }
}

}  // namespace
}  // namespace art
