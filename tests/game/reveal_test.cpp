// Uncovering: the flood on hand-made boards, the Help move's choice, and the live reveal.
#include "game/reveal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "art/count_digits.h"
#include "art/square_art.h"
#include "game/game_layout.h"
#include "platform/number_format.h"
#include "support/test_machine.h"
#include "toolkit/adapter_profile.h"

namespace game {
namespace {

// A board drawn as rows: "." safe, "*" mine, "G" gold bar, "b" safe with a bomb mark,
// "B" mine with a bomb mark, "q" safe with a question mark, "u" safe and uncovered.
struct HandMadeBoard {
  Board board;
  int rows = 0;
  int columns = 0;
};

// The width is taken from the first row and each row is indexed up to that width, so the rows must
// be equally long: a shorter one would be read past its end. The picture must hold at least one
// row, because the first is read without a check.
HandMadeBoard makeBoard(std::initializer_list<std::string_view> picture) {
  HandMadeBoard made;
  made.rows = static_cast<int>(picture.size());
  made.columns = static_cast<int>(picture.begin()->size());
  int row = 0;
  for (std::string_view line : picture) {
    for (int column = 0; column < made.columns; ++column) {
      const char c = line[static_cast<std::size_t>(column)];
      const std::size_t i = Board::index({row, column});
      // Mine, gold and state are set independently from one letter: "B" gives a mine under a bomb
      // mark, "G" gold on a covered square. No letter stands for gold under a mark, so a test that
      // needs both changes the state afterwards with setState.
      made.board.mine[i] = (c == '*' || c == 'B') ? 1 : 0;
      made.board.gold[i] = c == 'G' ? 1 : 0;
      SquareState state = SquareState::Covered;
      if (c == 'b' || c == 'B') state = SquareState::BombMark;
      if (c == 'q') state = SquareState::QuestionMark;
      if (c == 'u') state = SquareState::Uncovered;
      made.board.setState({row, column}, state);
    }
    ++row;
  }
  made.board.rows = made.rows;
  made.board.columns = made.columns;
  // The counts are derived from the mines, so this runs once the whole picture has been read;
  // counted earlier, they would miss the mines of later rows.
  countAdjacentMines(made.board);
  return made;
}

// The states as rows: "O" uncovered, "." covered, "b" bomb mark, "q" question mark.
std::vector<std::string> statePicture(const Board& board, int rows, int columns) {
  std::vector<std::string> picture;
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int column = 0; column < columns; ++column) {
      // Indexed by the numeric value of the state, so the order here has to follow SquareState:
      // covered 0, uncovered 1, bomb mark 2, question mark 3. Renumbering the enum without this
      // array would mislabel the expected pictures.
      constexpr char kMarks[] = {'.', 'O', 'b', 'q'};
      line += kMarks[board.state[Board::index({row, column})]];
    }
    picture.push_back(line);
  }
  return picture;
}

// Keeps the order in which the squares were opened, since the tests compare the flood's order and
// not just its extent.
std::vector<Square> squaresOf(const std::vector<RevealStep>& steps) {
  std::vector<Square> squares;
  squares.reserve(steps.size());
  for (const RevealStep& step : steps) squares.push_back(step.square);
  return squares;
}

TEST(FloodTest, ANumberedSquareOpensAlone) {
  HandMadeBoard b = makeBoard({
      "....",
      ".*..",
      "....",
  });
  // (0, 2) touches the mine at (1, 1) diagonally, so its count is 1 and the flood has no reason to
  // look at its neighbours: one step, one changed square.
  const auto steps = floodFrom(b.board, {0, 2});
  EXPECT_EQ(squaresOf(steps), (std::vector<Square>{{0, 2}}));
  EXPECT_EQ(statePicture(b.board, b.rows, b.columns),
            (std::vector<std::string>{"..O.", "....", "...."}));
}

