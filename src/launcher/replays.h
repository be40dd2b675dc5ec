// The replays of a recording: watched in the window (--replay FILE) or written as an animated
// GIF (--gif FILE), the replayed game keeping its files in a scratch folder of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/command_line.h"
#include "launcher/recording.h"
#include "platform/headless/gif_movie.h"
#include "platform/replay_host.h"

namespace launcher {

// The folder the replayed game keeps its files in, never the player's data folder: a new
// temporary one (removed with this object), or the one --replay-dir names, which must be new
// or empty, and is kept.
class ScratchFolder {
 public:
  // Nothing, with `error` set, when the folder cannot be made or used.
  static std::unique_ptr<ScratchFolder> make(const std::optional<std::filesystem::path>& kept,
                                             const std::optional<std::filesystem::path>& dataFolder,
                                             std::string& error);
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::filesystem::path& path() const { return path_; }
  // The game's files as a replay starts: `files` and no others. Nothing, or why not.
  std::optional<std::string> fill(const std::vector<StartFile>& files) const;

 private:
  ScratchFolder(std::filesystem::path path, bool temporary)
      : path_(std::move(path)), temporary_(temporary) {}
  std::filesystem::path path_;
  bool temporary_;
};

// The files a replay starts with: the recording's own, or (a recording that keeps none) those
// in the data folder, which are only read.
std::vector<StartFile> replayStartFiles(const RecordedGame& game,
                                        const std::optional<std::filesystem::path>& dataFolder);

// A GIF of a recording, made without a window: how it went.
struct GifRendering {
  int status = 0;     // 0: the GIF is whole; else the program's exit status
  std::string error;  // why not, when it is not (the game's own messages went to standard error)
  int frames = 0;
  std::int64_t delaySumCs = 0;  // the frames' delays added up
  std::int64_t lengthUs = 0;    // the PC time the replayed run took
};

// Replays `game` headless in `scratch` (already filled) and writes its movie through `write`,
// each pixel `scale` x `scale`; `trace` (when given) gets the trace lines.
GifRendering renderReplayGif(const RecordedGame& game, const std::filesystem::path& scratch,
                             int scale, const platform::headless::GifMovie::Writer& write,
                             const std::function<void(std::string_view)>& trace = {});

// Plays `game` to a viewer through `host`, the game's files in `scratch`, until the viewer
// leaves; Home starts it again from `startFiles` (the trace, when asked for, anew). Returns the
// exit status: 0, or 1 when the replayed game could not run.
int watchReplay(const RecordedGame& game, const ScratchFolder& scratch,
                const std::vector<StartFile>& startFiles, platform::ReplayHost& host,
                const std::optional<std::string>& tracePath);

// What the launcher hands a replay: the data folder (for a recording that keeps no files) and
// how to open the window it is watched in (nothing, with the error set and told, when it cannot).
struct ReplayLaunch {
  std::optional<std::filesystem::path> dataFolder;
  std::function<std::unique_ptr<platform::ReplayHost>(std::string& error)> openWindow;
};

// --replay FILE [--gif OUT]: the recording read and checked before anything is made (a line
// that does not fit is a usage error with its line and reason), then watched or rendered.
// Returns the exit status: 0 once the viewer left or the GIF is whole.
int launchReplay(const LaunchOptions& options, const ReplayLaunch& launch);

}  // namespace launcher
