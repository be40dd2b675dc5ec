// The saved game: its bytes, round trips of whole games, and the files it refuses.
#include "persistence/saved_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "persistence/file_store_fixture.h"
#include "support/child_process.h"

namespace persistence {
namespace {

using game::SquareState;

// Counts the mines around each square and writes them into the board. The mines must be in place
// before the call, because the counts are taken from board.mine as it stands. The parser refuses a
// game whose stored counts disagree with its mines, so a test game that is to be read back needs
// this step.
void countMines(game::Board& board, int rows, int columns) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      int count = 0;
      for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
          // The range tests stand before the table lookup, so Board::index gets no coordinate
          // outside rows and columns. The last test leaves out the square itself: a mine doesn't
          // count as its own neighbour.
          if (r >= 0 && r < rows && c >= 0 && c < columns && (r != row || c != column)) {
            count += board.mine[game::Board::index({r, c})];
          }
        }
      }
      board.adjacentMines[game::Board::index({row, column})] = static_cast<std::int16_t>(count);
    }
  }
}

// A game in play: mines and gold placed at random, squares in every state, some gold found.
SavedGame randomGame(std::mt19937& random, int rows, int columns) {
  SavedGame game;
  game.carriedLine = "game " + std::to_string(random() % 1000);
  const int squares = rows * columns;
  // Mines run from 1 to squares / 3 and gold bars from 1 to squares / 4, so together they stay
  // below the number of squares. The board needs at least 4 squares, or the modulus for the gold
  // bars would be zero.
  const int mines = 1 + static_cast<int>(random() % static_cast<unsigned>(squares / 3));
  const int golds = 1 + static_cast<int>(random() % static_cast<unsigned>(squares / 4));
  game.options = {static_cast<std::int16_t>(rows), static_cast<std::int16_t>(columns),
                  static_cast<std::int16_t>(mines), static_cast<std::int16_t>(golds),
                  static_cast<std::int16_t>(random() % 64)};
  // Shuffling the square numbers and taking them from the front gives distinct squares. No square
  // can then hold both a mine and gold, which the parser refuses.
  std::vector<int> order(static_cast<std::size_t>(squares));
  for (int i = 0; i < squares; ++i) order[static_cast<std::size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), random);
  game::Board& board = game.board;
  board.rows = rows;
  board.columns = columns;
  // The first `mines` entries of the shuffled order become mines and the next `golds` entries
  // become gold, so the totals match those put into the options above.
  for (int i = 0; i < mines + golds; ++i) {
    // A square number is split into row and column by the board's width: with 31 columns, number
    // 40 is row 1, column 9. Board::index then gives the place in the tables.
    const std::size_t at = game::Board::index({order[static_cast<std::size_t>(i)] / columns,
                                               order[static_cast<std::size_t>(i)] % columns});
    (i < mines ? board.mine : board.gold)[at] = 1;
  }
  // This has to follow the placing of the mines, or the counts would stay at zero and the game
  // would be refused when read.
  countMines(board, rows, columns);
  // The first gold square met in row order is forced to stay covered. goldFound therefore ends
  // below the number of gold bars; a game with its gold all found is refused.
  bool keptOneGoldCovered = false;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::size_t at = game::Board::index({row, column});
      std::int16_t state = static_cast<std::int16_t>(random() % 4);
      // State 1 is an uncovered square, and a saved game may not hold an uncovered mine, so that
      // draw is turned into state 2.
      if (board.mine[at] != 0 && state == 1) state = 2;
      if (board.gold[at] != 0 && !keptOneGoldCovered) {
        state = 0;
        keptOneGoldCovered = true;
      }
      board.state[at] = state;
      // goldFound must equal the number of gold squares in state 1, because the parser checks the
      // stored number against the squares.
      if (board.gold[at] != 0 && state == 1) ++board.goldFound;
    }
  }
  return game;
}

// Compares the header values first and then the four tables square by square. The loops take their
// size from the written game, so a wrong size in the read one can't shorten the comparison. A
// failing ASSERT leaves this helper at the first differing square, but the calling test goes on.
void expectSameGame(const SavedGame& read, const SavedGame& written) {
  EXPECT_EQ(read.carriedLine, written.carriedLine);
  EXPECT_EQ(read.options, written.options);
  EXPECT_EQ(read.board.goldFound, written.board.goldFound);
  for (int row = 0; row < written.options.rows; ++row) {
    for (int column = 0; column < written.options.columns; ++column) {
      const std::size_t at = game::Board::index({row, column});
      ASSERT_EQ(read.board.mine[at], written.board.mine[at]);
      ASSERT_EQ(read.board.state[at], written.board.state[at]);
      ASSERT_EQ(read.board.adjacentMines[at], written.board.adjacentMines[at]);
      ASSERT_EQ(read.board.gold[at], written.board.gold[at]);
    }
  }
}