TEST(FloodTest, OpensTheEmptyRegionAndItsNumberedRimDiagonalsIncluded) {
  HandMadeBoard b = makeBoard({
      "......", "......", "...***", "...*..",
      "...*..",  // the bottom-right corner touches no mine, but no empty square leads there
  });
  // Row 0 is empty and leads on to the numbered squares of row 1. On the left, columns 0 and 1 are
  // empty down to the bottom, and column 2 is the numbered rim. (4, 5) also has a count of 0, yet
  // only numbered squares and mines surround it.
  floodFrom(b.board, {0, 0});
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
  const auto steps = floodFrom(b.board, {0, 0});
  EXPECT_EQ(squaresOf(steps), (std::vector<Square>{{0, 0}, {1, 1}, {0, 1}, {1, 0}}));

  HandMadeBoard c = makeBoard({"...", "...", "..*"});
  // The mine gives (1, 1) a count of 1, so it opens first but pushes nothing. (0, 1) is empty and
  // pushes (0, 2) and then (1, 2), which come off in reverse. Only then is (1, 0) reached, and it
  // adds (2, 0) and (2, 1), again taken last first.
  const auto larger = floodFrom(c.board, {0, 0});
  EXPECT_EQ(squaresOf(larger),
            (std::vector<Square>{{0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 2}, {1, 0}, {2, 1}, {2, 0}}));
}

TEST(FloodTest, PassesThroughAQuestionMarkAndStopsAtABombMark) {
  HandMadeBoard q = makeBoard({"...q..*"});
  // The question mark at column 3 has a count of 0, so the flood goes on to column 5, whose count
  // of 1 ends it just before the mine.
  floodFrom(q.board, {0, 0});
  EXPECT_EQ(statePicture(q.board, q.rows, q.columns), (std::vector<std::string>{"OOOOOO."}));

  HandMadeBoard b = makeBoard({"...b..."});
  floodFrom(b.board, {0, 0});
  EXPECT_EQ(statePicture(b.board, b.rows, b.columns), (std::vector<std::string>{"OOOb..."}));

  // A question-marked square next to a mine is opened but not passed through.
  HandMadeBoard n = makeBoard({
      "..q..",
      "...*.",
  });
  // The mine at (1, 3) gives the marked square (0, 2) a count of 1. It loses its question mark and
  // opens, but (0, 3) and (0, 4) behind it stay covered.
  floodFrom(n.board, {0, 0});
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
  const auto steps = floodFrom(b.board, {2, 0});
  EXPECT_EQ(b.board.goldFound, 3);
  // Only the gold steps are collected. Starting from one bar already found, the two on this board
  // must carry the running totals 2 and 3, not the final total twice.
  std::vector<int> after;
  for (const RevealStep& step : steps) {
    if (step.gold) after.push_back(step.goldFoundAfter);
  }
  EXPECT_EQ(after, (std::vector<int>{2, 3}));
  EXPECT_EQ(steps.size(), 15u);  // every square but the mine, each once
}

TEST(FloodDeathTest, AStartItMayNotOpenIsTheCallersFault) {
#ifdef NDEBUG
  GTEST_SKIP() << "the assertions are compiled out of this build";
#else
  // Each death test runs its statement in a child process, so this board is unchanged for the next
  // line. The board has 2 rows: row 2 is already off it although still within the tables, while
  // row 22 is beyond those too. The empty pattern accepts any message.
  HandMadeBoard b = makeBoard({"*.b", "..."});
  EXPECT_DEATH(floodFrom(b.board, {0, 0}), "");   // a mine
  EXPECT_DEATH(floodFrom(b.board, {0, 2}), "");   // a bomb mark
  EXPECT_DEATH(floodFrom(b.board, {2, 0}), "");   // off the board
  EXPECT_DEATH(floodFrom(b.board, {22, 1}), "");  // past the tables
#endif
}

