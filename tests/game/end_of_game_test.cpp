// The end of a game: the order of its steps as the screen and the PC show them.
#include "game/end_of_game.h"

#include <gtest/gtest.h>

#include "game/game_play_fixture.h"
#include "toolkit/button_drawing.h"

namespace game_test {
namespace {

using platform::Adapter;

// A game on the marked board, drawn, its clock started 7.5 s before it was switched on and
// then run for two seconds.
void startMarkedGame(GameRig& rig) {
  rig.setBoard(kFloodContents, {"o#####BB", "#B####?#", "#######?", "#######o", "#######o"});
  rig.drawGameScreen();
  rig.program.currentGame.gameStartTime = rig.machine.pc.timeOfDay() - 7.5;
  rig.machine.pc.enableClock();
  rig.machine.pc.advanceTo(rig.machine.pc.nowUs() + 2'100'000);
}

class EndInEveryProfile : public ::testing::TestWithParam<Adapter> {};
INSTANTIATE_TEST_SUITE_P(Profiles, EndInEveryProfile,
                         ::testing::Values(Adapter::Vga, Adapter::Ega, Adapter::Cga), adapterName);

TEST_P(EndInEveryProfile, TheWinBeepsStopsTheClockAndWaitsForOneKey) {
  GameRig rig(GetParam(), false);
  startMarkedGame(rig);
  rig.letter(6000, 'a');
  rig.letter(6000, 'b');
  const game::Board boardBefore = rig.program.board;
  ASSERT_EQ(testing_support::runUntilEnd(
                [&] { game::showWin(rig.program.screen(), rig.gameLayout(), rig.program.board); }),
            -1);

  EXPECT_EQ(rig.machine.frontEnd.beeps, 1);
  EXPECT_FALSE(rig.machine.pc.clock().eventEnabled());
  EXPECT_EQ(rig.machine.pc.keyboard().size(), 1u);  // "a" ended the wait
  EXPECT_TRUE(sameBoard(rig.program.board, boardBefore));
  // The clock's last tick came before it was switched off; the wait did not count. (The
  // CGA message panel covers the counters.)
  if (GetParam() != Adapter::Cga) {
    EXPECT_TRUE(showsText(rig, rig.program.currentGame.layout.timeValue, "  0:09"));
  }

  const bool cga = GetParam() == Adapter::Cga;
  const int background = cga ? 2 : 14;
  const art::SquareGrid& grid = rig.program.currentGame.layout.grid;
  EXPECT_EQ(rig.pixel(grid.x0 - (cga ? 1 : 2), grid.y0 - (cga ? 1 : 2)), background);
  EXPECT_TRUE(SquarePicture(rig, 3, 7).fill(background).matches(rig));  // gold and number gone
  EXPECT_TRUE(SquarePicture(rig, 2, 7).then(art::drawCoveredSquare).matches(rig));  // no "?"
  EXPECT_TRUE(SquarePicture(rig, 0, 7)
                  .fill(background)
                  .then(art::drawMine)
                  .then(art::drawFalseMarkCross)
                  .matches(rig));
  EXPECT_TRUE(SquarePicture(rig, 0, 6).fill(background).then(art::drawMine).matches(rig));
  EXPECT_TRUE(
      SquarePicture(rig, 1, 6).then(art::drawCoveredSquare).then(art::drawMine).matches(rig));
}

TEST_P(EndInEveryProfile, TheMessageStandsInThePanelAcrossTheTop) {
  GameRig rig(GetParam(), false);
  startMarkedGame(rig);
  rig.letter(3000, 'a');
  ASSERT_EQ(testing_support::runUntilEnd([&] {
              game::showLoss(rig.program.screen(), rig.gameLayout(), rig.program.board, {4, 6});
            }),
            -1);
  const toolkit::ButtonRecord panel = rig.program.currentGame.layout.messagePanel;
  if (GetParam() == Adapter::Cga) {
    EXPECT_EQ(rig.pixel(13, 11), 0);  // the outline of the white box
    EXPECT_EQ(rig.pixel(307, panel.y2 - 5), 0);
    EXPECT_EQ(rig.pixel(14, 12), 3);
    EXPECT_EQ(rig.pixel(306, panel.y2 - 6), 3);
  } else {
    // Inside the value window: attribute 0 around the letters, which are in attribute 1.
    EXPECT_EQ(rig.pixel(panel.x1 + 10, panel.y1 + 5), 0);
    int letters = 0;
    for (int x = panel.x1 + 4; x < panel.x2 - 4; ++x) {
      for (int y = panel.y1 + 4; y < panel.y2 - 4; ++y) letters += rig.pixel(x, y) == 1;
    }
    EXPECT_GT(letters, 200);
  }
  EXPECT_TRUE(SquarePicture(rig, 4, 6)
                  .then(art::drawCoveredSquare)
                  .then(art::drawExplodedMine)
                  .matches(rig));
}

TEST(EndOfGame, AHeldButtonEndsTheWaitAtOnce) {
  GameRig rig(Adapter::Vga);
  startMarkedGame(rig);
  rig.machine.mouseAt(2200, 300, 300, platform::kLeftButton);
  rig.machine.mouseAt(9000, 300, 300, 0);
  ASSERT_EQ(testing_support::runUntilEnd([&] {
              game::showLoss(rig.program.screen(), rig.gameLayout(), rig.program.board, {4, 6});
            }),
            -1);
  EXPECT_LT(rig.machine.pc.nowUs(), 3'000'000);
}

}  // namespace
}  // namespace game_test
