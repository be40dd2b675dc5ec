// Where the player's records are kept, and `karnolith --records` (print them) and
// `--records=reset` (clear them once confirmed).
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>

#include "launcher/command_line.h"

namespace launcher {

// The records' file of a run: --records-file; else none for a headless run (tests and replays
// never touch a player's records); else beside --data-dir's files ("karnolith-records"), or
// "records" in the XDG data folder (xdgDataFolder). Nothing when no home gives one.
inline constexpr const char* kRecordsBesideDataName = "karnolith-records";
inline constexpr const char* kRecordsName = "records";
std::optional<std::filesystem::path> recordsFileOf(const LaunchOptions& options,
                                                   const char* xdgDataHome, const char* home);

// --records or --records=reset: the table, or the question and the clearing; the answer is a
// line of `answers`. Returns the exit status: 0, 1 when the records cannot be read or written
// (or are not cleared), 2 when no records file can be named.
int runRecordsCommand(const LaunchOptions& options, std::istream& answers, std::ostream& out,
                      std::ostream& errors);

}  // namespace launcher
