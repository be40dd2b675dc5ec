// The game screen: the clock's text, the counters and squares of a resumed game, and the
// keyboard cursor.
#include "game/game_screen.h"

#include <gtest/gtest.h>

#include "game/game_play_fixture.h"

namespace game_test {
namespace {

using platform::Adapter;

// Seconds are cut off, not rounded, so 59.9999999 still reads 0:59. The minutes are padded to
// three places, which keeps the text six characters wide: 760.4 is 12 * 60 + 40.4 and gives "
// 12:40", and 59999 fills the width with 999:59.
TEST(ClockText, CountsWholeSecondsAndMinutes) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "  0:00"},  {5.0, "  0:05"},   {59.6, "  0:59"},   {59.9999999, "  0:59"},
      {60.0, "  1:00"}, {760.4, " 12:40"}, {5999.0, " 99:59"}, {59999.0, "999:59"}};
  for (const auto& [elapsed, text] : cases) EXPECT_EQ(game::clockText(elapsed), text) << elapsed;
}

TEST(ElapsedPlayTime, GoesOnCountingPastMidnight) {
  EXPECT_DOUBLE_EQ(game::elapsedPlayTime(100.0, 165.5), 65.5);
  // The day's length as timer ticks times seconds per tick, about 86399.998. A round 86400 would
  // miss the 1e-6 tolerance below. From 30 s before midnight to 5 s after it is 35 s, though the
  // plain difference is negative.
  const double day = 1573040 * 0.0549254932;
  EXPECT_NEAR(game::elapsedPlayTime(day - 30.0, 5.0), 35.0, 1e-6);
}

// Laid over the flood contents, this uncovers one of the three gold bars, at (3, 7), and puts bomb
// marks on (0, 6), (0, 7) and (1, 1), only the first of which hides a mine.
const std::vector<std::string> kMarkedStates{"o#####BB", "#B####?#", "#######?", "#######o",
                                             "#######o"};

class ScreenInEveryProfile : public ::testing::TestWithParam<Adapter> {};
INSTANTIATE_TEST_SUITE_P(Profiles, ScreenInEveryProfile,
                         ::testing::Values(Adapter::Vga, Adapter::Ega, Adapter::Cga), adapterName);

TEST_P(ScreenInEveryProfile, AResumedGameShowsItsCountersAndSquaresAtOnce) {
  GameRig rig(GetParam());
  rig.setBoard(kFloodContents, kMarkedStates);
  rig.drawGameScreen();
  const game::GameLayout& layout = rig.program.currentGame.layout;

  // On CGA the captions stand in cells of their own, apart from the values. The other profiles
  // print value and caption as one string from the value's cell.
  if (GetParam() == Adapter::Cga) {
    EXPECT_TRUE(showsText(rig, {2, 3}, "Found"));
    EXPECT_TRUE(showsText(rig, {2, 10}, "Left"));
    EXPECT_TRUE(showsText(rig, {2, 28}, "Mines"));
    EXPECT_TRUE(showsText(rig, {2, 36}, "Time"));
    EXPECT_TRUE(showsText(rig, layout.foundValue, "  1"));
    EXPECT_TRUE(showsText(rig, layout.leftValue, "  2"));
    // All five mines count here; the three bomb marks take nothing off.
    EXPECT_TRUE(showsText(rig, layout.minesValue, "  5"));
    EXPECT_TRUE(showsText(rig, layout.timeValue, "  0:00"));
  } else {
    EXPECT_TRUE(showsText(rig, layout.foundValue, "  1 Found "));
    EXPECT_TRUE(showsText(rig, layout.leftValue, "  2 Left "));
    EXPECT_TRUE(showsText(rig, layout.minesValue, "  5 Mines "));
    EXPECT_TRUE(showsText(rig, layout.timeValue, "  0:00 "));
  }
  EXPECT_TRUE(SquarePicture(rig, 1, 0).then(art::drawCoveredSquare).matches(rig));
  EXPECT_TRUE(SquarePicture(rig, 0, 0).then(art::drawUncoveredSquare).matches(rig));
  // A bomb mark is the mine picture laid over the covered square, so the layers must be drawn in
  // this order.
  EXPECT_TRUE(
      SquarePicture(rig, 0, 6).then(art::drawCoveredSquare).then(art::drawMine).matches(rig));
  EXPECT_TRUE(
      SquarePicture(rig, 1, 6).then(art::drawCoveredSquare).then(art::drawQueryMark).matches(rig));
  // The digit goes on top of the gold. It is 3 for the mines at (2, 6), (3, 6) and (4, 6); square
  // (4, 7) below touches only the last two.
  EXPECT_TRUE(SquarePicture(rig, 3, 7)
                  .then(art::drawUncoveredSquare)
                  .then(art::drawGoldSquare)
                  .digit(3)
                  .matches(rig));
  EXPECT_TRUE(SquarePicture(rig, 4, 7).then(art::drawUncoveredSquare).digit(2).matches(rig));
  // The field background shows in the gap below square (0, 0).
  const art::SquareGrid& grid = layout.grid;
  EXPECT_EQ(rig.pixel(grid.x0, grid.y0 + grid.pitchY - 1), layout.fieldBackgroundColor);
}

