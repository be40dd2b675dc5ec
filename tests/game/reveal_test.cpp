// Uncovering: the flood on hand-made boards, the Help move's choice, and the live reveal.
#include "game/reveal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "art/count_digits.h"
#include "art/square_art.h"
#include "flow/program.h"
#include "game/game_layout.h"
#include "platform/number_format.h"
#include "support/test_machine.h"

namespace game {
namespace {

// A board drawn as rows: "." safe, "*" mine, "G" gold bar, "b" safe with a bomb mark,
// "B" mine with a bomb mark, "q" safe with a question mark, "u" safe and uncovered.
struct HandMadeBoard {
  Board board;
  int rows = 0;
  int columns = 0;
};

HandMadeBoard makeBoard(std::initializer_list<std::string_view> picture) {
  HandMadeBoard made;
  made.rows = static_cast<int>(picture.size());
  made.columns = static_cast<int>(picture.begin()->size());
  int row = 0;
  for (std::string_view line : picture) {
    for (int column = 0; column < made.columns; ++column) {
      const char c = line[static_cast<std::size_t>(column)];
      const int i = Board::index(row, column);
      made.board.mine[i] = (c == '*' || c == 'B') ? 1 : 0;
      made.board.gold[i] = c == 'G' ? 1 : 0;
      SquareState state = SquareState::Covered;
      if (c == 'b' || c == 'B') state = SquareState::BombMark;
      if (c == 'q') state = SquareState::QuestionMark;
      if (c == 'u') state = SquareState::Uncovered;
      made.board.setState(row, column, state);
    }
    ++row;
  }
  countAdjacentMines(made.board, made.rows, made.columns);
  return made;
}

// The states as rows: "O" uncovered, "." covered, "b" bomb mark, "q" question mark.
std::vector<std::string> statePicture(const Board& board, int rows, int columns) {
  std::vector<std::string> picture;
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int column = 0; column < columns; ++column) {
      constexpr char kMarks[] = {'.', 'O', 'b', 'q'};
      line += kMarks[board.state[Board::index(row, column)]];
    }
    picture.push_back(line);
  }
  return picture;
}

std::vector<Square> squaresOf(const std::vector<RevealStep>& steps) {
  std::vector<Square> squares;
  for (const RevealStep& step : steps) squares.push_back(step.square);
  return squares;
}

TEST(FloodTest, ANumberedSquareOpensAlone) {
  HandMadeBoard b = makeBoard({
      "....",
      ".*..",
      "....",
  });
  const auto steps = floodFrom(b.board, b.rows, b.columns, 0, 2);
  EXPECT_EQ(squaresOf(steps), (std::vector<Square>{{0, 2}}));
  EXPECT_EQ(statePicture(b.board, b.rows, b.columns),
            (std::vector<std::string>{"..O.", "....", "...."}));
}

TEST(FloodTest, OpensTheEmptyRegionAndItsNumberedRimDiagonalsIncluded) {
  HandMadeBoard b = makeBoard({
      "......", "......", "...***", "...*..",
      "...*..",  // the bottom-right corner touches no mine, but no empty square leads there
  });
  floodFrom(b.board, b.rows, b.columns, 0, 0);
  EXPECT_EQ(statePicture(b.board, b.rows, b.columns), (std::vector<std::string>{
                                                          "OOOOOO",
                                                          "OOOOOO",
                                                          "OOO...",
                                                          "OOO...",
                                                          "OOO...",
                                                      }));
}

TEST(FloodTest, TakesTheLastPushedNeighbourFirst) {
  // From (0, 0) the neighbours are pushed column by column, each from the top: (1, 0),
  // (0, 1), (1, 1); the flood goes on from (1, 1), then from what that pushed last.
  HandMadeBoard b = makeBoard({"..", ".."});
  const auto steps = floodFrom(b.board, b.rows, b.columns, 0, 0);
  EXPECT_EQ(squaresOf(steps), (std::vector<Square>{{0, 0}, {1, 1}, {0, 1}, {1, 0}}));

  HandMadeBoard c = makeBoard({"...", "...", "..*"});
  const auto larger = floodFrom(c.board, c.rows, c.columns, 0, 0);
  EXPECT_EQ(squaresOf(larger),
            (std::vector<Square>{{0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 2}, {1, 0}, {2, 1}, {2, 0}}));
}