TEST(FindSafeSquareTest, ScansColumnByColumnAndSkipsMarksAndMines) {
  HandMadeBoard b = makeBoard({
      "uu.",
      "*u.",
      ".uG",
  });
  // Going down column 0 passes an uncovered square and a mine before reaching (2, 0). A scan row
  // by row would have answered (0, 2) instead, so this board tells the two orders apart.
  EXPECT_EQ(findSafeSquare(b.board), (Square{2, 0}));
  b.board.setState({2, 0}, SquareState::QuestionMark);
  EXPECT_EQ(findSafeSquare(b.board), (Square{0, 2}));
  b.board.setState({0, 2}, SquareState::BombMark);
  b.board.setState({1, 2}, SquareState::BombMark);
  EXPECT_EQ(findSafeSquare(b.board), (Square{2, 2}));  // gold is safe
  b.board.setState({2, 2}, SquareState::QuestionMark);
  // The one square still covered is the mine at (1, 0), so there is nothing left to offer and the
  // answer is empty.
  EXPECT_EQ(findSafeSquare(b.board), std::nullopt);
}

// --- the live operations -----------------------------------------------------------------

struct LiveGame {
  // Takes its own copy of the board, so one drawn board can start several games. The graphics mode
  // is set in the body, before a test can draw or read pixels.
  explicit LiveGame(platform::Adapter adapter, const HandMadeBoard& made, int goldCountIn)
      : screen{machine.pc, adapter, false},
        layout(makeGameLayout(adapter, made.rows, made.columns)),
        board(made.board),
        goldCount(goldCountIn) {
    machine.pc.setMode(toolkit::adapterProfile(adapter).graphicsMode);
  }
  UncoverOutcome uncover(int row, int column) {
    return uncoverAction(screen, layout, board, goldCount, {row, column});
  }
  const std::vector<std::uint8_t>& pixels() const { return machine.pc.display().framebuffer(); }

  // Must stay declared before the screen: members are initialised in this order, and the screen is
  // built from machine.pc.
  testing_support::TestMachine machine;
  toolkit::Screen screen;
  GameLayout layout;
  Board board;
  int goldCount;
};

TEST(UncoverActionTest, OutcomesByTheSquare) {
  const HandMadeBoard made = makeBoard({
      "..*G",
      "bq..",
  });
  LiveGame game(platform::Adapter::Vga, made, 1);
  // Plain auto makes a copy of the pixels. A reference would follow the live framebuffer, and the
  // comparison below would hold whatever had been drawn.
  const auto untouched = game.pixels();
  EXPECT_EQ(game.uncover(1, 0), UncoverOutcome::Nothing);  // bomb mark
  EXPECT_EQ(game.uncover(1, 1), UncoverOutcome::Nothing);  // question mark
  // Stepping on a mine is only reported: neither the picture nor the square's state changes.
  EXPECT_EQ(game.uncover(0, 2), UncoverOutcome::Lost);
  EXPECT_EQ(game.pixels(), untouched);
  EXPECT_EQ(game.board.state, made.board.state);

  // (0, 1) touches the mine, so it opens alone and the gold bar at (0, 3) stays covered. That bar
  // is then the first of one, which turns the same kind of move into a win.
  EXPECT_EQ(game.uncover(0, 1), UncoverOutcome::Revealed);
  EXPECT_EQ(game.uncover(0, 1), UncoverOutcome::Nothing);  // now uncovered
  EXPECT_EQ(game.uncover(0, 3), UncoverOutcome::Won);
}

TEST(UncoverActionTest, TheLastGoldBarOfAFloodWinsAfterTheWholeFlood) {
  const HandMadeBoard made = makeBoard({
      "......",
      ".G....",
      "......",
      ".....*",
  });
  LiveGame game(platform::Adapter::Vga, made, 1);
  EXPECT_EQ(game.uncover(0, 0), UncoverOutcome::Won);
  EXPECT_EQ(statePicture(game.board, made.rows, made.columns),
            (std::vector<std::string>{"OOOOOO", "OOOOOO", "OOOOOO", "OOOOO."}));
  // Repeats the flood on a copy to learn when the gold turned up, which the outcome doesn't tell.
  // (1, 1) is taken right after the start, so goldStep is 1 out of 23 steps; without any gold it
  // would reach steps.size() and fail the check.
  Board copy = made.board;
  const auto steps = floodFrom(copy, {0, 0});
  std::size_t goldStep = 0;
  while (goldStep < steps.size() && !steps[goldStep].gold) ++goldStep;
  EXPECT_LT(goldStep, steps.size() / 2);  // found early, with most of the flood still to come
}

