// A fresh board: placement rules over many seeds, neighbour counts, and refused options.
#include "game/board.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

using game::BoardOptions;

// The options are 16-bit fields, so arguments must lie within that range; the refused cases go up
// to its top, 32767. The colour keeps its default, as placement does not need it.
BoardOptions sized(int rows, int columns, int mines, int gold) {
  BoardOptions options;
  options.rows = static_cast<std::int16_t>(rows);
  options.columns = static_cast<std::int16_t>(columns);
  options.mineCount = static_cast<std::int16_t>(mines);
  options.goldCount = static_cast<std::int16_t>(gold);
  return options;
}

// Mines around (row, column) counted the long way, for checking the board's own numbers.
int minesAround(const Board& board, int rows, int columns, int row, int column) {
  int count = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int y = row + dy;
      const int x = column + dx;
      // The square itself is left out, so a mine does not count itself. The bounds are those of
      // the board in play, not of the larger tables behind it.
      if ((dy != 0 || dx != 0) && y >= 0 && y < rows && x >= 0 && x < columns) {
        count += board.hasMine({y, x}) ? 1 : 0;
      }
    }
  }
  return count;
}

// An ASSERT that fails here leaves only this function, so a caller has to wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void expectFreshBoard(const Board& board, const BoardOptions& options) {
  const int rows = options.rows;
  const int columns = options.columns;
  int mines = 0;
  int gold = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const bool corner = row == 0 && column == 0;
      mines += board.hasMine({row, column}) ? 1 : 0;
      gold += board.hasGold({row, column}) ? 1 : 0;
      ASSERT_FALSE(board.hasMine({row, column}) && board.hasGold({row, column}))
          << row << "," << column;
      // A new game opens with its first square already uncovered; the rest of the board is
      // covered.
      ASSERT_EQ(board.stateAt({row, column}),
                corner ? SquareState::Uncovered : SquareState::Covered);
      ASSERT_EQ(board.adjacentAt({row, column}), minesAround(board, rows, columns, row, column))
          << row << "," << column;
      // The first square and its neighbours hold no mine, which is why the count at (0, 0) must
      // come out as 0 further down.
      if (row <= 1 && column <= 1) {
        ASSERT_FALSE(board.hasMine({row, column})) << row << "," << column;
      }
    }
  }
  // The totals must match exactly: two draws that landed on the same square and were both counted
  // would leave the board short.
  ASSERT_EQ(mines, options.mineCount);
  ASSERT_EQ(gold, options.goldCount);
  ASSERT_FALSE(board.hasGold({0, 0}));
  ASSERT_EQ(board.adjacentAt({0, 0}), 0);
  ASSERT_EQ(board.goldFound, 0);
}

// PrintTo makes a failing case appear under its name instead of as a row of bytes.
struct SizeCase {
  const char* name;
  BoardOptions options;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class FreshBoardTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FreshBoardTest, KeepsThePlacementRulesForEverySeed) {
  const BoardOptions& options = GetParam().options;
  Board board;
  // One board serves all 200 seeds, so after these leftovers each new game must also clear away
  // the one before it.
  board.goldFound = 7;  // leftovers of an earlier game
  board.state.fill(3);
  board.gold.fill(1);
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    RandomGenerator random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ASSERT_EQ(startNewGame(board, options, random), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(expectFreshBoard(board, options));
  }
}

