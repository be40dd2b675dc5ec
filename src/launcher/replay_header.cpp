// The first lines of a recorded session: the command line that replays it headless.
#include "launcher/replay_header.h"

#include <cstdio>

namespace launcher {
namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1000000;

// The test is a list of what may stay unquoted, so any character left out of it, such as a space,
// '$' or '~', makes shellWord() quote the whole word.
bool safeInShell(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '/' || c == '_' || c == '-' || c == ',' || c == ':' || c == '+' || c == '=' ||
         c == '@';
}

// Accepted adapters are joined in a fixed order, so VGA and CGA without EGA give "vga,cga". With
// none accepted the word "none" is written, which keeps the option from standing without a value.
std::string adaptersText(const platform::AcceptedModes& modes) {
  std::string text;
  for (const auto& [accepted, name] :
       {std::pair{modes.vga, "vga"}, std::pair{modes.ega, "ega"}, std::pair{modes.cga, "cga"}}) {
    if (!accepted) continue;
    if (!text.empty()) text += ',';
    text += name;
  }
  return text.empty() ? "none" : text;
}

// The tail as words the launcher joins back into the same tail, or as one quoted word.
std::string tailText(std::string_view tail) {
  // front() and back() need a tail that is not empty, which replayHeader() checks before calling.
  // Splitting into words loses outer and doubled blanks, so "a b" can be written as it is but "a
  // b" has to be quoted.
  bool plainWords =
      tail.front() != ' ' && tail.back() != ' ' && tail.find("  ") == std::string_view::npos;
  for (char c : tail) plainWords = plainWords && (c == ' ' || safeInShell(c));
  return plainWords ? std::string(tail) : shellWord(tail);
}

}  // namespace

std::string timeOfDayText(std::int64_t microsecondsSinceMidnight) {
  // For 3,725,900,000 microseconds this gives 3725 seconds and the text "01:02:05". Hours wrap at
  // 24, so 90,000 seconds is written as "01:00:00".
  const std::int64_t seconds = microsecondsSinceMidnight / kMicrosecondsPerSecond;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

std::string shellWord(std::string_view word) {
  // An empty word counts as unsafe and is written as '', since it would otherwise vanish from the
  // line.
  bool safe = !word.empty();
  for (char c : word) safe = safe && safeInShell(c);
  if (safe) return std::string(word);
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped quote
      // added and a new quote opened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::optional<std::vector<std::string>> shellWords(std::string_view line) {
  std::vector<std::string> words;
  // Having no word yet differs from having an empty one: a run of blanks adds nothing to the list,
  // but '' adds an empty word.
  std::optional<std::string> word;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      if (word) words.push_back(std::move(*word));
      word.reset();
    } else if (c == '\'') {
      const std::size_t end = line.find('\'', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      // Quoted text is appended to the word in progress, since only a blank ends a word. This lets
      // 'it'\''s' come back as the single word it's.
      word = word.value_or("") + std::string(line.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '\\' && i + 1 < line.size()) {
      // The increment steps over the escaped character so that it is not read again as a blank or
      // quote. A backslash at the very end of the line has nothing to escape and is kept by the
      // branch below.
      word = word.value_or("") + line[++i];
    } else {
      word = word.value_or("") + c;
    }
  }
  if (word) words.push_back(std::move(*word));
  return words;
}

ReplayedRun replayedRunOf(std::string_view comment) {
  constexpr std::string_view kProgram = "karnolith";
  const std::optional<std::vector<std::string>> words = shellWords(comment);
  // An ordinary comment gives neither options nor an error, which lets RecordingParser go on
  // looking in later comment lines.
  if (!words || words->empty() || words->front() != kProgram) {
    if (comment.starts_with("karnolith "))
      return ReplayedRun{std::nullopt, "the replay's command line leaves a quote open"};
    return ReplayedRun{};
  }
  // These views point into the strings of `words`, which must stay unchanged while the command
  // line is parsed.
  const std::vector<std::string_view> arguments(words->begin() + 1, words->end());
  CommandLine commandLine = parseCommandLine(arguments);
  if (commandLine.action == LaunchAction::UsageError)
    return ReplayedRun{std::nullopt, "the replay's command line: " + commandLine.error};
  if (commandLine.action != LaunchAction::Run)
    return ReplayedRun{std::nullopt, "the replay's command line plays no game"};
  if (!commandLine.options.seed)
    return ReplayedRun{std::nullopt,
                       "the replay's command line gives no --seed: a recording replays its game "
                       "only with the seed it was played with"};
  // Starting from fresh options and copying only these five fields keeps the recording's paths and
  // other settings out of the replay.
  LaunchOptions run;
  run.seed = commandLine.options.seed;
  run.clockMicrosecondsSinceMidnight = commandLine.options.clockMicrosecondsSinceMidnight;
  run.adapters = commandLine.options.adapters;
  run.mouseDriver = commandLine.options.mouseDriver;
  run.commandTail = commandLine.options.commandTail;
  ReplayedRun replayed;
  replayed.options = std::move(run);
  return replayed;
}

std::string replayHeader(const LaunchOptions& options, std::uint64_t seed,
                         std::int64_t clockMicrosecondsSinceMidnight) {
  std::string line = "# karnolith --headless --script " +
                     shellWord(options.recordPath.value_or("-")) + " --seed " +
                     std::to_string(seed) + " --clock " +
                     timeOfDayText(clockMicrosecondsSinceMidnight);
  // A default AcceptedModes is the baseline, and --adapters is written only when the run differs
  // from it.
  const platform::AcceptedModes everyMode;
  if (options.adapters.vga != everyMode.vga || options.adapters.ega != everyMode.ega ||
      options.adapters.cga != everyMode.cga)
    line += " --adapters " + adaptersText(options.adapters);
  if (!options.mouseDriver) line += " --no-mouse-driver";
  // The tail goes last because everything after "--" belongs to it.
  if (!options.commandTail.empty()) line += " -- " + tailText(options.commandTail);
  return line +
         "\n"
         "# A game recorded in the Karnolith window. The line above replays it headless; run it\n"
         "# in a data folder (--data-dir) holding the zr.def and zr.tmp the game started with.\n"
         "# karnolith --replay FILE plays it in the window and puts those files back itself.\n";
}

}  // namespace launcher
