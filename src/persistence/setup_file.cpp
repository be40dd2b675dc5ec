// The setup file "zr.def": the carried line, then COLOR, MINES, GOLD BARS, COLUMNS and ROWS.
#include "persistence/setup_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "game/board_rules.h"

namespace persistence {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The number lines in the order the file holds them.
constexpr std::array<std::int16_t game::BoardOptions::*, 5> kNumberLines{
    &game::BoardOptions::backgroundColor, &game::BoardOptions::mineCount,
    &game::BoardOptions::goldCount, &game::BoardOptions::columns, &game::BoardOptions::rows};

}  // namespace

SetupFileResult parseSetupFile(std::string_view bytes) {
  SetupFileResult result;
  result.found = true;
  NumberReader reader(bytes);
  SetupFile read;
  if (!reader.readLine(read.carriedLine, result.error)) return result;
  for (auto field : kNumberLines) {
    if (!reader.readNumber(read.options.*field, result.error)) return result;
  }
  result.contents = read;
  return result;
}

SetupFileResult loadSetupFile(const platform::FileStore& files) {
  const platform::FileReadResult file = files.read(kSetupFileName);
  if (file.status == platform::FileStatus::NotFound) return {};
  if (file.status == platform::FileStatus::Error) {
    SetupFileResult result;
    result.found = true;
    result.error = {kErrorFileAccess, 0, file.message};
    return result;
  }
  return parseSetupFile(file.bytes);
}

std::string formatSetupFile(const SetupFile& contents) {
  std::string bytes = contents.carriedLine;
  bytes += kLineEnd;
  for (auto field : kNumberLines) {
    bytes += numberField(contents.options.*field);
    bytes += kLineEnd;
  }
  return bytes;
}

platform::FileWriteResult saveSetupFile(platform::FileStore& files, const SetupFile& contents) {
  return files.replace(kSetupFileName, formatSetupFile(contents));
}

game::BoardOptions boundOptions(game::BoardOptions options, int maxRows, int maxColumns) {
  // The opening screen prints COLOR in three places; a wider value shows as its colour.
  if (options.backgroundColor < -99 || options.backgroundColor > 999) {
    options.backgroundColor = static_cast<std::int16_t>(options.backgroundColor & 63);
  }
  options.rows = static_cast<std::int16_t>(std::clamp<int>(options.rows, 1, maxRows));
  options.columns = static_cast<std::int16_t>(std::clamp<int>(options.columns, 1, maxColumns));
  options.mineCount = std::max<std::int16_t>(options.mineCount, 1);
  options.goldCount = std::max<std::int16_t>(options.goldCount, 1);
  const auto hasRoom = [&options] {
    return game::hasRoomFor(options.rows, options.columns, options.mineCount, options.goldCount);
  };
  const int squares = options.rows * options.columns;
  if (!hasRoom()) {
    options.mineCount =
        static_cast<std::int16_t>(std::max(1, squares - options.goldCount - game::kFreeSquares));
  }
  if (!hasRoom()) {
    options.goldCount =
        static_cast<std::int16_t>(std::max(1, squares - options.mineCount - game::kFreeSquares));
  }
  // A board too small even for one mine and one gold bar grows until they fit.
  while (!hasRoom()) {
    if (options.columns < maxColumns) {
      ++options.columns;
    } else if (options.rows < maxRows) {
      ++options.rows;
    } else {
      break;
    }
  }
  return options;
}

}  // namespace persistence
