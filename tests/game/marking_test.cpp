// The mark command: the three-step cycle, its pictures, and one step per press of the button.
#include "game/marking.h"

#include <gtest/gtest.h>

#include "art/square_art.h"
#include "flow/program.h"
#include "game/game_layout.h"
#include "support/test_machine.h"

namespace game {
namespace {

using platform::Adapter;

// A 3 x 4 board on the screen of one profile, every square drawn covered, with the mouse
// in use and its pointer shown.
struct MarkingGame {
  explicit MarkingGame(Adapter adapter) : program(machine.pc) {
    machine.pc.setMode(platform::graphicsModeOf(adapter));
    machine.pc.mouse().reset();
    machine.pc.mouse().showPointer();
    program.screen.adapter = adapter;
    program.screen.mousePresent = true;
    program.state.options.rows = 3;
    program.state.options.columns = 4;
    program.board.mine[Board::index(1, 2)] = 1;
    program.board.setState(0, 0, SquareState::Uncovered);
    countAdjacentMines(program.board, 3, 4);
    program.gameLayout = makeGameLayout(adapter, 3, 4);
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 3; ++row) {
        art::drawCoveredSquare(program.screen, program.gameLayout.grid, column, row);
      }
    }
  }
  const std::vector<std::uint8_t>& pixels() const { return machine.pc.display().framebuffer(); }
  const art::SquareGrid& grid() const { return program.gameLayout.grid; }

  testing_support::TestMachine machine;
  flow::Program program;
};

TEST(CycleMarkTest, ThreeCommandsStepThroughBothMarksBackToTheCoveredPicture) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
    SCOPED_TRACE(static_cast<int>(adapter));
    MarkingGame game(adapter);
    MarkingGame expected(adapter);
    const Board before = game.program.board;
    toolkit::Screen& screen = expected.program.screen;

    cycleMark(game.program, 1, 2);  // the square with the mine: nothing is revealed
    EXPECT_EQ(game.program.board.stateAt(1, 2), SquareState::BombMark);
    art::drawMine(screen, expected.grid(), 2, 1);
    EXPECT_EQ(game.pixels(), expected.pixels());

    cycleMark(game.program, 1, 2);
    EXPECT_EQ(game.program.board.stateAt(1, 2), SquareState::QuestionMark);
    art::drawCoveredSquare(screen, expected.grid(), 2, 1);
    art::drawQueryMark(screen, expected.grid(), 2, 1);
    EXPECT_EQ(game.pixels(), expected.pixels());

    cycleMark(game.program, 1, 2);
    EXPECT_EQ(game.program.board.stateAt(1, 2), SquareState::Covered);
    EXPECT_EQ(game.pixels(), MarkingGame(adapter).pixels());

    EXPECT_EQ(game.program.board.state, before.state);
    EXPECT_EQ(game.program.board.goldFound, before.goldFound);
    EXPECT_TRUE(game.machine.pc.mouse().pointerVisible());  // every hide was matched
  }
}

TEST(CycleMarkTest, HoldingTheButtonAdvancesOnceAndWaitsForTheRelease) {
  MarkingGame game(Adapter::Vga);
  game.machine.mouseAt(0, 100, 100, platform::kRightButton);
  game.machine.mouseAt(250, 100, 100, 0);
  game.machine.pc.advanceTo(1);  // the press has happened
  cycleMark(game.program, 2, 3);
  EXPECT_EQ(game.program.board.stateAt(2, 3), SquareState::BombMark);
  EXPECT_GE(game.machine.pc.nowUs(), 250'000);
  EXPECT_TRUE(game.machine.pc.mouse().pointerVisible());
}

TEST(CycleMarkTest, AnUncoveredSquareIsLeftAloneWithoutWaiting) {
  MarkingGame game(Adapter::Vga);
  game.machine.mouseAt(0, 100, 100, platform::kRightButton);  // held, never released
  game.machine.pc.advanceTo(1);
  const auto pixels = game.pixels();
  const std::int64_t now = game.machine.pc.nowUs();
  cycleMark(game.program, 0, 0);  // the first square of a fresh game
  EXPECT_EQ(game.program.board.stateAt(0, 0), SquareState::Uncovered);
  EXPECT_EQ(game.pixels(), pixels);
  EXPECT_EQ(game.machine.pc.nowUs(), now);  // not even one read of the mouse
}

}  // namespace
}  // namespace game