TEST_P(ScreenInEveryProfile, TheKeyboardCursorLiesInTheGapsAndIsErasedInTheFieldColour) {
  GameRig rig(GetParam(), false);
  rig.setFloodBoard();
  rig.drawGameScreen();
  const art::SquareGrid& grid = rig.program.currentGame.layout.grid;
  // A copy, not a reference, so that the last check compares against the screen as it was before
  // the cursor.
  const std::vector<std::uint8_t> drawn = rig.machine.pc.display().framebuffer();
  const int x = grid.left(2);
  const int y = grid.top(1);
  const bool cga = GetParam() == Adapter::Cga;

  game::drawKeyboardCursor(rig.program.screen(), rig.gameLayout(), {1, 2}, game::CursorLook::Shown);
  EXPECT_EQ(rig.pixel(x - 1, y - 1), cga ? 2 : 0);
  EXPECT_EQ(rig.pixel(x + grid.pitchX - 1, y + grid.pitchY - 1), cga ? 2 : 0);
  if (!cga) {
    EXPECT_EQ(rig.pixel(x - 2, y + 5), 0);
  }
  // The cursor may touch only the gaps: the square's own box must still equal the plain covered
  // picture.
  EXPECT_TRUE(SquarePicture(rig, 1, 2).then(art::drawCoveredSquare).matches(rig));

  game::drawKeyboardCursor(rig.program.screen(), rig.gameLayout(), {1, 2},
                           game::CursorLook::Erased);
  // Comparing the whole screen also catches cursor pixels left anywhere else.
  EXPECT_EQ(rig.machine.pc.display().framebuffer(), drawn);
}

TEST(ClockTick, PrintsThePlayingTimeWithThePointerLeftAsItWas) {
  GameRig rig(Adapter::Ega);
  rig.setFloodBoard();
  // The tick takes the clock's cell from this layout, which is set by hand because the game screen
  // is not drawn here.
  rig.program.currentGame.layout = rig.layout();
  // 754.9 s is 12 * 60 + 34.9, so the clock shows 12:34.
  rig.program.currentGame.gameStartTime = rig.machine.pc.timeOfDay() - 754.9;
  rig.machine.pc.mouse().showPointer();
  game::clockTick(rig.program.screen(), rig.program.currentGame);
  EXPECT_TRUE(showsText(rig, rig.program.currentGame.layout.timeValue, " 12:34"));
  EXPECT_TRUE(rig.machine.pc.mouse().pointerVisible());
}

}  // namespace
}  // namespace game_test