// Splits at CR LF and drops the separators; a lone CR or LF would stay inside its line.
// "a\r\n\r\n" gives two lines, "a" and an empty one. Text after the last CR LF is not returned but
// fails the expectation below, since `start` then stops short of the end.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
  return lines;
}

// Undoes linesOf: lines that were split and not changed give the same bytes again. The refusal
// cases depend on this to change single lines and leave the rest alone.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST(SavedGame, BeginsWithTheBytesOfAFreshDefaultGame) {
  // The options are left at their defaults, while the board's size is set by hand to match them.
  // Uncovering the first square gives one of its four values a setting unlike the others, so their
  // order shows in the bytes.
  SavedGame fresh;
  fresh.board.rows = 14;
  fresh.board.columns = 16;
  fresh.board.setState({0, 0}, SquareState::Uncovered);
  // Eleven lines: the seven header lines, beginning with the empty carried line, and the four
  // values of the first square.
  const std::string expected =
      "\x0d\x0a"
      "\x20\x31\x30\x20\x0d\x0a"
      "\x20\x33\x35\x20\x0d\x0a"
      "\x20\x31\x30\x20\x0d\x0a"
      "\x20\x31\x36\x20\x0d\x0a"
      "\x20\x31\x34\x20\x0d\x0a"
      "\x20\x30\x20\x0d\x0a"
      "\x20\x30\x20\x0d\x0a"
      "\x20\x31\x20\x0d\x0a"
      "\x20\x30\x20\x0d\x0a"
      "\x20\x30\x20\x0d\x0a";
  const std::string bytes = formatSavedGame(fresh);
  EXPECT_EQ(bytes.substr(0, expected.size()), expected);
  // Seven header lines and four values for each of 14 x 16 squares make 903 lines.
  EXPECT_EQ(linesOf(bytes).size(), 7u + 4u * 14u * 16u);
}

TEST(SavedGame, StoresSquaresColumnByColumn) {
  SavedGame game;
  // The adjacent counts are left at zero although there is a mine. That is enough here, because
  // the game is only formatted and not parsed.
  game.options = {2, 3, 1, 1, 10};
  game.board.rows = 2;
  game.board.columns = 3;
  game.board.mine[game::Board::index({1, 0})] = 1;  // column 0, row 1: the second square
  game.board.gold[game::Board::index({0, 1})] = 1;  // column 1, row 0: the third square
  const std::vector<std::string> lines = linesOf(formatSavedGame(game));
  ASSERT_EQ(lines.size(), 7u + 4u * 6u);
  // The vector counts from 0, so the header takes 0 to 6 and square n, also counted from 0, starts
  // at 7 + 4 * n. The mine of square 1 is at 11 and the gold of square 2 at 7 + 8 + 3 = 18.
  EXPECT_EQ(lines[7 + 4], " 1 ");      // mine of the second square
  EXPECT_EQ(lines[7 + 8 + 3], " 1 ");  // gold of the third square
  // The gold value of the second square. Stored row by row, the second square would be (0, 1),
  // which has the gold, and this line would be 1.
  EXPECT_EQ(lines[7 + 4 + 3], " 0 ");
}

TEST(SavedGame, LargestBoardHas2487Lines) {
  std::mt19937 random(7);
  const SavedGame game = randomGame(random, 20, 31);
  const std::string bytes = formatSavedGame(game);
  // 7 + 4 * 20 * 31 = 2487.
  EXPECT_EQ(linesOf(bytes).size(), 2487u);
  const SavedGameResult result = parseSavedGame(bytes, 20, 31);
  ASSERT_TRUE(result.valid) << result.error.message;
  expectSameGame(result.game, game);
}

