// The saved game "zr.tmp": the carried line, the options, the gold found and the squares.
#pragma once

#include <string>
#include <string_view>

#include "game/board.h"
#include "game/board_options.h"
#include "persistence/number_reader.h"
#include "platform/text_files.h"

namespace persistence {

inline constexpr std::string_view kSavedGameFileName = "zr.tmp";

struct SavedGame {
  std::string carriedLine;
  game::BoardOptions options;
  game::Board board;
};

struct SavedGameResult {
  bool found = false;
  bool valid = false;  // found, read whole and passed every check
  SavedGame game;      // meaningful only when valid
  ReadError error;     // what was wrong, and on which line
};

// 7 + 4 x rows x columns lines, CR LF, squares column by column.
std::string formatSavedGame(const SavedGame& game);
platform::FileWriteResult writeSavedGame(platform::FileStore& files, const SavedGame& game);

// Reads and checks that the file is a game this program could have written for a profile
// whose board limits are maxRows x maxColumns.
SavedGameResult parseSavedGame(std::string_view bytes, int maxRows, int maxColumns);
SavedGameResult readSavedGame(const platform::FileStore& files, int maxRows, int maxColumns);

}  // namespace persistence