// The full cases use up the board, where squares = mines + gold + 4: 2 x 3 = 1 + 1 + 4, 20 x 31 =
// 600 + 16 + 4 and 21 x 32 = 667 + 1 + 4. In these the last pieces have few squares left to land
// on, so placement has to keep going until it finds them.
INSTANTIATE_TEST_SUITE_P(Sizes, FreshBoardTest,
                         ::testing::Values(SizeCase{"OneRowSmallest", sized(1, 6, 1, 1)},
                                           SizeCase{"OneColumnSmallest", sized(6, 1, 1, 1)},
                                           SizeCase{"OneRowCrowded", sized(1, 32, 20, 8)},
                                           SizeCase{"TwoByThreeFull", sized(2, 3, 1, 1)},
                                           SizeCase{"ThreeByThreeFull", sized(3, 3, 2, 3)},
                                           SizeCase{"Default", sized(14, 16, 35, 10)},
                                           SizeCase{"LargestOptionFull", sized(20, 31, 600, 16)},
                                           SizeCase{"CapacityFullOfMines", sized(21, 32, 667, 1)},
                                           SizeCase{"CapacityFullOfGold", sized(21, 32, 1, 667)},
                                           SizeCase{"CapacitySparse", sized(21, 32, 1, 1)}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StartNewGameTest, SmallestOneRowBoardKeepsTheMineOffTheFirstTwoColumns) {
  // Only (0, 0) and (0, 1) of the exclusion block lie on a one-row board.
  std::vector<int> mineColumns(6, 0);
  // Mines and gold are counted apart because their rules differ: a mine keeps off columns 0 and 1,
  // gold off column 0 alone.
  std::vector<int> goldColumns(6, 0);
  const BoardOptions options = sized(1, 6, 1, 1);
  Board board;
  for (std::uint64_t seed = 0; seed < 500; ++seed) {
    RandomGenerator random(seed);
    ASSERT_EQ(startNewGame(board, options, random), std::nullopt);
    for (int column = 0; column < 6; ++column) {
      const auto at = static_cast<std::size_t>(column);
      mineColumns[at] += board.hasMine({0, column}) ? 1 : 0;
      goldColumns[at] += board.hasGold({0, column}) ? 1 : 0;
    }
  }
  EXPECT_EQ(mineColumns[0], 0);
  EXPECT_EQ(mineColumns[1], 0);
  EXPECT_EQ(goldColumns[0], 0);
  EXPECT_GT(goldColumns[1], 0);  // the neighbours of the first square may hold gold
  // With 500 games and four columns open to the mine, a count of 0 would mean that a column cannot
  // be reached.
  for (std::size_t column = 2; column < 6; ++column) EXPECT_GT(mineColumns[column], 0) << column;
}

TEST(StartNewGameTest, AFullBoardLeavesExactlyThreeFreeSquaresBesidesTheFirst) {
  const BoardOptions options = sized(4, 5, 9, 7);  // 20 = 9 + 7 + 4
  Board board;
  for (std::uint64_t seed = 0; seed < 100; ++seed) {
    RandomGenerator random(seed);
    ASSERT_EQ(startNewGame(board, options, random), std::nullopt);
    int empty = 0;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 5; ++column) {
        if (!board.hasMine({row, column}) && !board.hasGold({row, column})) ++empty;
      }
    }
    EXPECT_EQ(empty, 4) << "seed " << seed;  // (0, 0) and three more
  }
}

TEST(StartNewGameTest, TheFirstMineLiesWhereTheFirstTwoDrawsPointColumnThenRow) {
  // On a tall, narrow board a row-first draw would land elsewhere.
  const BoardOptions options = sized(13, 7, 1, 1);
  int checked = 0;
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    // A second generator with the same seed shows in advance the numbers that startNewGame will
    // draw. The column must be taken first here too, or the pair would be swapped.
    RandomGenerator peek(seed);
    // A draw of 0.5 gives floor(7 * 0.5) = 3 for the column; the same draw for the row gives
    // floor(13 * 0.5) = 6.
    const int column = static_cast<int>(std::floor(options.columns * peek.next()));
    const int row = static_cast<int>(std::floor(options.rows * peek.next()));
    if (row <= 1 && column <= 1) continue;  // a failed draw: the next pair decides
    RandomGenerator random(seed);
    Board board;
    ASSERT_EQ(startNewGame(board, options, random), std::nullopt);
    EXPECT_TRUE(board.hasMine({row, column})) << "seed " << seed;
    ++checked;
  }
  // Only 4 of the 91 squares lead to a skip, about 13 of the 300 seeds, so this bound catches a
  // loop that skips nearly everything and proves nothing.
  EXPECT_GT(checked, 250);
}

TEST(StartNewGameTest, ASecondGameContinuesTheRandomSequence) {
  const BoardOptions options;
  // Both games draw from this one generator. If startNewGame seeded it afresh, the second board
  // would be a copy of the first.
  RandomGenerator random(42);
  Board first;
  Board second;
  ASSERT_EQ(startNewGame(first, options, random), std::nullopt);
  ASSERT_EQ(startNewGame(second, options, random), std::nullopt);
  EXPECT_NE(first.mine, second.mine);

  // Starting again from 42 must bring back both games in order, so the second one depends on the
  // seed and on the numbers used up by the first.
  RandomGenerator again(42);
  Board repeat;
  ASSERT_EQ(startNewGame(repeat, options, again), std::nullopt);
  EXPECT_EQ(repeat.mine, first.mine);
  EXPECT_EQ(repeat.gold, first.gold);
  Board secondAgain;
  ASSERT_EQ(startNewGame(secondAgain, options, again), std::nullopt);
  EXPECT_EQ(secondAgain.mine, second.mine);
  EXPECT_EQ(secondAgain.gold, second.gold);
}

struct RefusedCase {
  const char* name;
  BoardOptions options;
  friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedOptionsTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOptionsTest, ChangeNothing) {
  const BoardOptions& options = GetParam().options;
  // The check on its own and startNewGame below must agree on what is refused.
  ASSERT_NE(boardOptionsProblem(options), std::nullopt);

  RandomGenerator random(7);
  Board board;
  // The board first gets a valid game, 3 + 3 + 4 = 10 of its 25 squares, so that there is
  // something to lose.
  ASSERT_EQ(startNewGame(board, sized(5, 5, 3, 3), random), std::nullopt);
  // A mark and two pieces of found gold make this a game in progress; clearing the board before
  // checking the options would wipe them out.
  board.setState({2, 2}, SquareState::BombMark);
  board.goldFound = 2;
  const Board before = board;
  // This copy stands at the same point of the sequence. If the refused call drew even one number,
  // the next bits of the two would no longer match.
  RandomGenerator untouched = random;

  const std::optional<std::string> problem = startNewGame(board, options, random);
  ASSERT_TRUE(problem.has_value());
  EXPECT_FALSE(problem->empty());
  EXPECT_EQ(board.state, before.state);
  EXPECT_EQ(board.mine, before.mine);
  EXPECT_EQ(board.adjacentMines, before.adjacentMines);
  EXPECT_EQ(board.gold, before.gold);
  EXPECT_EQ(board.goldFound, before.goldFound);
  EXPECT_EQ(random.nextBits(), untouched.nextBits());  // no number was drawn
}

