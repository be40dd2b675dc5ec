// A recorded game read back to be replayed: the run it replays, the files it started with and
// its input, or the line that does not fit and why.
#include "launcher/recording.h"

#include <algorithm>
#include <variant>

#include "launcher/replay_header.h"

namespace launcher {
namespace {

constexpr std::string_view kWhatARecordingOpensWith =
    "a recording opens with the command line that replays it, as --record writes it "
    "('# karnolith --headless --script FILE --seed N ...')";

}  // namespace

struct RecordingParser::State {
  platform::headless::ScriptParser script;
  // The opening comments, read a line at a time until the first line of input.
  bool opening = true;
  std::string line;
  int lineNumber = 0;
  std::optional<LaunchOptions> run;
  int runLine = 0;
  StartFilesReader startFiles;
  std::optional<std::string> error;

  void takeOpening(std::string_view piece);
  void takeLine(std::string_view text);
};

void RecordingParser::State::takeOpening(std::string_view piece) {
  while (opening && !error && !piece.empty()) {
    const std::size_t end = piece.find('\n');
    const std::string_view part = piece.substr(0, end);
    // A line too long for a script is refused by the script's parser; only its start matters.
    line.append(part.substr(0, std::min(part.size(), platform::headless::kLongestScriptLine)));
    if (end == std::string_view::npos) return;
    piece.remove_prefix(end + 1);
    ++lineNumber;
    takeLine(line);
    line.clear();
  }
}

void RecordingParser::State::takeLine(std::string_view text) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return;  // a blank line
  if (text[first] != '#') {
    opening = false;
    return;
  }
  std::string_view comment = text.substr(first + 1);
  if (comment.starts_with(' ')) comment.remove_prefix(1);
  if (!run) {
    ReplayedRun replayed = replayedRunOf(comment);
    if (!replayed.error.empty()) {
      error = "line " + std::to_string(lineNumber) + ": " + replayed.error;
    } else if (replayed.options) {
      run = std::move(replayed.options);
      runLine = lineNumber;
    }
    if (error || run) return;
  }
  std::string failure;
  if (startFiles.take(comment, lineNumber, failure) && !failure.empty()) error = failure;
}

RecordingParser::RecordingParser() : state_(std::make_unique<State>()) {}
RecordingParser::~RecordingParser() = default;

bool RecordingParser::take(std::string_view piece) {
  state_->takeOpening(piece);
  if (state_->error) return false;
  return state_->script.take(piece);
}

RecordingRead RecordingParser::finish() {
  State& state = *state_;
  if (state.opening && !state.error && !state.line.empty()) {
    ++state.lineNumber;
    state.takeLine(state.line);  // the last line had no line end
  }
  platform::headless::ScriptParseResult parsed = state.script.finish();
  if (state.error) return RecordingRead{std::nullopt, *state.error};
  if (!parsed.script) return RecordingRead{std::nullopt, parsed.error.describe()};
  if (!state.run)
    return RecordingRead{std::nullopt, "line 1: " + std::string(kWhatARecordingOpensWith)};
  std::string failure;
  std::optional<std::vector<StartFile>> files = state.startFiles.finish(failure);
  if (!failure.empty()) return RecordingRead{std::nullopt, failure};

  RecordedGame recording{std::move(*state.run), std::move(files), std::move(*parsed.script)};
  std::erase_if(recording.script.events, [](const platform::headless::ScriptEvent& event) {
    return std::holds_alternative<platform::headless::ScreenDump>(event.action);
  });
  return RecordingRead{std::move(recording), {}};
}

RecordingRead parseRecording(std::string_view text) {
  RecordingParser parser;
  parser.take(text);
  return parser.finish();
}

}  // namespace launcher
