// A second reader of the saved game "zr.tmp", written plainly from the format's rules: line 1,
// COLOR, MINES, GOLD BARS, COLUMNS, ROWS, the gold found, then four lines a square, column by
// column; accepted only as a game the program could have written.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "reference_text_file.h"

namespace fuzzing::reference {

struct SavedSquare {
  int mine = 0;
  int state = 0;  // 0 covered, 1 uncovered, 2 bomb mark, 3 question mark
  int adjacent = 0;
  int gold = 0;
};

// Something wrong with a file, and the lines a reader may name for it: a value's own line, or
// each line of the values that disagree.
struct FileProblem {
  int error = 0;
  std::vector<int> lines;
  std::string what;
};

struct SavedGameReading {
  std::vector<FileProblem> problems;  // none: the game is accepted
  std::string carriedLine;
  // COLOR, MINES, GOLD BARS, COLUMNS, ROWS, gold found: lines 2 to 7.
  std::array<int, 6> header{};
  std::vector<SavedSquare> squares;  // column by column, rows within a column
};

// The lines from 8 on: square i of the file holds its four values on lines 8 + 4i to 11 + 4i.
inline int squareLine(int square) {
  return 8 + 4 * square;
}

inline void addProblem(SavedGameReading& game, int error, std::vector<int> lines,
                       std::string what) {
  game.problems.push_back({error, std::move(lines), std::move(what)});
}

// The values from line 2 on, one a line, each a whole number of 16 bits.
struct ValueLines {
  const TextFile& file;
  SavedGameReading& game;
  std::size_t next = 0;

