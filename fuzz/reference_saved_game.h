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

inline SavedGameReading readSavedGame(std::string_view bytes, int maxRows, int maxColumns) {
  SavedGameReading game;
  auto problem = [&](int error, std::vector<int> lines, std::string what) {
    game.problems.push_back({error, std::move(lines), std::move(what)});
  };
  const TextFile file = splitLines(bytes);
  if (file.empty) {
    problem(kPastEnd, {1}, "an empty file");
    return game;
  }
  game.carriedLine = file.firstLine;
  if (!file.rest.empty() && file.rest.front().number == 1) {
    problem(kNotWritten, {1}, "a first line longer than 255 characters");
    return game;
  }

  std::size_t next = 0;
  auto read = [&](int& value) {
    if (next == file.rest.size() ||
        (!file.rest[next].closed && trimmed(file.rest[next].text).empty())) {
      problem(kPastEnd, {file.pastEndLine}, "the file ends early");
      return false;
    }
    const Line& line = file.rest[next++];
    if (!isWholeNumber(line.text)) {
      problem(kNotWritten, {line.number}, "not one whole number");
      return false;
    }
    const std::optional<int> number = fieldValue(trimmed(line.text));
    if (!number) {
      problem(kOverflow, {line.number}, "too large for 16 bits");
      return false;
    }
    value = *number;
    return true;
  };

  for (int& value : game.header) {
    if (!read(value)) return game;
  }
  const int color = game.header[0];
  const int mines = game.header[1];
  const int golds = game.header[2];
  const int columns = game.header[3];
  const int rows = game.header[4];
  const int goldFound = game.header[5];
  if (color < -99 || color > 999) problem(kNotWritten, {2}, "COLOR outside -99 to 999");
  if (columns < 1 || columns > maxColumns) problem(kNotWritten, {5}, "COLUMNS out of range");
  if (rows < 1 || rows > maxRows) problem(kNotWritten, {6}, "ROWS out of range");
  if (mines < 1) problem(kNotWritten, {3}, "MINES below 1");
  if (golds < 1) problem(kNotWritten, {4}, "GOLD BARS below 1");
  if (rows * columns < mines + golds + 4) {
    problem(kNotWritten, {3, 4, 5, 6}, "the mines and gold bars do not fit");
  }
  if (!game.problems.empty()) return game;

  for (int i = 0; i < rows * columns; ++i) {
    SavedSquare square;
    for (int* value : {&square.mine, &square.state, &square.adjacent, &square.gold}) {
      if (!read(*value)) return game;
    }
    const int line = squareLine(i);
    if (square.mine != 0 && square.mine != 1) problem(kNotWritten, {line}, "mine not 0 or 1");
    if (square.state < 0 || square.state > 3) problem(kNotWritten, {line + 1}, "state not 0 to 3");
    if (square.gold != 0 && square.gold != 1) problem(kNotWritten, {line + 3}, "gold not 0 or 1");
    if (square.mine == 1 && square.gold == 1) {
      problem(kNotWritten, {line, line + 3}, "a mine and a gold bar");
    }
    if (square.mine == 1 && square.state == 1) {
      problem(kNotWritten, {line, line + 1}, "an uncovered mine");
    }
    game.squares.push_back(square);
  }
  if (!game.problems.empty()) return game;
  for (std::size_t i = next; i < file.rest.size(); ++i) {
    if (!trimmed(file.rest[i].text).empty()) {
      problem(kNotWritten, {file.rest[next - 1].number + 1}, "lines after the board");
      break;
    }
  }

  auto at = [&](int row, int column) -> const SavedSquare& {
    return game.squares[static_cast<std::size_t>(column) * static_cast<std::size_t>(rows) +
                        static_cast<std::size_t>(row)];
  };
  int minesHeld = 0;
  int goldsHeld = 0;
  int goldsUncovered = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      int neighbours = 0;
      for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
          const bool onBoard = r >= 0 && r < rows && c >= 0 && c < columns;
          if (onBoard && (r != row || c != column) && at(r, c).mine == 1) ++neighbours;
        }
      }
      const SavedSquare& square = at(row, column);
      if (square.adjacent != neighbours) {
        problem(kNotWritten, {squareLine(column * rows + row) + 2}, "a wrong count of mines");
      }
      minesHeld += square.mine;
      goldsHeld += square.gold;
      if (square.gold == 1 && square.state == 1) ++goldsUncovered;
    }
  }
  if (minesHeld != mines) problem(kNotWritten, {3}, "MINES is not the mines on the board");
  if (goldsHeld != golds) problem(kNotWritten, {4}, "GOLD BARS is not the gold on the board");
  if (goldFound != goldsUncovered) problem(kNotWritten, {7}, "gold found is not as uncovered");
  if (goldFound >= golds) problem(kNotWritten, {7}, "every gold bar found: a game already won");
  return game;
}

}  // namespace fuzzing::reference
