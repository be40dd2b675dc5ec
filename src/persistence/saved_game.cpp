// The saved game "zr.tmp": written line by line, read back only as a game the program wrote.
#include "persistence/saved_game.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace persistence {
namespace {

// Writes a game as the lines of "zr.tmp" and reads them back, refusing contents that contradict
// themselves. parseSavedGame takes the carried line, then six numbers, then four numbers a square,
// column by column, in the order formatSavedGame writes them. The options are checked before the
// squares because they decide how many are read and where they are stored; totals and neighbour
// counts have to wait for the whole board. Every step reports through one SavedGameResult, which
// gets its game only after the last check.
constexpr std::string_view kLineEnd = "\r\n";
constexpr int kFirstSquareLine = 8;

void addNumberLine(std::string& bytes, long value) {
  bytes += numberField(value);
  bytes += kLineEnd;
}

std::string lineText(int line) {
  return "line " + std::to_string(line) + ": ";
}

// Always returns false, so that a check can record its error and fail in one statement.
bool refuse(SavedGameResult& result, int line, const std::string& what) {
  result.valid = false;
  result.error = {kErrorBadContents, line, lineText(line) + what};
  return false;
}

// The line on which a square's first value (its mine) is stored.
int squareLine(int row, int column, int rows) {
  return kFirstSquareLine + 4 * (column * rows + row);
}

// The options' lines: rows and columns within the profile and the table, enough squares.
bool checkOptions(SavedGameResult& result, const game::BoardOptions& options, int maxRows,
                  int maxColumns) {
  // The opening screen keeps COLOR to what its three places can show.
  if (options.backgroundColor < -99 || options.backgroundColor > 999) {
    return refuse(result, 2,
                  "COLOR " + std::to_string(options.backgroundColor) + " is outside -99 to 999");
  }
  // The caller's limits can only narrow the table's, never widen them.
  const int rowLimit = std::min(maxRows, game::MaxBoardRows);
  const int columnLimit = std::min(maxColumns, game::MaxBoardColumns);
  if (options.columns < 1 || options.columns > columnLimit) {
    return refuse(result, 5,
                  "COLUMNS " + std::to_string(options.columns) + " is outside 1 to " +
                      std::to_string(columnLimit));
  }
  if (options.rows < 1 || options.rows > rowLimit) {
    return refuse(
        result, 6,
        "ROWS " + std::to_string(options.rows) + " is outside 1 to " + std::to_string(rowLimit));
  }
  if (options.mineCount < 1) {
    return refuse(result, 3, "MINES " + std::to_string(options.mineCount) + " is below 1");
  }
  if (options.goldCount < 1) {
    return refuse(result, 4, "GOLD BARS " + std::to_string(options.goldCount) + " is below 1");
  }
  // Comes last, when both sizes are in range and both counts are at least 1. The fault may lie in
  // any of four lines; it is reported on the MINES line.
  if (!game::hasRoomFor(options.rows, options.columns, options.mineCount, options.goldCount)) {
    return refuse(result, 3,
                  "MINES " + std::to_string(options.mineCount) + " and GOLD BARS " +
                      std::to_string(options.goldCount) + " do not fit " +
                      std::to_string(options.rows) + " x " + std::to_string(options.columns) +
                      " squares");
  }
  return true;
}

// One square's four lines, each checked before it is stored.
bool readSquare(SavedGameResult& result, NumberReader& reader, game::Board& board, int row,
                int column, int rows) {
  // Worked out, not asked of the reader, which has already passed all four lines when the values
  // are checked. The two agree because readWholeNumberLine takes exactly one line for each value.
  const int line = squareLine(row, column, rows);
  std::int16_t mine = 0;
  std::int16_t state = 0;
  std::int16_t adjacent = 0;
  std::int16_t gold = 0;
  // The order of the file's four lines. On failure the reader has filled result.error itself, so
  // refuse is not called.
  for (std::int16_t* value : {&mine, &state, &adjacent, &gold}) {
    if (!reader.readWholeNumberLine(*value, result.error)) return false;
  }
  const std::string square =
      "square (row " + std::to_string(row) + ", column " + std::to_string(column) + ")";
  if (mine != 0 && mine != 1) {
    return refuse(result, line, square + " has mine " + std::to_string(mine) + ", not 0 or 1");
  }
  if (state < 0 || state > 3) {
    return refuse(result, line + 1,
                  square + " has state " + std::to_string(state) + ", not 0 to 3");
  }
  if (gold != 0 && gold != 1) {
    return refuse(result, line + 3, square + " has gold " + std::to_string(gold) + ", not 0 or 1");
  }
  if (mine == 1 && gold == 1) {
    return refuse(result, line + 3, square + " holds both a mine and a gold bar");
  }
  if (mine == 1 && state == static_cast<int>(game::SquareState::Uncovered)) {
    return refuse(result, line + 1, square + " is an uncovered mine");
  }
  // Board::index takes no row count, so a square's place in the table is not its place in the
  // file; squareLine gives the latter.
  const std::size_t at = game::Board::index({row, column});
  board.mine[at] = mine;
  board.state[at] = state;
  // Stored as read: neighbours in later rows and columns are not known yet, so checkBoard compares
  // this count.
  board.adjacentMines[at] = adjacent;
  board.gold[at] = gold;
  return true;
}

// The whole board against the options: totals, neighbour counts and the gold found.
bool checkBoard(SavedGameResult& result, const game::Board& board,
                const game::BoardOptions& options) {
  const int rows = options.rows;
  const int columns = options.columns;
  int mines = 0;
  int golds = 0;
  int goldUncovered = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const game::Square square{row, column};
      mines += board.hasMine(square) ? 1 : 0;
      golds += board.hasGold(square) ? 1 : 0;
      if (board.hasGold(square) && board.stateAt(square) == game::SquareState::Uncovered) {
        ++goldUncovered;
      }
      // Needs every mine in place. These counts are compared before the totals, so a changed mine
      // is reported at the first square met whose count disagrees, which need not be the changed
      // one.
      const int expected = game::countNeighbourMines(board, square);
      if (board.adjacentAt(square) != expected) {
        return refuse(result, squareLine(row, column, rows) + 2,
                      "square (row " + std::to_string(row) + ", column " + std::to_string(column) +
                          ") counts " + std::to_string(board.adjacentAt(square)) +
                          " neighbouring mines, the board has " + std::to_string(expected));
      }
    }
  }
  if (mines != options.mineCount) {
    return refuse(result, 3,
                  "MINES is " + std::to_string(options.mineCount) + " but the board holds " +
                      std::to_string(mines));
  }
  if (golds != options.goldCount) {
    return refuse(result, 4,
                  "GOLD BARS is " + std::to_string(options.goldCount) + " but the board holds " +
                      std::to_string(golds));
  }
  // The stored count must equal the gold squares that are uncovered, since both are kept in the
  // file and could differ.
  if (board.goldFound != goldUncovered) {
    return refuse(result, 7,
                  "gold found " + std::to_string(board.goldFound) + " but " +
                      std::to_string(goldUncovered) + " gold bars are uncovered");
  }
  // A game still in play has at least one bar left: with 5 gold bars, 4 found is the most
  // accepted.
  if (board.goldFound >= options.goldCount) {
    return refuse(result, 7, "every gold bar is found: the game was already won");
  }
  return true;
}

}  // namespace