TEST(FloodTest, PassesThroughAQuestionMarkAndStopsAtABombMark) {
  HandMadeBoard q = makeBoard({"...q..*"});
  floodFrom(q.board, q.rows, q.columns, 0, 0);
  EXPECT_EQ(statePicture(q.board, q.rows, q.columns), (std::vector<std::string>{"OOOOOO."}));

  HandMadeBoard b = makeBoard({"...b..."});
  floodFrom(b.board, b.rows, b.columns, 0, 0);
  EXPECT_EQ(statePicture(b.board, b.rows, b.columns), (std::vector<std::string>{"OOOb..."}));

  // A question-marked square next to a mine is opened but not passed through.
  HandMadeBoard n = makeBoard({
      "..q..",
      "...*.",
  });
  floodFrom(n.board, n.rows, n.columns, 0, 0);
  EXPECT_EQ(statePicture(n.board, n.rows, n.columns), (std::vector<std::string>{"OOO..", "OOO.."}));
}

TEST(FloodTest, CountsEachGoldBarOnceInTheOrderFound) {
  HandMadeBoard b = makeBoard({
      "G...",
      "..G.",
      "....",
      "...*",
  });
  b.board.goldFound = 1;  // one found before
  const auto steps = floodFrom(b.board, b.rows, b.columns, 2, 0);
  EXPECT_EQ(b.board.goldFound, 3);
  std::vector<int> after;
  for (const RevealStep& step : steps) {
    if (step.gold) after.push_back(step.goldFoundAfter);
  }
  EXPECT_EQ(after, (std::vector<int>{2, 3}));
  EXPECT_EQ(steps.size(), 15u);  // every square but the mine, each once
}

TEST(FloodTest, RefusesAStartItMayNotOpen) {
  HandMadeBoard b = makeBoard({"*.b", "..."});
  const Board before = b.board;
  EXPECT_TRUE(floodFrom(b.board, b.rows, b.columns, 0, 0).empty());  // a mine
  EXPECT_TRUE(floodFrom(b.board, b.rows, b.columns, 0, 2).empty());  // a bomb mark
  EXPECT_TRUE(floodFrom(b.board, b.rows, b.columns, 2, 0).empty());  // off the board
  EXPECT_TRUE(floodFrom(b.board, 22, b.columns, 1, 1).empty());      // past the tables
  EXPECT_EQ(b.board.state, before.state);
}

TEST(FindSafeSquareTest, ScansColumnByColumnAndSkipsMarksAndMines) {
  HandMadeBoard b = makeBoard({
      "uu.",
      "*u.",
      ".uG",
  });
  EXPECT_EQ(findSafeSquare(b.board, b.rows, b.columns), (Square{2, 0}));
  b.board.setState(2, 0, SquareState::QuestionMark);
  EXPECT_EQ(findSafeSquare(b.board, b.rows, b.columns), (Square{0, 2}));
  b.board.setState(0, 2, SquareState::BombMark);
  b.board.setState(1, 2, SquareState::BombMark);
  EXPECT_EQ(findSafeSquare(b.board, b.rows, b.columns), (Square{2, 2}));  // gold is safe
  b.board.setState(2, 2, SquareState::QuestionMark);
  EXPECT_EQ(findSafeSquare(b.board, b.rows, b.columns), std::nullopt);
}

// --- the live operations -----------------------------------------------------------------

struct LiveGame {
  explicit LiveGame(platform::Adapter adapter, const HandMadeBoard& made, int goldCount)
      : program(machine.pc) {
    machine.pc.setMode(platform::graphicsModeOf(adapter));
    program.screen.adapter = adapter;
    program.screen.mousePresent = false;
    program.state.options.rows = static_cast<std::int16_t>(made.rows);
    program.state.options.columns = static_cast<std::int16_t>(made.columns);
    program.state.options.goldCount = static_cast<std::int16_t>(goldCount);
    program.board = made.board;
    program.gameLayout = makeGameLayout(adapter, made.rows, made.columns);
  }
  const std::vector<std::uint8_t>& pixels() const { return machine.pc.display().framebuffer(); }

  testing_support::TestMachine machine;
  flow::Program program;
};

