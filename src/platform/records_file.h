// The player's records in a file of their own (never one of the DOS program's files): read, a
// game added, written whole or not at all, and a file that cannot be read left as it is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/front_end.h"
#include "platform/game_records.h"

namespace platform {

// The records of the file; a missing file holds none. Or why not: the file cannot be read, or
// its text is refused ("PATH: line 3: ...").
RecordsRead readRecordsFile(const std::filesystem::path& path);

// Adds the game to the file (its folder made when missing) and returns what the player is told
// of it (resultNote); or, in `error`, why nothing was written: the file was refused or could
// not be read, or the new one could not be written (the old one is then whole).
struct RecordedInFile {
  std::optional<std::string> note;
  std::string error;
};
RecordedInFile recordGameInFile(const std::filesystem::path& path, const GameResult& result);

// Empties the records (the file then holds no board). An error names why not.
std::optional<std::string> clearRecordsFile(const std::filesystem::path& path);

// What a front end that keeps its records in a file does at the end of a game: the game goes
// into the file, and a failure is reported to the player (Pc::reportError). Returns the note
// for the player when the game was recorded.
class Pc;
std::optional<std::string> keepGameRecord(Pc& pc, const std::filesystem::path& path,
                                          const GameResult& result);

}  // namespace platform