std::string formatSavedGame(const SavedGame& game) {
  const game::BoardOptions& options = game.options;
  std::string bytes = game.carriedLine;
  bytes += kLineEnd;
  for (long value : {options.backgroundColor, options.mineCount, options.goldCount, options.columns,
                     options.rows, game.board.goldFound}) {
    addNumberLine(bytes, value);
  }
  // The lines above come from the options and the loops below from the board. Were the two to
  // differ, the file would hold another number of squares than its own header announces.
  assert(options.rows == game.board.rows && options.columns == game.board.columns);
  const int rows = game.board.rows;
  const int columns = game.board.columns;
  // Columns outside, rows inside: parseSavedGame and squareLine count on this order.
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const std::size_t at = game::Board::index({row, column});
      addNumberLine(bytes, game.board.mine[at]);
      addNumberLine(bytes, game.board.state[at]);
      addNumberLine(bytes, game.board.adjacentMines[at]);
      addNumberLine(bytes, game.board.gold[at]);
    }
  }
  return bytes;
}

platform::FileWriteResult writeSavedGame(platform::FileStore& files, const SavedGame& game) {
  return files.replace(kSavedGameFileName, formatSavedGame(game));
}

SavedGameResult parseSavedGame(std::string_view bytes, int maxRows, int maxColumns) {
  SavedGameResult result;
  // Set before the first check, so that every early return tells a file that is there but unusable
  // from one that is missing.
  result.found = true;
  NumberReader reader(bytes);
  SavedGame read;
  game::BoardOptions& options = read.options;
  if (!reader.readLine(read.carriedLine, result.error)) return result;
  // The carried line comes from line 1 of the setup file, which is read to 255 characters:
  // this program never writes a longer one.
  if (reader.line() == 1 && !reader.atEnd()) {
    // readLine stops after 255 characters without passing a line end, so line() is still 1 with
    // bytes left over. A line of exactly 255 characters has its end passed and is accepted.
    refuse(result, 1, "line 1 is longer than 255 characters");
    return result;
  }
  for (std::int16_t* value : {&options.backgroundColor, &options.mineCount, &options.goldCount,
                              &options.columns, &options.rows, &read.board.goldFound}) {
    if (!reader.readWholeNumberLine(*value, result.error)) return result;
  }
  if (!checkOptions(result, options, maxRows, maxColumns)) return result;
  // countNeighbourMines is given only the board and a square, so the board must carry its own size
  // before checkBoard runs.
  read.board.rows = options.rows;
  read.board.columns = options.columns;
  for (int column = 0; column < options.columns; ++column) {
    for (int row = 0; row < options.rows; ++row) {
      if (!readSquare(result, reader, read.board, row, column, options.rows)) return result;
    }
  }
  // Blank lines after the last square are accepted; anything else means the file and its ROWS and
  // COLUMNS disagree.
  if (!reader.onlyBlankRest()) {
    refuse(result, reader.line(), "more lines than the board needs");
    return result;
  }
  if (!checkBoard(result, read.board, options)) return result;
  result.valid = true;
  // Copied only now, so a refused file never hands over a half-read game.
  result.game = read;
  return result;
}

SavedGameResult readSavedGame(const platform::FileStore& files, int maxRows, int maxColumns) {
  const platform::FileReadResult file = files.read(kSavedGameFileName);
  if (file.status == platform::FileStatus::NotFound) return {};
  if (file.status == platform::FileStatus::Error) {
    SavedGameResult result;
    result.found = true;
    result.error = {kErrorBadContents, 0, file.message};
    return result;
  }
  return parseSavedGame(file.bytes, maxRows, maxColumns);
}

}  // namespace persistence
