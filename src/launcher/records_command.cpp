// The player's records from the command line: where they are, printed, cleared once confirmed.
#include "launcher/records_command.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/pc.h"
#include "platform/records_file.h"

namespace launcher {
namespace {

int failed(std::ostream& errors, const std::string& message, int status) {
  errors << "karnolith: " << message << '\n';
  return status;
}

bool confirmed(std::string answer) {
  // Blanks are dropped wherever they stand and case is folded afterwards, so " Yes " and a "y"
  // with a stray carriage return both confirm. The unsigned char parameters matter: isspace and
  // tolower are undefined for negative values.
  answer.erase(std::remove_if(answer.begin(), answer.end(),
                              [](unsigned char c) { return std::isspace(c) != 0; }),
               answer.end());
  std::transform(answer.begin(), answer.end(), answer.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return answer == "y" || answer == "yes";
}

std::string boards(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " board" : " boards");
}

}  // namespace

std::optional<std::filesystem::path> recordsFileOf(const LaunchOptions& options,
                                                   const char* xdgDataHome, const char* home) {
  // The order of these tests is the precedence: an explicit file wins even in a headless run.
  if (options.recordsPath) return std::filesystem::path(*options.recordsPath);
  // A records command passes this test even with --headless, since it needs a file to work on.
  if (options.headless && !options.recordsCommand) return std::nullopt;
  if (options.dataDirectoryGiven && !options.xdgDataDirectory)
    return options.dataDirectory / kRecordsBesideDataName;
  const std::optional<std::filesystem::path> folder = xdgDataFolder(xdgDataHome, home);
  if (!folder) return std::nullopt;
  return *folder / kRecordsName;
}

int runRecordsCommand(const LaunchOptions& options, std::istream& answers, std::ostream& out,
                      std::ostream& errors) {
  const std::optional<std::filesystem::path> path =
      recordsFileOf(options, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!path)
    return failed(errors, "no records file: give --records-file FILE, or set XDG_DATA_HOME or HOME",
                  platform::exit_status::Usage);
  const platform::RecordsRead read = platform::readRecordsFile(*path);
  // An unreadable file stops both commands here, before the question is asked, so a reset cannot
  // wipe contents the program failed to understand.
  if (!read.records) {
    const std::string whatToDo = options.recordsCommand == LaunchOptions::RecordsCommand::Reset
                                     ? "; nothing is cleared: mend or remove the file yourself"
                                     : "";
    return failed(errors, read.error + whatToDo, platform::exit_status::CannotRun);
  }
  const platform::GameRecords& records = *read.records;
  if (options.recordsCommand == LaunchOptions::RecordsCommand::Show) {
    if (records.empty()) {
      out << "No games recorded yet in " << path->string() << ".\n";
    } else {
      out << "Records in " << path->string() << ":\n" << platform::recordsTable(records);
    }
    // Output is buffered, so a full disk or closed output may show only at the flush; without it
    // the command could report success for a table nobody received.
    return out.flush()
               ? platform::exit_status::Ended
               : failed(errors, "write error on standard output", platform::exit_status::CannotRun);
  }
  if (records.empty()) {
    out << "No records to clear in " << path->string() << ".\n";
    return platform::exit_status::Ended;
  }
  // The prompt ends without a newline, so it is flushed explicitly to be visible before the
  // program waits for the answer.
  out << "Clear the records of " << boards(records.size()) << " in " << path->string()
      << "? Type y and Enter to clear them: " << std::flush;
  std::string answer;
  // getline fails when input ends before any character. That counts as a refusal, and the extra
  // newline below ends the prompt's line, which no Enter has ended. An empty line is read
  // successfully but is refused by confirmed().
  const bool answered = static_cast<bool>(std::getline(answers, answer));
  if (!answered || !confirmed(answer)) {
    out << (answered ? "" : "\n") << "Nothing is cleared.\n";
    return platform::exit_status::CannotRun;
  }
  // The returned text is the reason for a failure; an empty optional means the file was cleared.
  if (const std::optional<std::string> why = platform::clearRecordsFile(*path))
    return failed(errors, *why, platform::exit_status::CannotRun);
  out << "The records are cleared.\n";
  return platform::exit_status::Ended;
}

}  // namespace launcher
