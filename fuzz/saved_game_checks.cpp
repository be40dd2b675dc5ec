// What must hold for any bytes given to the saved game reader.
#include <algorithm>
#include <array>

#include "game/board.h"
#include "persistence/saved_game.h"
#include "persistence_check_support.h"
#include "reader_checks.h"
#include "reference_saved_game.h"

namespace fuzzing {
namespace {

using Problem = std::optional<std::string>;

// Rows come first, and the closing space lets a message follow directly: limits of 15 and 30 give
// "(15 x 30) refused with error ...".
std::string inProfile(ProfileLimits limits) {
  return "(" + std::to_string(limits.rows) + " x " + std::to_string(limits.columns) + ") ";
}

bool names(const reference::FileProblem& problem, const persistence::ReadError& error) {
  return problem.error == error.number &&
         std::find(problem.lines.begin(), problem.lines.end(), error.line) != problem.lines.end();
}

std::string listed(const std::vector<reference::FileProblem>& problems) {
  std::string list;
  for (const reference::FileProblem& problem : problems) {
    // The list is still empty only at the first problem, so the separator stands between entries
    // and never in front.
    list += list.empty() ? "" : "; ";
    list += "error " + std::to_string(problem.error) + " on line";
    for (int line : problem.lines) list += " " + std::to_string(line);
    list += ", " + problem.what;
  }
  return list;
}

// An accepted game holds every value the file gives, field by field.
Problem compareFields(const persistence::SavedGame& game,
                      const reference::SavedGameReading& expected) {
  if (game.carriedLine != expected.carriedLine) {
    return "line 1 reads as " + std::to_string(game.carriedLine.size()) +
           " characters, the reference " + std::to_string(expected.carriedLine.size());
  }
  const game::BoardOptions& o = game.options;
  // The labels stand in the order of expected.header, since the loop below pairs the two by index.
  // The last value comes from the board, the other five from the options.
  const std::array<std::pair<const char*, int>, 6> header{{{"COLOR", o.backgroundColor},
                                                           {"MINES", o.mineCount},
                                                           {"GOLD BARS", o.goldCount},
                                                           {"COLUMNS", o.columns},
                                                           {"ROWS", o.rows},
                                                           {"gold found", game.board.goldFound}}};
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i].second != expected.header[i]) {
      return std::string(header[i].first) + " reads as " + std::to_string(header[i].second) +
             ", the reference " + std::to_string(expected.header[i]);
    }
  }
  // The reference lists the squares column by column, so the index runs down all the rows before
  // it moves to the next column. With 15 rows, i = 17 is row 2, column 1. The header loop has
  // already shown that o.rows equals the reference's ROWS, so both split the index alike.
  for (std::size_t i = 0; i < expected.squares.size(); ++i) {
    const int row = static_cast<int>(i) % o.rows;
    const int column = static_cast<int>(i) / o.rows;
    // The position in the file is not taken for the position on the board: Board::index gives the
    // place that the four arrays below share.
    const std::size_t at = game::Board::index({row, column});
    const reference::SavedSquare& square = expected.squares[i];
    if (game.board.mine[at] != square.mine || game.board.state[at] != square.state ||
        game.board.adjacentMines[at] != square.adjacent || game.board.gold[at] != square.gold) {
      return "square (row " + std::to_string(row) + ", column " + std::to_string(column) +
             ") differs from the reference";
    }
  }
  return std::nullopt;
}

// The reader and the reference agree on accepting the file; a refusal names one of the
// problems the reference finds, and an accepted game holds what the reference read.
Problem compareWithReference(std::string_view bytes, ProfileLimits limits,
                             const persistence::SavedGameResult& read) {
  // The reference gets the same limits as the reader did, as a game may fit one profile and not
  // another.
  const reference::SavedGameReading expected =
      reference::readSavedGame(bytes, limits.rows, limits.columns);
  // An empty problem list is how the reference accepts a file. Once both mixed cases have
  // returned, reader and reference agree on the verdict.
  if (read.valid && !expected.problems.empty()) {
    return inProfile(limits) +
           "accepted a game the reference refuses: " + listed(expected.problems);
  }
  if (!read.valid && expected.problems.empty()) {
    return inProfile(limits) +
           "refused a game the reference accepts: " + shortened(read.error.message);
  }
  if (!read.valid) {
    // A file can have several faults while the reader reports a single one, so any match will do.
    // This leaves the reader free in the order of its checks.
    if (std::any_of(expected.problems.begin(), expected.problems.end(),
                    [&](const reference::FileProblem& p) { return names(p, read.error); })) {
      return std::nullopt;
    }
    return inProfile(limits) + "refused with error " + std::to_string(read.error.number) +
           " on line " + std::to_string(read.error.line) + " (" + shortened(read.error.message) +
           "), the reference finds: " + listed(expected.problems);
  }
  // Both sides accept the file here, so there are values to compare on each.
  if (auto problem = compareFields(read.game, expected)) return inProfile(limits) + *problem;
  return std::nullopt;
}

bool sameBoard(const game::Board& a, const game::Board& b) {
  return a.state == b.state && a.mine == b.mine && a.adjacentMines == b.adjacentMines &&
         a.gold == b.gold && a.goldFound == b.goldFound;
}

// The steps build on each other: the verdict and the values are held against the reference first,
// then a refusal needs a message, while an accepted game must have options that make a board and
// must survive being written out and read again.
Problem checkOneSavedGame(std::string_view bytes, ProfileLimits limits) {
  const persistence::SavedGameResult read =
      persistence::parseSavedGame(bytes, limits.rows, limits.columns);
  if (!read.found) return "a file given as bytes counts as missing";
  if (auto problem = compareWithReference(bytes, limits, read)) return problem;
  if (!read.valid) {
    if (read.error.message.empty()) return "a refused saved game has no message";
    return std::nullopt;
  }
  const persistence::SavedGame& game = read.game;
  const game::BoardOptions& options = game.options;
  // boardOptionsProblem returns text only when it objects, so an empty result means the options
  // will do.
  if (auto problem = game::boardOptionsProblem(options)) {
    return "an accepted saved game (" + describe(options) + ") makes no board: " + *problem;
  }
  // The second reading uses the same limits, so a game at the very edge of the profile must still
  // fit after it is written out.
  const persistence::SavedGameResult again =
      persistence::parseSavedGame(persistence::formatSavedGame(game), limits.rows, limits.columns);
  if (!again.valid) return "an accepted game, written out, is refused: " + again.error.message;
  // The game is compared with its second reading, not the bytes with the written text, so a file
  // may be laid out differently from what formatSavedGame writes.
  if (again.game.carriedLine != game.carriedLine || again.game.options != options ||
      !sameBoard(again.game.board, game.board)) {
    return "an accepted game, written out and read again, differs";
  }
  return std::nullopt;
}

}  // namespace

// Each profile is tried in turn and the first problem found ends the check; an empty result means
// that everything held.
Problem checkSavedGame(std::string_view bytes) {
  for (const ProfileLimits limits : kProfileLimits) {
    if (auto problem = checkOneSavedGame(bytes, limits)) return problem;
  }
  // A game that fits the smaller profile fits the larger one too.
  const bool small = persistence::parseSavedGame(bytes, 15, 30).valid;
  // This works in one direction only: a game of 18 rows may pass at 20 x 31 and fail at 15 x 30
  // without a report. The second parse runs only if the first accepts the game.
  if (small && !persistence::parseSavedGame(bytes, 20, 31).valid) {
    return "a game accepted under CGA is refused under VGA";
  }
  return std::nullopt;
}

}  // namespace fuzzing