TEST(UncoverActionTest, OutcomesByTheSquare) {
  const HandMadeBoard made = makeBoard({
      "..*G",
      "bq..",
  });
  LiveGame game(platform::Adapter::Vga, made, 1);
  const auto untouched = game.pixels();
  EXPECT_EQ(uncoverAction(game.program, 1, 0), UncoverOutcome::Nothing);  // bomb mark
  EXPECT_EQ(uncoverAction(game.program, 1, 1), UncoverOutcome::Nothing);  // question mark
  EXPECT_EQ(uncoverAction(game.program, 0, 2), UncoverOutcome::Lost);
  EXPECT_EQ(uncoverAction(game.program, 5, 5), UncoverOutcome::Nothing);  // off the board
  EXPECT_EQ(game.pixels(), untouched);
  EXPECT_EQ(game.program.board.state, made.board.state);

  EXPECT_EQ(uncoverAction(game.program, 0, 1), UncoverOutcome::Revealed);
  EXPECT_EQ(uncoverAction(game.program, 0, 1), UncoverOutcome::Nothing);  // now uncovered
  EXPECT_EQ(uncoverAction(game.program, 0, 3), UncoverOutcome::Won);
}

TEST(UncoverActionTest, TheLastGoldBarOfAFloodWinsAfterTheWholeFlood) {
  const HandMadeBoard made = makeBoard({
      "......",
      ".G....",
      "......",
      ".....*",
  });
  LiveGame game(platform::Adapter::Vga, made, 1);
  EXPECT_EQ(uncoverAction(game.program, 0, 0), UncoverOutcome::Won);
  EXPECT_EQ(statePicture(game.program.board, made.rows, made.columns),
            (std::vector<std::string>{"OOOOOO", "OOOOOO", "OOOOOO", "OOOOO."}));
  Board copy = made.board;
  const auto steps = floodFrom(copy, made.rows, made.columns, 0, 0);
  std::size_t goldStep = 0;
  while (goldStep < steps.size() && !steps[goldStep].gold) ++goldStep;
  EXPECT_LT(goldStep, steps.size() / 2);  // found early, with most of the flood still to come
}

TEST(RevealFromTest, DrawsTheSquaresAsUncoveringThemOneByOneDoes) {
  const HandMadeBoard made = makeBoard({
      "G....*",
      ".....*",
      "..G...",
      "*....G",
  });
  for (platform::Adapter adapter :
       {platform::Adapter::Vga, platform::Adapter::Ega, platform::Adapter::Cga}) {
    SCOPED_TRACE(static_cast<int>(adapter));
    LiveGame flood(adapter, made, 5);
    revealFrom(flood.program, 1, 1);

    LiveGame byHand(adapter, made, 5);
    Board copy = made.board;
    for (const RevealStep& step : floodFrom(copy, made.rows, made.columns, 1, 1)) {
      uncoverSquare(byHand.program, step.square.row, step.square.column);
    }
    EXPECT_EQ(flood.program.board.goldFound, 3);
    EXPECT_EQ(byHand.program.board.goldFound, 3);
    EXPECT_EQ(flood.pixels(), byHand.pixels());
  }
}

TEST(UncoverSquareTest, AGoldBarIsPaintedAndCountedAndTheCountersReprinted) {
  const HandMadeBoard made = makeBoard({"G.", ".*"});
  LiveGame game(platform::Adapter::Vga, made, 4);
  game.program.board.goldFound = 1;
  uncoverSquare(game.program, 0, 0);
  EXPECT_EQ(game.program.board.goldFound, 2);
  EXPECT_EQ(game.program.board.stateAt(0, 0), SquareState::Covered);  // revealFrom's job

  LiveGame expected(platform::Adapter::Vga, made, 4);
  art::drawGoldSquare(expected.program.screen, expected.program.gameLayout.grid, 0, 0);
  platform::DisplayAdapter& display = expected.machine.pc.display();
  display.locate(3, 6);
  display.print("  2");
  display.locate(3, 20);
  display.print("  2");
  art::drawCountDigit(expected.program.screen, expected.program.gameLayout.grid, 0, 0, 1);
  EXPECT_EQ(game.pixels(), expected.pixels());

  // A square without gold: the uncovered picture and its number, no counter.
  LiveGame plain(platform::Adapter::Vga, made, 4);
  uncoverSquare(plain.program, 0, 1);
  LiveGame plainExpected(platform::Adapter::Vga, made, 4);
  art::drawUncoveredSquare(plainExpected.program.screen, plainExpected.program.gameLayout.grid, 1,
                           0);
  art::drawCountDigit(plainExpected.program.screen, plainExpected.program.gameLayout.grid, 1, 0, 1);
  EXPECT_EQ(plain.pixels(), plainExpected.pixels());
  EXPECT_EQ(plain.program.board.goldFound, 0);
}

}  // namespace
}  // namespace game