// A game the program saved in play: 20 x 31, a bomb mark, a question mark, 4 gold bars found.
TEST(SavedGame, ReadsAGameTheProgramSaved) {
  // Binary mode keeps the CR LF pairs as they are in the file; text mode may turn them into single
  // line feeds on some platforms.
  std::ifstream in(std::string(KARNOLITH_TEST_DATA) + "/saved_game_20x31.tmp", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // This also stops the test when the file could not be opened: `bytes` is then empty and has no
  // lines.
  ASSERT_EQ(linesOf(bytes).size(), 2487u);
  const SavedGameResult result = parseSavedGame(bytes, 20, 31);
  ASSERT_TRUE(result.valid) << result.error.message;
  EXPECT_EQ(result.game.carriedLine, "Sample game, \"20 x 31\"");
  EXPECT_EQ(result.game.options, (game::BoardOptions{20, 31, 99, 12, 10}));
  EXPECT_EQ(result.game.board.goldFound, 4);
  // One counter for each state. The parser refuses states below 0 and above 3, so a valid game
  // can't index outside this array.
  int marks[4] = {};
  for (int row = 0; row < 20; ++row) {
    for (int column = 0; column < 31; ++column)
      ++marks[result.game.board.state[game::Board::index({row, column})]];
  }
  EXPECT_EQ(marks[2], 1);
  EXPECT_EQ(marks[3], 1);
  EXPECT_EQ(formatSavedGame(result.game), bytes);

  const SavedGameResult underCga = parseSavedGame(bytes, 15, 30);
  EXPECT_FALSE(underCga.valid);
  EXPECT_EQ(underCga.error.line, 5);
}

TEST(SavedGame, RandomGamesRoundTrip) {
  std::mt19937 random(1995);
  for (int i = 0; i < 200; ++i) {
    // Rows fall in 2 to 20 and columns in 3 to 31, so each game fits the limits given to the
    // parser below.
    const int rows = 2 + static_cast<int>(random() % 19);
    const int columns = 3 + static_cast<int>(random() % 29);
    const SavedGame game = randomGame(random, rows, columns);
    const SavedGameResult result = parseSavedGame(formatSavedGame(game), 20, 31);
    ASSERT_TRUE(result.found);
    ASSERT_TRUE(result.valid) << rows << " x " << columns << ": " << result.error.message;
    expectSameGame(result.game, game);
  }
}

TEST(SavedGame, ReadsOtherLineEndsAndAMissingLastLineEnd) {
  std::mt19937 random(3);
  const SavedGame game = randomGame(random, 4, 5);
  std::string bytes = formatSavedGame(game);
  // Takes off the final CR and LF. The line feed variant is made from the shortened bytes, so both
  // variants lack their last line end.
  bytes.pop_back();
  bytes.pop_back();
  std::string lineFeeds;
  for (char c : bytes) {
    if (c != '\r') lineFeeds += c;
  }
  for (const std::string& variant : {bytes, lineFeeds}) {
    const SavedGameResult result = parseSavedGame(variant, 20, 31);
    ASSERT_TRUE(result.valid) << result.error.message;
    expectSameGame(result.game, game);
  }
}

// A small game whose lines the refusal cases below change one at a time. Rows 3, columns 4:
// square (row r, column c) starts at line 8 + 4 * (c * 3 + r).
SavedGame smallGame() {
  SavedGame game;
  game.options = {3, 4, 1, 2, 10};
  game::Board& board = game.board;
  board.rows = 3;
  board.columns = 4;
  board.mine[game::Board::index({1, 1})] = 1;
  board.gold[game::Board::index({0, 3})] = 1;
  board.gold[game::Board::index({2, 3})] = 1;
  countMines(board, 3, 4);
  board.setState({0, 0}, SquareState::Uncovered);
  // This uncovers one of the two gold bars, so goldFound has to be 1 below. The bar at (2, 3)
  // stays covered, which keeps the game unfinished and therefore valid.
  board.setState({0, 3}, SquareState::Uncovered);
  board.setState({1, 1}, SquareState::BombMark);
  board.goldFound = 1;
  return game;
}

// One way to spoil the small game, and the line that must be blamed for it. The two limits come
// last with defaults, so a case names them only when it needs a smaller screen.
struct Refusal {
  // Becomes the last part of the test's name, so it has to be unique among the cases and made of
  // letters and digits.
  const char* name;
  std::function<void(std::vector<std::string>&)> change;
  int line;  // the line the message names
  int maxRows = 20;
  int maxColumns = 31;
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, NameWhatIsWrongAndWhere) {
  const Refusal& c = GetParam();
  std::vector<std::string> lines = linesOf(formatSavedGame(smallGame()));
  // The unchanged lines must parse first. After that, a refusal can only come from the change or
  // from the case's own limits.
  ASSERT_TRUE(parseSavedGame(joinLines(lines), 20, 31).valid);
  c.change(lines);
  const SavedGameResult result = parseSavedGame(joinLines(lines), c.maxRows, c.maxColumns);
  // `found` stays true for a refused game: it tells that there is something saved, while `valid`
  // tells whether it can be played.
  EXPECT_TRUE(result.found);
  EXPECT_FALSE(result.valid);
  EXPECT_NE(result.error.number, 0);
  EXPECT_EQ(result.error.line, c.line) << result.error.message;
  EXPECT_NE(result.error.message.find("line " + std::to_string(c.line)), std::string::npos)
      << result.error.message;
}

// Line of square (row, column) of the small game, value 0 mine, 1 state, 2 adjacent, 3 gold.
constexpr std::size_t at(int row, int column, int value) {
  // A zero-based index into the lines: at(2, 1, 1) is 7 + 4 * (1 * 3 + 2) + 1 = 28. The expected
  // line numbers below count from 1, so the same place is written there as 8 + 4 * 5 + 1 = 29.
  return 7 + 4 * (static_cast<std::size_t>(column) * 3 + static_cast<std::size_t>(row)) +
         static_cast<std::size_t>(value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(
        Refusal{"Truncated", [](auto& l) { l.resize(l.size() - 3); }, 53},
        Refusal{"OnlyTheFirstLine", [](auto& l) { l.resize(1); }, 2},
        // the rest of a first line too long for the setup file would be read as COLOR
        Refusal{"FirstLineOver255", [](auto& l) { l[0] = std::string(255, 'L') + " 10 "; }, 1},
        Refusal{"StateSeven", [](auto& l) { l[at(2, 1, 1)] = " 7 "; }, 8 + 4 * 5 + 1},
        Refusal{"NegativeState", [](auto& l) { l[at(0, 0, 1)] = "-1 "; }, 9},
        Refusal{"NoRows", [](auto& l) { l[5] = " 0 "; }, 6},
        Refusal{"NinetyNineColumns", [](auto& l) { l[4] = " 99 "; }, 5},
        Refusal{"TwentyRowsUnderCga",
                [](auto& l) {
                  const SavedGame big = [] {
                    std::mt19937 random(20);
                    return randomGame(random, 20, 10);
                  }();
                  l = linesOf(formatSavedGame(big));
                },
                6, 15, 30},
        Refusal{"WrongAdjacentCount", [](auto& l) { l[at(0, 2, 2)] = " 0 "; }, 8 + 4 * 6 + 2},
        Refusal{"WrongGoldFound", [](auto& l) { l[6] = " 0 "; }, 7},
        Refusal{"AllGoldFound",
                [](auto& l) {
                  // Uncovers the second gold bar and raises the stored number to 2 along with it.
                  // With only one of the two changed, the count would be wrong and the refusal
                  // would have another cause.
                  l[at(2, 3, 1)] = " 1 ";
                  l[6] = " 2 ";
                },
                7},
        Refusal{"MineOfTwo", [](auto& l) { l[at(1, 1, 0)] = " 2 "; }, 8 + 4 * 4},
        Refusal{"MineAndGold", [](auto& l) { l[at(0, 3, 0)] = " 1 "; }, 8 + 4 * 9 + 3},
        Refusal{"UncoveredMine", [](auto& l) { l[at(1, 1, 1)] = " 1 "; }, 8 + 4 * 4 + 1},
        Refusal{"MineTotal", [](auto& l) { l[2] = " 2 "; }, 3},
        Refusal{"GoldTotal", [](auto& l) { l[3] = " 3 "; }, 4},
        Refusal{"TooFewSquares", [](auto& l) { l[3] = " 8 "; }, 3},
        Refusal{"NoMines", [](auto& l) { l[2] = " 0 "; }, 3},
        Refusal{"Fraction", [](auto& l) { l[at(0, 0, 2)] = " 1.5 "; }, 8 + 2},
        Refusal{"ColorTooWide", [](auto& l) { l[1] = " 1000 "; }, 2},
        Refusal{"EmptyNumberLine", [](auto& l) { l[1] = ""; }, 2},
        Refusal{"Overflow", [](auto& l) { l[1] = " 40000 "; }, 2},
        Refusal{"ExtraLines", [](auto& l) { l.push_back(" 0 "); }, 56}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

// Damaged files never reach past the tables: each is refused, or read as a sound game.
TEST(SavedGame, DamagedFilesAreRefusedOrSound) {
  std::mt19937 random(62);
  const std::string original = formatSavedGame(smallGame());
  // Mostly characters the format itself uses, so the damage often gives other numbers or shifted
  // lines and gets further into the parser than random bytes would.
  const std::string alphabet = " -0123456789\r\n,.x";
  for (int i = 0; i < 3000; ++i) {
    std::string bytes = original;
    for (int changes = 1 + static_cast<int>(random() % 3); changes > 0; --changes) {
      // At most three changes of at most four bytes each are made, so the text can't become empty
      // and the modulus can't be zero.
      const std::size_t at = random() % bytes.size();
      switch (random() % 3) {
        case 0:
          bytes[at] = alphabet[random() % alphabet.size()];
          break;
        case 1:
          // std::string::erase stops at the end of the text, so a count reaching past it is
          // harmless.
          bytes.erase(at, 1 + random() % 4);
          break;
        default:
          bytes.insert(at, 1, alphabet[random() % alphabet.size()]);
      }
    }
    const SavedGameResult result = parseSavedGame(bytes, 20, 31);
    if (!result.valid) {
      EXPECT_FALSE(result.error.message.empty());
      continue;
    }
    const game::BoardOptions& o = result.game.options;
    ASSERT_TRUE(o.rows >= 1 && o.rows <= 20 && o.columns >= 1 && o.columns <= 31);
    // An accepted game must also survive being written and read again, so damage can't slip
    // through as a game that the next load would refuse.
    EXPECT_EQ(parseSavedGame(formatSavedGame(result.game), 20, 31).valid, true);
  }
}

TEST_F(FileStoreFixture, MissingSavedGameIsNotFound) {
  const SavedGameResult result = readSavedGame(store, 20, 31);
  EXPECT_FALSE(result.found);
  EXPECT_FALSE(result.valid);
}

TEST_F(FileStoreFixture, SavingTwiceKeepsTheSecondGame) {
  std::mt19937 random(11);
  const SavedGame first = randomGame(random, 5, 6);
  // The second game differs from the first in size, so anything left over from the first file
  // would show.
  const SavedGame second = randomGame(random, 7, 8);
  ASSERT_TRUE(writeSavedGame(store, first).ok);
  ASSERT_TRUE(writeSavedGame(store, second).ok);
  const SavedGameResult result = readSavedGame(store, 20, 31);
  ASSERT_TRUE(result.valid) << result.error.message;
  expectSameGame(result.game, second);
}

TEST_F(FileStoreFixture, AFolderInTheWayOfTheSavedGameIsReported) {
  // A folder with the saved game's name can't be replaced by a file. The save has to report that
  // and leave the folder, and the read has to tell this apart from a missing game: found, but not
  // valid.
  std::filesystem::create_directory(directory / "zr.tmp");
  const platform::FileWriteResult written = writeSavedGame(store, smallGame());
  EXPECT_FALSE(written.ok);
  EXPECT_FALSE(written.message.empty());
  EXPECT_TRUE(std::filesystem::is_directory(directory / "zr.tmp"));
  const SavedGameResult read = readSavedGame(store, 20, 31);
  EXPECT_TRUE(read.found);
  EXPECT_FALSE(read.valid);
  EXPECT_FALSE(read.error.message.empty());
}

// A folder its user may not write: the save fails and the old game stays whole. The saved game
// itself may be written (by anybody, for the child that gives up root), so only the folder's
// protection stands in the way. Root writes into any folder, so root saves as nobody.
TEST_F(FileStoreFixture, AReadOnlyFolderLeavesTheOldGameWhole) {
  // An exit code apart from 0 and 1, which the child uses for a failed and a successful save.
  constexpr int kFolderWritable = 77;
  ASSERT_TRUE(writeSavedGame(store, smallGame()).ok);
  const std::string before = fileBytes("zr.tmp");
  namespace fs = std::filesystem;
  fs::permissions(directory / "zr.tmp", fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::group_write |
                                            fs::perms::others_read | fs::perms::others_write);
  // Read and execute without write: files in the folder can still be opened, but none can be
  // created, renamed or removed.
  fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
  const int code = testing_support::inChild(
      [this] {
        // Tries the protection before relying on it. If a new file can be made here in spite of
        // the permissions, the save would prove nothing and the test is skipped.
        if (std::ofstream(directory / "probe")) return kFolderWritable;
        std::mt19937 random(5);
        return writeSavedGame(store, randomGame(random, 9, 9)).ok ? 1 : 0;
      },
      testing_support::RunAs::NobodyWhenRoot);
  if (code == kFolderWritable) GTEST_SKIP() << "this user can write into read-only folders";
  EXPECT_EQ(code, 0) << "the save into a read-only folder did not fail";
  EXPECT_EQ(fileBytes("zr.tmp"), before);
}

}  // namespace
}  // namespace persistence
