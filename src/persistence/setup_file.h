// The setup file "zr.def": the carried line and the five options.
#pragma once

#include <string>
#include <string_view>

#include "game/board_options.h"
#include "persistence/number_reader.h"
#include "platform/text_files.h"

namespace persistence {

inline constexpr std::string_view kSetupFileName = "zr.def";

struct SetupFile {
  std::string carriedLine;
  game::BoardOptions options;
};

struct SetupFileResult {
  bool found = false;  // false: no file, the defaults apply
  SetupFile contents;  // the defaults when not found
  ReadError error;     // error.number != 0: the start-up error trap's case
};

SetupFileResult parseSetupFile(std::string_view bytes);
SetupFileResult loadSetupFile(const platform::FileStore& files);

std::string formatSetupFile(const SetupFile& contents);
platform::FileWriteResult saveSetupFile(platform::FileStore& files, const SetupFile& contents);

// Brings options read from a file into the limits of the profile in force: rows 1..maxRows,
// columns 1..maxColumns, mines and gold bars at least 1, then while the board has no room for
// them and the free squares (game::hasRoomFor) the mines are lowered, then the gold bars. COLOR
// stays as read, except that a value outside -99..999 becomes its low six bits.
game::BoardOptions boundOptions(game::BoardOptions options, int maxRows, int maxColumns);

}  // namespace persistence
