// What must hold for any bytes given to the setup file reader.
#include <array>

#include "game/board.h"
#include "persistence/setup_file.h"
#include "persistence_check_support.h"
#include "reader_checks.h"
#include "reference_setup_file.h"

namespace fuzzing {
namespace {

using Problem = std::optional<std::string>;

// Either character counts by itself, so a lone carriage return is found as well as a line feed.
bool hasLineEnd(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// The reader and the reference agree on the error and its line, or on every field.
Problem compareWithReference(std::string_view bytes, const persistence::SetupFileResult& read) {
  const reference::SetupFileReading expected = reference::readSetupFile(bytes);
  // One exact error is expected, by number and line. The lines are compared even when both numbers
  // are 0, so a successful reading must agree on its line too.
  if (read.error.number != expected.error || read.error.line != expected.line) {
    return "error " + std::to_string(read.error.number) + " on line " +
           std::to_string(read.error.line) + " (" + shortened(read.error.message) +
           "), the reference gives error " + std::to_string(expected.error) + " on line " +
           std::to_string(expected.line);
  }
  // Both sides give the same error here, and a refused file has no fields to compare.
  if (expected.error != 0) return std::nullopt;
  if (read.contents.carriedLine != expected.carriedLine) {
    return "line 1 reads as " + std::to_string(read.contents.carriedLine.size()) +
           " characters, the reference " + std::to_string(expected.carriedLine.size());
  }
  const game::BoardOptions& o = read.contents.options;
  // The order is that of expected.numbers, which the loop below reads by the same index; a field
  // moved here must move there too.
  const std::array<std::pair<const char*, int>, 5> fields{{{"COLOR", o.backgroundColor},
                                                           {"MINES", o.mineCount},
                                                           {"GOLD BARS", o.goldCount},
                                                           {"COLUMNS", o.columns},
                                                           {"ROWS", o.rows}}};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].second != expected.numbers[i]) {
      return std::string(fields[i].first) + " reads as " + std::to_string(fields[i].second) +
             ", the reference " + std::to_string(expected.numbers[i]);
    }
  }
  return std::nullopt;
}

// Options brought into a profile's limits always make a board, and stay as they are when
// brought in again.
Problem checkBounding(const game::BoardOptions& read) {
  // The options come as the file gave them, before any limit, so every profile has to cope with
  // whatever numbers the reader lets through.
  for (const ProfileLimits limits : kProfileLimits) {
    const game::BoardOptions bounded = persistence::boundOptions(read, limits.rows, limits.columns);
    if (auto problem = game::boardOptionsProblem(bounded)) {
      return "bounded options (" + describe(bounded) + ") make no board: " + *problem;
    }
    // The limits themselves are allowed: 15 rows pass where the limit is 15, and 16 do not.
    if (bounded.rows > limits.rows || bounded.columns > limits.columns) {
      return "bounded options (" + describe(bounded) + ") exceed the profile";
    }
    // Numbers from -99 to 999 take at most three characters; -100 and 1000 would take four.
    if (bounded.backgroundColor < -99 || bounded.backgroundColor > 999) {
      return "bounded colour " + std::to_string(bounded.backgroundColor) + " does not fit";
    }
    // The comparison is with the bounded options, not those read: the first bounding may change
    // values, the second may not.
    if (persistence::boundOptions(bounded, limits.rows, limits.columns) != bounded) {
      return "bounding (" + describe(bounded) + ") again changes it";
    }
  }
  return std::nullopt;
}

}  // namespace

// A file that is refused needs only the agreed error and a message. One that reads well goes on to
// be written out, read again and bounded.
Problem checkSetupFile(std::string_view bytes) {
  const persistence::SetupFileResult read = persistence::parseSetupFile(bytes);
  if (!read.found) return "a file given as bytes counts as missing";
  if (auto problem = compareWithReference(bytes, read)) return problem;
  if (read.error.number != 0) {
    if (read.error.message.empty()) return "an error without its message";
    return std::nullopt;
  }
  const persistence::SetupFile& contents = read.contents;
  if (hasLineEnd(contents.carriedLine)) return "the carried line holds a line end";
  // No profile limits enter here: parseSetupFile takes none, and fitting the options to a profile
  // is the separate step checked last.
  const persistence::SetupFileResult again =
      persistence::parseSetupFile(persistence::formatSetupFile(contents));
  // The error is looked at before the contents, which count only when the second reading
  // succeeded.
  if (again.error.number != 0) return "a set-up written out is refused: " + again.error.message;
  if (again.contents.carriedLine != contents.carriedLine ||
      again.contents.options != contents.options) {
    return "a set-up written out and read again differs";
  }
  return checkBounding(contents.options);
}

}  // namespace fuzzing
