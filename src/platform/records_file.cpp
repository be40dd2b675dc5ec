// The player's records in a file of their own: read, a game added, written as safely as a save.
#include "platform/records_file.h"

#include <system_error>

#include "platform/pc.h"
#include "platform/text_files.h"

namespace platform {
namespace {

// Keeps game records in one file, reached through a FileStore opened on the file's folder and
// addressed by its bare name. Adding a game reads and parses the file, adds the result in memory
// and replaces the file with the new text; clearing skips the read and writes empty records.
// Failures travel back as text, each layer putting its own words in front. A path without a folder
// part means the current directory.
FileStore storeOf(const std::filesystem::path& path) {
  return FileStore(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
}

std::optional<std::string> writeRecords(const std::filesystem::path& path,
                                        const GameRecords& records) {
  std::error_code failure;
  // Skipped for a bare file name, which has no folder to make. The error_code form reports failure
  // through `failure`, which stays clear when the folder already exists.
  if (!path.parent_path().empty()) std::filesystem::create_directories(path.parent_path(), failure);
  if (failure)
    return "cannot make the folder " + path.parent_path().string() + ": " + failure.message();
  FileStore store = storeOf(path);
  const FileWriteResult written = store.replace(path.filename().string(), recordsText(records));
  if (!written.ok) return written.message;
  return std::nullopt;
}

}  // namespace

RecordsRead readRecordsFile(const std::filesystem::path& path) {
  const FileReadResult read = storeOf(path).read(path.filename().string());
  switch (read.status) {
    case FileStatus::NotFound:
      // A missing file counts as empty records, so the first game can be recorded. A read error
      // must stay distinct from it, or recordGameInFile would replace existing records with a
      // single game.
      return {GameRecords{}, ""};
    case FileStatus::Error:
      return {std::nullopt, read.message};
    case FileStatus::Ok:
      break;
  }
  RecordsRead parsed = parseRecords(read.bytes);
  if (!parsed.records)
    parsed.error = "cannot read the records " + path.string() + ": " + parsed.error;
  return parsed;
}

RecordedInFile recordGameInFile(const std::filesystem::path& path, const GameResult& result) {
  RecordsRead read = readRecordsFile(path);
  // Has to return before writeRecords, which replaces the whole file.
  if (!read.records)
    return {std::nullopt,
            "this game is not recorded: " + read.error + "; the file is left as it is"};
  const RecordedGame recorded = recordGame(std::move(*read.records), result);
  if (const std::optional<std::string> why = writeRecords(path, recorded.records))
    return {std::nullopt, "this game is not recorded: " + *why};
  return {resultNote(result, recorded), ""};
}

std::optional<std::string> clearRecordsFile(const std::filesystem::path& path) {
  // The old content is not parsed, so a file whose text is refused can be cleared too.
  if (const std::optional<std::string> why = writeRecords(path, {}))
    return "the records are not cleared: " + *why;
  return std::nullopt;
}

std::optional<std::string> keepGameRecord(Pc& pc, const std::filesystem::path& path,
                                          const GameResult& result) {
  RecordedInFile recorded = recordGameInFile(path, result);
  if (!recorded.note) pc.reportError(recorded.error);
  return recorded.note;
}

}  // namespace platform