// The cases about room break the rule of mines + gold + 4 squares: 2 + 1 + 4 = 7 on a board of 6,
// and 667 + 2 + 4 = 673 on one of 672. In the last case 32767 + 32767 = 65534 would wrap to -2 in
// 16 bits and seem to fit, so the sum needs a wider type.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedOptionsTest,
    ::testing::Values(RefusedCase{"NoRows", sized(0, 16, 35, 10)},
                      RefusedCase{"NegativeRows", sized(-3, 16, 35, 10)},
                      RefusedCase{"RowsPastTheTables", sized(22, 16, 35, 10)},
                      RefusedCase{"HugeRows", sized(32767, 32767, 35, 10)},
                      RefusedCase{"NoColumns", sized(14, 0, 35, 10)},
                      RefusedCase{"ColumnsPastTheTables", sized(14, 33, 35, 10)},
                      RefusedCase{"NoMines", sized(14, 16, 0, 10)},
                      RefusedCase{"NegativeMines", sized(14, 16, -5, 10)},
                      RefusedCase{"NoGold", sized(14, 16, 35, 0)},
                      RefusedCase{"NoRoomForOneMore", sized(1, 6, 2, 1)},
                      RefusedCase{"OneSquare", sized(1, 1, 1, 1)},
                      RefusedCase{"MoreThanTheCapacity", sized(21, 32, 667, 2)},
                      RefusedCase{"SumOverflowsSixteenBits", sized(21, 32, 32767, 32767)}),
    [](const auto& param) { return std::string(param.param.name); });

// These lie just inside the limits: 1 + 1 + 4 = 6 squares, 667 + 1 + 4 = 672 and 16 + 1 + 4 = 21.
// One more mine on any of the three sized boards would be refused.
TEST(BoardOptionsProblemTest, AcceptsTheLimits) {
  EXPECT_EQ(boardOptionsProblem(BoardOptions{}), std::nullopt);
  EXPECT_EQ(boardOptionsProblem(sized(1, 6, 1, 1)), std::nullopt);
  EXPECT_EQ(boardOptionsProblem(sized(21, 32, 667, 1)), std::nullopt);
  EXPECT_EQ(boardOptionsProblem(sized(21, 1, 16, 1)), std::nullopt);
}

// The boards are set up by hand, without startNewGame, because its rules would never allow a mine
// on the first square or its neighbours.
TEST(CountAdjacentMinesTest, CornersEdgesAndMineSquares) {
  Board board;
  board.rows = 3;
  board.columns = 4;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) board.mine[Board::index({row, column})] = 1;
  }
  // Were this mine read, the corner (0, 3) would come out as 4 instead of 3; the one below it
  // would do the same to (2, 0).
  board.mine[Board::index({0, 4})] = 1;  // outside the 3 x 4 board: never read
  board.mine[Board::index({3, 0})] = 1;
  countAdjacentMines(board);
  EXPECT_EQ(board.adjacentAt({0, 0}), 3);  // corners
  EXPECT_EQ(board.adjacentAt({0, 3}), 3);
  EXPECT_EQ(board.adjacentAt({2, 0}), 3);
  EXPECT_EQ(board.adjacentAt({2, 3}), 3);
  EXPECT_EQ(board.adjacentAt({0, 1}), 5);  // edges
  EXPECT_EQ(board.adjacentAt({1, 0}), 5);
  EXPECT_EQ(board.adjacentAt({2, 2}), 5);
  // A full count of 8 rather than 9 shows that the mine on the square itself is left out.
  EXPECT_EQ(board.adjacentAt({1, 1}), 8);  // inner squares, themselves mines
  EXPECT_EQ(board.adjacentAt({1, 2}), 8);

  Board strip;  // one row: two neighbours at most
  strip.rows = 1;
  strip.columns = 3;
  strip.mine[Board::index({0, 0})] = 1;
  strip.mine[Board::index({0, 2})] = 1;
  strip.mine[Board::index({1, 1})] = 1;  // the spare row below is not part of the board
  countAdjacentMines(strip);
  // The only neighbour on the board is (0, 1), which is free. Reading the spare row would give 1
  // here and 3 instead of 2 in the middle.
  EXPECT_EQ(strip.adjacentAt({0, 0}), 0);
  EXPECT_EQ(strip.adjacentAt({0, 1}), 2);
  EXPECT_EQ(strip.adjacentAt({0, 2}), 0);
}

}  // namespace
}  // namespace game
