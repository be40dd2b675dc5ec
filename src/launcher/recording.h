// A recorded game read back to be replayed: the run it replays, the files it started with and
// its input, or the line that does not fit and why.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/command_line.h"
#include "launcher/start_files.h"
#include "platform/headless/script.h"

namespace launcher {

struct RecordedGame {
  // The recorded run: seed, clock, adapters, mouse driver and tail (replayHeader's first line).
  LaunchOptions run;
  // The files the game started with; none for a recording that keeps none (the replay then
  // starts from the data folder's).
  std::optional<std::vector<StartFile>> startFiles;
  // The input. Its `dump` lines are left out: a replay writes no files but the game's own.
  platform::headless::Script script;
};

struct RecordingRead {
  std::optional<RecordedGame> recording;
  std::string error;  // "line N: why", when it cannot be replayed
};

// A recording parsed as its text arrives, as ScriptParser takes a script; its opening comments
// give the replayed run and the start files.
class RecordingParser {
 public:
  RecordingParser();
  ~RecordingParser();
  RecordingParser(const RecordingParser&) = delete;
  RecordingParser& operator=(const RecordingParser&) = delete;

  // False once the recording is refused.
  bool take(std::string_view piece);
  RecordingRead finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

RecordingRead parseRecording(std::string_view text);

}  // namespace launcher