// What revealFrom draws for one square of the flood, drawn by hand: the picture, the counters
// after a gold bar, the count.
void drawStepByHand(LiveGame& game, const RevealStep& step) {
  // The flood is over before the first square is drawn here, so board.goldFound already holds the
  // final total. The counters therefore use the total stored in the step: with 5 bars, the first
  // find prints 1 found and 4 left.
  const art::SquareGrid& grid = game.layout.grid;
  platform::DisplayAdapter& display = game.machine.pc.display();
  if (step.gold) {
    art::drawGoldSquare(game.screen, grid, step.square);
    display.locate(game.layout.foundValue.row, game.layout.foundValue.column);
    display.print(platform::formatUsing("###", step.goldFoundAfter));
    display.locate(game.layout.leftValue.row, game.layout.leftValue.column);
    display.print(platform::formatUsing("###", game.goldCount - step.goldFoundAfter));
  } else {
    art::drawUncoveredSquare(game.screen, grid, step.square);
  }
  // Drawn after the square's picture, which would otherwise cover the digit.
  art::drawCountDigit(game.screen, grid, step.square, game.board.adjacentAt(step.square));
}

TEST(RevealFromTest, DrawsEachSquareOfTheFloodWithItsCountAndTheGoldCounters) {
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
    revealFrom(flood.screen, flood.layout, flood.board, flood.goldCount, {1, 1});

    LiveGame byHand(adapter, made, 5);
    // floodFrom changes the whole board first and returns the steps; drawing them in turn must end
    // in the same framebuffer as revealFrom. The board holds 3 bars of a count of 5, so the
    // counters finish at 3 found and 2 left.
    for (const RevealStep& step : floodFrom(byHand.board, {1, 1})) drawStepByHand(byHand, step);
    EXPECT_EQ(flood.board.goldFound, 3);
    EXPECT_EQ(byHand.board.goldFound, 3);
    EXPECT_EQ(flood.pixels(), byHand.pixels());
  }
}

TEST(RevealFromTest, AGoldBarIsPaintedAndCountedAndTheCountersReprinted) {
  const HandMadeBoard made = makeBoard({"G.", ".*"});
  LiveGame game(platform::Adapter::Vga, made, 4);
  game.board.goldFound = 1;
  revealFrom(game.screen, game.layout, game.board, game.goldCount, {0, 0});
  EXPECT_EQ(game.board.goldFound, 2);
  EXPECT_EQ(game.board.stateAt({0, 0}), SquareState::Uncovered);

  LiveGame expected(platform::Adapter::Vga, made, 4);
  art::drawGoldSquare(expected.screen, expected.layout.grid, {0, 0});
  platform::DisplayAdapter& display = expected.machine.pc.display();
  // The cells are written out rather than read from the layout, so a counter that moves there is
  // noticed. One bar found before plus this one makes 2, and 4 - 2 leaves 2, hence the same text
  // twice, padded to three characters.
  display.locate(3, 6);
  display.print("  2");
  display.locate(3, 20);
  display.print("  2");
  art::drawCountDigit(expected.screen, expected.layout.grid, {0, 0}, 1);
  EXPECT_EQ(game.pixels(), expected.pixels());

  // A square without gold: the uncovered picture and its number, no counter.
  LiveGame plain(platform::Adapter::Vga, made, 4);
  revealFrom(plain.screen, plain.layout, plain.board, plain.goldCount, {0, 1});
  LiveGame plainExpected(platform::Adapter::Vga, made, 4);
  art::drawUncoveredSquare(plainExpected.screen, plainExpected.layout.grid, {0, 1});
  art::drawCountDigit(plainExpected.screen, plainExpected.layout.grid, {0, 1}, 1);
  EXPECT_EQ(plain.pixels(), plainExpected.pixels());
  EXPECT_EQ(plain.board.goldFound, 0);
}

}  // namespace
}  // namespace game
