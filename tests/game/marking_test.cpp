// The mark command: the three-step cycle, its pictures, and one step per press of the button.
#include "game/marking.h"

#include <gtest/gtest.h>

#include "art/square_art.h"
#include "game/game_layout.h"
#include "support/test_machine.h"
#include "toolkit/adapter_profile.h"

namespace game {
namespace {

using platform::Adapter;

// A 3 x 4 board on the screen of one profile, every square drawn covered, with the mouse
// in use and its pointer shown.
struct MarkingGame {
  explicit MarkingGame(Adapter adapter)
      : screen{machine.pc, adapter, true}, layout(makeGameLayout(adapter, 3, 4)) {
    machine.pc.setMode(toolkit::adapterProfile(adapter).graphicsMode);
    machine.pc.mouse().reset();
    machine.pc.mouse().showPointer();
    board.rows = 3;
    board.columns = 4;
    board.mine[Board::index({1, 2})] = 1;
    board.setState({0, 0}, SquareState::Uncovered);
    countAdjacentMines(board);
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 3; ++row) art::drawCoveredSquare(screen, layout.grid, {row, column});
    }
  }
  void mark(int row, int column) { cycleMark(screen, layout.grid, board, {row, column}); }
  const std::vector<std::uint8_t>& pixels() const { return machine.pc.display().framebuffer(); }
  const art::SquareGrid& grid() const { return layout.grid; }

  testing_support::TestMachine machine;
  toolkit::Screen screen;
  GameLayout layout;
  Board board;
};

TEST(CycleMarkTest, ThreeCommandsStepThroughBothMarksBackToTheCoveredPicture) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
    SCOPED_TRACE(static_cast<int>(adapter));
    MarkingGame game(adapter);
    MarkingGame expected(adapter);
    const Board before = game.board;
    const toolkit::Screen& screen = expected.screen;

    game.mark(1, 2);  // the square with the mine: nothing is revealed
    EXPECT_EQ(game.board.stateAt({1, 2}), SquareState::BombMark);
    art::drawMine(screen, expected.grid(), {1, 2});
    EXPECT_EQ(game.pixels(), expected.pixels());

    game.mark(1, 2);
    EXPECT_EQ(game.board.stateAt({1, 2}), SquareState::QuestionMark);
    art::drawCoveredSquare(screen, expected.grid(), {1, 2});
    art::drawQueryMark(screen, expected.grid(), {1, 2});
    EXPECT_EQ(game.pixels(), expected.pixels());

    game.mark(1, 2);
    EXPECT_EQ(game.board.stateAt({1, 2}), SquareState::Covered);
    EXPECT_EQ(game.pixels(), MarkingGame(adapter).pixels());

    EXPECT_EQ(game.board.state, before.state);
    EXPECT_EQ(game.board.goldFound, before.goldFound);
    EXPECT_TRUE(game.machine.pc.mouse().pointerVisible());  // every hide was matched
  }
}

TEST(CycleMarkTest, HoldingTheButtonAdvancesOnceAndWaitsForTheRelease) {
  MarkingGame game(Adapter::Vga);
  game.machine.mouseAt(0, 100, 100, platform::kRightButton);
  game.machine.mouseAt(250, 100, 100, 0);
  game.machine.pc.advanceTo(1);  // the press has happened
  game.mark(2, 3);
  EXPECT_EQ(game.board.stateAt({2, 3}), SquareState::BombMark);
  EXPECT_GE(game.machine.pc.nowUs(), 250'000);
  EXPECT_TRUE(game.machine.pc.mouse().pointerVisible());
}

TEST(CycleMarkTest, AnUncoveredSquareIsLeftAloneWithoutWaiting) {
  MarkingGame game(Adapter::Vga);
  game.machine.mouseAt(0, 100, 100, platform::kRightButton);  // held, never released
  game.machine.pc.advanceTo(1);
  const auto pixels = game.pixels();
  const std::int64_t now = game.machine.pc.nowUs();
  game.mark(0, 0);  // the first square of a fresh game
  EXPECT_EQ(game.board.stateAt({0, 0}), SquareState::Uncovered);
  EXPECT_EQ(game.pixels(), pixels);
  EXPECT_EQ(game.machine.pc.nowUs(), now);  // not even one read of the mouse
}

}  // namespace
}  // namespace game