  bool read(int& value) {
    if (next == file.rest.size() ||
        (!file.rest[next].closed && trimmed(file.rest[next].text).empty())) {
      addProblem(game, kPastEnd, {file.pastEndLine}, "the file ends early");
      return false;
    }
    const Line& line = file.rest[next++];
    if (!isWholeNumber(line.text)) {
      addProblem(game, kNotWritten, {line.number}, "not one whole number");
      return false;
    }
    const std::optional<int> number = fieldValue(trimmed(line.text));
    if (!number) {
      addProblem(game, kOverflow, {line.number}, "too large for 16 bits");
      return false;
    }
    value = *number;
    return true;
  }
};

// Lines 2 to 7: each value in its range, and room on the board for the mines and gold bars.
inline void checkHeader(SavedGameReading& game, int maxRows, int maxColumns) {
  const auto [color, mines, golds, columns, rows, goldFound] = game.header;
  if (color < -99 || color > 999) addProblem(game, kNotWritten, {2}, "COLOR outside -99 to 999");
  if (columns < 1 || columns > maxColumns) {
    addProblem(game, kNotWritten, {5}, "COLUMNS out of range");
  }
  if (rows < 1 || rows > maxRows) addProblem(game, kNotWritten, {6}, "ROWS out of range");
  if (mines < 1) addProblem(game, kNotWritten, {3}, "MINES below 1");
  if (golds < 1) addProblem(game, kNotWritten, {4}, "GOLD BARS below 1");
  if (rows * columns < mines + golds + 4) {
    addProblem(game, kNotWritten, {3, 4, 5, 6}, "the mines and gold bars do not fit");
  }
}

// The four values of the square whose lines start at `line`.
inline void checkSquare(SavedGameReading& game, const SavedSquare& square, int line) {
  if (square.mine != 0 && square.mine != 1)
    addProblem(game, kNotWritten, {line}, "mine not 0 or 1");
  if (square.state < 0 || square.state > 3) {
    addProblem(game, kNotWritten, {line + 1}, "state not 0 to 3");
  }
  if (square.gold != 0 && square.gold != 1) {
    addProblem(game, kNotWritten, {line + 3}, "gold not 0 or 1");
  }
  if (square.mine == 1 && square.gold == 1) {
    addProblem(game, kNotWritten, {line, line + 3}, "a mine and a gold bar");
  }
  if (square.mine == 1 && square.state == 1) {
    addProblem(game, kNotWritten, {line, line + 1}, "an uncovered mine");
  }
}

// Only blank lines may follow the board, whose last value is on the line before `next`.
inline void checkNothingAfter(SavedGameReading& game, const TextFile& file, std::size_t next) {
  for (std::size_t i = next; i < file.rest.size(); ++i) {
    if (!trimmed(file.rest[i].text).empty()) {
      addProblem(game, kNotWritten, {file.rest[next - 1].number + 1}, "lines after the board");
      return;
    }
  }
}

// The squares are stored column by column.
inline const SavedSquare& squareAt(const SavedGameReading& game, int row, int column) {
  const int rows = game.header[4];
  return game.squares[static_cast<std::size_t>(column) * static_cast<std::size_t>(rows) +
                      static_cast<std::size_t>(row)];
}

inline int minesAround(const SavedGameReading& game, int row, int column) {
  const int columns = game.header[3];
  const int rows = game.header[4];
  int neighbours = 0;
  for (int r = row - 1; r <= row + 1; ++r) {
    for (int c = column - 1; c <= column + 1; ++c) {
      const bool onBoard = r >= 0 && r < rows && c >= 0 && c < columns;
      if (onBoard && (r != row || c != column) && squareAt(game, r, c).mine == 1) ++neighbours;
    }
  }
  return neighbours;
}

// Every count of mines around a square is right, and the header's totals are the board's.
inline void checkBoard(SavedGameReading& game) {
  const auto [color, mines, golds, columns, rows, goldFound] = game.header;
  int minesHeld = 0;
  int goldsHeld = 0;
  int goldsUncovered = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const SavedSquare& square = squareAt(game, row, column);
      if (square.adjacent != minesAround(game, row, column)) {
        addProblem(game, kNotWritten, {squareLine(column * rows + row) + 2},
                   "a wrong count of mines");
      }
      minesHeld += square.mine;
      goldsHeld += square.gold;
      if (square.gold == 1 && square.state == 1) ++goldsUncovered;
    }
  }
  if (minesHeld != mines) addProblem(game, kNotWritten, {3}, "MINES is not the mines on the board");
  if (goldsHeld != golds) {
    addProblem(game, kNotWritten, {4}, "GOLD BARS is not the gold on the board");
  }
  if (goldFound != goldsUncovered) {
    addProblem(game, kNotWritten, {7}, "gold found is not as uncovered");
  }
  if (goldFound >= golds) {
    addProblem(game, kNotWritten, {7}, "every gold bar found: a game already won");
  }
}

inline SavedGameReading readSavedGame(std::string_view bytes, int maxRows, int maxColumns) {
  SavedGameReading game;
  const TextFile file = splitLines(bytes);
  if (file.empty) {
    addProblem(game, kPastEnd, {1}, "an empty file");
    return game;
  }
  game.carriedLine = file.firstLine;
  if (!file.rest.empty() && file.rest.front().number == 1) {
    addProblem(game, kNotWritten, {1}, "a first line longer than 255 characters");
    return game;
  }

  ValueLines values{file, game};
  for (int& value : game.header) {
    if (!values.read(value)) return game;
  }
  checkHeader(game, maxRows, maxColumns);
  if (!game.problems.empty()) return game;

  const int squares = game.header[3] * game.header[4];
  for (int i = 0; i < squares; ++i) {
    SavedSquare square;
    for (int* value : {&square.mine, &square.state, &square.adjacent, &square.gold}) {
      if (!values.read(*value)) return game;
    }
    checkSquare(game, square, squareLine(i));
    game.squares.push_back(square);
  }
  if (!game.problems.empty()) return game;
  checkNothingAfter(game, file, values.next);
  checkBoard(game);
  return game;
}

}  // namespace fuzzing::reference
