// What must hold for any bytes given to the readers of the setup file and the saved game.
#include <array>

#include "game/board.h"
#include "game/board_options.h"
#include "persistence/saved_game.h"
#include "persistence/setup_file.h"
#include "reader_checks.h"

namespace fuzzing {
namespace {

using Problem = std::optional<std::string>;

// The board limits of the VGA/EGA profiles and of CGA.
struct Limits {
  int rows;
  int columns;
};
// Neither limit of the second entry exceeds that of the first; the last rule in checkSavedGame
// rests on this.
constexpr std::array<Limits, 2> kProfileLimits{{{20, 31}, {15, 30}}};

std::string describe(const game::BoardOptions& o) {
  return "rows " + std::to_string(o.rows) + ", columns " + std::to_string(o.columns) + ", mines " +
         std::to_string(o.mineCount) + ", gold " + std::to_string(o.goldCount) + ", colour " +
         std::to_string(o.backgroundColor);
}

// Compares member by member, so a member added to the board goes unnoticed by the round trip until
// it is listed here.
bool sameBoard(const game::Board& a, const game::Board& b) {
  return a.state == b.state && a.mine == b.mine && a.adjacentMines == b.adjacentMines &&
         a.gold == b.gold && a.goldFound == b.goldFound;
}

// A lone CR counts as well as a lone LF, since either would cut the carried line in two.
bool hasLineEnd(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// Options brought into a profile's limits always make a board, and stay as they are when
// brought in again.
Problem checkBounding(const game::BoardOptions& read) {
  for (const Limits limits : kProfileLimits) {
    const game::BoardOptions bounded = persistence::boundOptions(read, limits.rows, limits.columns);
    if (auto problem = game::boardOptionsProblem(bounded)) {
      return "bounded options (" + describe(bounded) + ") make no board: " + *problem;
    }
    if (bounded.rows > limits.rows || bounded.columns > limits.columns) {
      return "bounded options (" + describe(bounded) + ") exceed the profile";
    }
    // The range is what three characters can hold: -99 and 999 fit, -100 and 1000 do not.
    if (bounded.backgroundColor < -99 || bounded.backgroundColor > 999) {
      return "bounded colour " + std::to_string(bounded.backgroundColor) + " does not fit";
    }
    if (persistence::boundOptions(bounded, limits.rows, limits.columns) != bounded) {
      return "bounding (" + describe(bounded) + ") again changes it";
    }
  }
  return std::nullopt;
}

// A refusal ends the check early, needing only an error number and a message. An accepted game
// must first keep the rules for its options, gold and carried line, and then survive being written
// out and parsed again under the same limits.
Problem checkOneSavedGame(std::string_view bytes, Limits limits) {
  const persistence::SavedGameResult read =
      persistence::parseSavedGame(bytes, limits.rows, limits.columns);
  // Bytes in hand are a file even when there are none of them, so an empty input must be refused
  // with an error and not reported as missing.
  if (!read.found) return "a file given as bytes counts as missing";
  if (!read.valid) {
    if (read.error.number == 0 || read.error.message.empty()) {
      return "a refused saved game has no error: " + read.error.message;
    }
    return std::nullopt;
  }
  const persistence::SavedGame& game = read.game;
  const game::BoardOptions& options = game.options;
  if (auto problem = game::boardOptionsProblem(options)) {
    return "an accepted saved game (" + describe(options) + ") makes no board: " + *problem;
  }
  if (options.rows > limits.rows || options.columns > limits.columns) {
    return "an accepted saved game (" + describe(options) + ") does not fit the profile";
  }
  // The upper bound is strict because a game with every gold bar found is already won: with 3
  // bars, 0 to 2 may be found.
  if (game.board.goldFound < 0 || game.board.goldFound >= options.goldCount) {
    return "an accepted saved game has found " + std::to_string(game.board.goldFound) + " of " +
           std::to_string(options.goldCount) + " gold bars";
  }
  if (hasLineEnd(game.carriedLine) || game.carriedLine.size() > 255) {
    return "an accepted carried line holds a line end or is too long";
  }
  const persistence::SavedGameResult again =
      persistence::parseSavedGame(persistence::formatSavedGame(game), limits.rows, limits.columns);
  // Validity comes before the comparison, so a refused rewrite is reported with the reader's own
  // message and not as a difference.
  if (!again.valid) return "an accepted game, written out, is refused: " + again.error.message;
  if (again.game.carriedLine != game.carriedLine || again.game.options != options ||
      !sameBoard(again.game.board, game.board)) {
    return "an accepted game, written out and read again, differs";
  }
  return std::nullopt;
}

}  // namespace

// Success is judged here by an error number of 0, and only two errors are allowed. Contents read
// without error go through a round trip first, and their options are then handed to checkBounding.
Problem checkSetupFile(std::string_view bytes) {
  const persistence::SetupFileResult read = persistence::parseSetupFile(bytes);
  if (!read.found) return "a file given as bytes counts as missing";
  if (read.error.number != 0) {
    if (read.error.number != persistence::kErrorOverflow &&
        read.error.number != persistence::kErrorInputPastEnd) {
      return "the setup file gives error " + std::to_string(read.error.number);
    }
    // Lines count from 1, so a line of 0 means that the reader never set it.
    if (read.error.line < 1 || read.error.message.empty()) {
      return "an error without its line or message: " + read.error.message;
    }
    return std::nullopt;
  }
  const persistence::SetupFile& contents = read.contents;
  if (hasLineEnd(contents.carriedLine) || contents.carriedLine.size() > 255) {
    return "the carried line holds a line end or is too long";
  }
  const persistence::SetupFileResult again =
      persistence::parseSetupFile(persistence::formatSetupFile(contents));
  if (again.error.number != 0) return "a set-up written out is refused: " + again.error.message;
  if (again.contents.carriedLine != contents.carriedLine ||
      again.contents.options != contents.options) {
    return "a set-up written out and read again differs";
  }
  // The options as read need not make a board; they must only do so once bounded, which is why no
  // board rule is applied to them above.
  return checkBounding(contents.options);
}

// Runs the full check once per profile, stopping at the first problem, then compares the verdicts
// of the two profiles on the same bytes.
Problem checkSavedGame(std::string_view bytes) {
  for (const Limits limits : kProfileLimits) {
    if (auto problem = checkOneSavedGame(bytes, limits)) return problem;
  }
  // A game that fits the smaller profile fits the larger one too.
  const bool small = persistence::parseSavedGame(bytes, 15, 30).valid;
  // The rule holds one way only: a board of 18 rows can be valid under 20 by 31 and still be
  // refused under 15 by 30.
  if (small && !persistence::parseSavedGame(bytes, 20, 31).valid) {
    return "a game accepted under CGA is refused under VGA";
  }
  return std::nullopt;
}

}  // namespace fuzzing
