// The replays of a recording: watched in the window (--replay FILE) or written as an animated
// GIF (--gif FILE), the replayed game keeping its files in a scratch folder of its own.
#include "launcher/replays.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "flow/program.h"
#include "launcher/launch_files.h"
#include "launcher/program_run.h"
#include "platform/headless/headless_front_end.h"
#include "platform/headless/replay_player.h"
#include "platform/headless/screen_movie.h"
#include "platform/interrupt_signals.h"
#include "platform/message_excerpt.h"
#include "platform/pc.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
namespace status = platform::exit_status;

int usageError(std::string_view message) {
  std::cerr << "karnolith: " << message << "\nTry 'karnolith --help' for more information.\n";
  return status::Usage;
}

int cannotRun(std::string_view message) {
  std::cerr << "karnolith: " << message << '\n';
  return status::CannotRun;
}

std::string quoted(const fs::path& path) {
  return platform::excerptOf(path.string());
}

// The PC and the game as the recorded run had them, the files in `scratch`.
struct ReplayedMachine {
  ReplayedMachine(const RecordedGame& game, const fs::path& scratch)
      : pc(configOf(game.run, scratch)), program(pc) {
    program.commandTail = game.run.commandTail;
    program.seedOverride = game.run.seed;
    pc.setErrorSink(
        [](std::string_view message) { std::cerr << "karnolith: " << message << '\n'; });
  }
  static platform::PcConfig configOf(const LaunchOptions& run, const fs::path& scratch) {
    platform::PcConfig config;
    config.acceptedModes = run.adapters;
    config.mouseDriverInstalled = run.mouseDriver;
    // A recording without --clock starts at the fixed headless launch time, so that repeated
    // replays see the same time of day.
    config.launchMicrosecondsSinceMidnight =
        run.clockMicrosecondsSinceMidnight.value_or(platform::kHeadlessLaunchTimeUs);
    // The game's files are read and written in the scratch folder, which keeps a replay away from
    // the player's data folder.
    config.dataDirectory = scratch;
    return config;
  }

  // The order of these members matters: `program` is built from `pc`, so `pc` must be declared
  // first, and it is then destroyed last.
  platform::Pc pc;
  flow::Program program;
};

// The replayed game's own end (F12, EXIT, the recording run out) is a replay that went well.
int replayStatus(int gameStatus) {
  return gameStatus == status::ScriptRanOut ? status::Ended : gameStatus;
}

int writeGif(const LaunchOptions& options, const RecordedGame& game, const ScratchFolder& scratch) {
  const std::string& path = *options.gifPath;
  OutputFile file;
  // The output is opened before the game runs, so a path that cannot be written is refused at once
  // rather than after a whole replay.
  if (const std::optional<std::string> why = file.open(path))
    return usageError("cannot write the GIF " + platform::excerptOf(path) + ": " + *why);
  TraceFile trace;
  if (options.tracePath) {
    if (const std::optional<std::string> why = trace.open(*options.tracePath))
      return usageError("cannot write the trace " + platform::excerptOf(*options.tracePath) + ": " +
                        *why);
  }
  // A scale of zero or less counts as not given and becomes 1.
  const GifRendering gif = renderReplayGif(
      game, scratch.path(), options.scale > 0 ? options.scale : 1,
      [&file](std::string_view bytes) { return file.write(bytes); },
      [&trace, &options](std::string_view line) {
        // The callback is handed over whether or not a trace was asked for, so this test keeps
        // lines from a trace file that was never opened.
        if (options.tracePath) trace.writeLine(line);
      });
  std::optional<std::string> lost = file.finish();
  int result = gif.status;
  if (result == status::Ended && lost)
    result = cannotRun("cannot write the GIF " + platform::excerptOf(path) + ": " + *lost);
  if (result == status::Ended && !gif.error.empty()) result = cannotRun(gif.error);
  // A GIF that is not whole is no GIF: nothing is left of it.
  if (result != status::Ended) ::unlink(path.c_str());
  // A lost trace changes the exit status but does not remove a GIF that was completed.
  if (const std::optional<std::string> traceLost =
          options.tracePath ? trace.finish() : std::nullopt)
    return cannotRun("cannot write the trace " + platform::excerptOf(*options.tracePath) + ": " +
                     *traceLost);
  return result;
}

int watch(const LaunchOptions& options, const RecordedGame& game, const ScratchFolder& scratch,
          const std::vector<StartFile>& startFiles, const ReplayLaunch& launch) {
  std::string error;
  const std::unique_ptr<platform::ReplayHost> host =
      launch.openWindow ? launch.openWindow(error) : nullptr;
  if (!host)
    return launch.openWindow
               ? status::CannotRun
               : usageError("this build has no game window: --replay needs --gif here");
  return watchReplay(game, scratch, startFiles, *host, options.tracePath);
}

}  // namespace

std::unique_ptr<ScratchFolder> ScratchFolder::make(const std::optional<fs::path>& kept,
                                                   const std::optional<fs::path>& dataFolder,
                                                   std::string& error) {
  std::error_code failure;
  if (!kept) {
    // mkdtemp() replaces the six X's in place, so `name` holds the real folder's name afterwards.
    // It creates the folder itself, which avoids sharing one with another replay.
    std::string name = (fs::temp_directory_path(failure) / "karnolith-replay-XXXXXX").string();
    if (failure || !::mkdtemp(name.data())) {
      error = "cannot make a scratch folder for the replay in " +
              quoted(fs::temp_directory_path(failure)) + ": " + platform::errorReason(errno);
      return nullptr;
    }
    // The flag marks the folder as temporary, to be deleted by the destructor; a folder the user
    // named is passed with false and kept.
    return std::unique_ptr<ScratchFolder>(new ScratchFolder(name, true));
  }
  fs::create_directories(*kept, failure);
  if (failure || !fs::is_directory(*kept, failure)) {
    error = "cannot use the replay folder " + quoted(*kept) + ": " +
            (failure ? failure.message() : std::string("it is no folder"));
    return nullptr;
  }
  // equivalent() compares the folders themselves, not their spelling, so a link to the data folder
  // is refused too. The test comes before the one for emptiness because an empty data folder must
  // also be turned down.
  if (dataFolder && fs::exists(*dataFolder, failure) &&
      fs::equivalent(*kept, *dataFolder, failure)) {
    error = "the replay folder " + quoted(*kept) +
            " is the data folder: a replay never writes the player's files";
    return nullptr;
  }
  // fill() deletes and replaces files here, so a folder that already holds something is refused.
  // An error while looking counts as not empty.
  if (!fs::is_empty(*kept, failure) || failure) {
    error = "the replay folder " + quoted(*kept) + " is not empty: give a new or empty folder";
    return nullptr;
  }
  return std::unique_ptr<ScratchFolder>(new ScratchFolder(*kept, false));
}

ScratchFolder::~ScratchFolder() {
  if (!temporary_) return;
  // The error code overload is used because an exception must not leave a destructor; a folder
  // that cannot be removed is left behind.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::optional<std::string> ScratchFolder::fill(const std::vector<StartFile>& files) const {
  platform::FileStore store(path_);
  // Clearing comes first because watchReplay() fills the same folder again for each restart: a
  // start file the last run created, but which `files` lacks, would otherwise carry over. Removing
  // a file that does not exist is no failure.
  for (const std::string_view name : startFileNames()) {
    std::error_code failure;
    fs::remove(store.pathOf(name), failure);
    if (failure)
      return "cannot empty the replay folder " + quoted(path_) + ": " + failure.message();
  }
  for (const StartFile& file : files) {
    const platform::FileWriteResult written = store.replace(file.name, file.bytes);
    if (!written.ok) return "cannot put " + file.name + " in the replay folder: " + written.message;
  }
  return std::nullopt;
}

std::vector<StartFile> replayStartFiles(const RecordedGame& game,
                                        const std::optional<fs::path>& dataFolder) {
  // A list that is present but empty still counts: the recorded game started without files, so the
  // data folder is not consulted.
  if (game.startFiles) return *game.startFiles;
  if (!dataFolder) return {};
  return startFilesIn(platform::FileStore(*dataFolder));
}

GifRendering renderReplayGif(const RecordedGame& game, const fs::path& scratch, int scale,
                             const platform::headless::GifMovie::Writer& write,
                             const std::function<void(std::string_view)>& trace) {
  ReplayedMachine machine(game, scratch);
  if (trace) machine.pc.setTrace(trace);
  // The player feeds the recorded input to the machine and reports to `movie`, which draws on
  // `gif`, which sends its bytes to `write`. They are linked by reference or pointer, so all must
  // live until the run below has returned.
  platform::headless::HeadlessFrontEnd player(game.script);
  platform::headless::GifMovie gif(scale, write);
  platform::headless::ScreenMovie movie(gif);
  player.setObserver(&movie);
  machine.pc.attach(&player);
  GifRendering rendering;
  // The movie is finished in the callback because runUntilTheEnd() switches to text mode right
  // after it, and the last picture has to be taken from the game's own screen.
  rendering.status = replayStatus(
      runUntilTheEnd(machine.program, player, [&movie, &machine] { movie.finish(machine.pc); }));
  rendering.frames = gif.frames();
  rendering.delaySumCs = gif.delaySumCs();
  rendering.lengthUs = machine.pc.nowUs();
  // A run that failed keeps its own status; the checks below judge only the movie of a run that
  // ended well.
  if (rendering.status != status::Ended) return rendering;
  if (!movie.started()) {
    rendering.status = status::CannotRun;
    rendering.error = "the replay shows no graphics screen to make a GIF of";
  } else if (gif.error()) {
    rendering.status = status::CannotRun;
    rendering.error = "the GIF: " + *gif.error();
  }
  return rendering;
}

int watchReplay(const RecordedGame& game, const ScratchFolder& scratch,
                const std::vector<StartFile>& startFiles, platform::ReplayHost& host,
                const std::optional<std::string>& tracePath) {
  std::size_t speed = platform::kNormalReplaySpeed;  // started again, it keeps its speed
  // Each pass builds a new trace, machine and player, so a restart begins from the recorded state;
  // only the speed and the refilled scratch folder are carried over.
  while (true) {
    if (const std::optional<std::string> why = scratch.fill(startFiles)) return cannotRun(*why);
    // Each run from the start writes the trace anew.
    TraceFile trace;
    if (tracePath) {
      if (const std::optional<std::string> why = trace.open(*tracePath))
        return cannotRun("cannot write the trace " + platform::excerptOf(*tracePath) + ": " + *why);
    }
    ReplayedMachine machine(game, scratch.path());
    // The callback refers to `trace`, which is declared before `machine` and so outlives it.
    if (tracePath) machine.pc.setTrace([&trace](std::string_view line) { trace.writeLine(line); });
    platform::headless::ReplayPlayer player(game.script, host, speed);
    machine.pc.attach(&player);
    const int gameStatus = runUntilTheEnd(
        machine.program, player, [&player, &machine] { player.keepLastPicture(machine.pc); });
    // The trace is finished before a restart is considered, since the next pass opens the same
    // path again.
    if (const std::optional<std::string> lost = tracePath ? trace.finish() : std::nullopt)
      return cannotRun("cannot write the trace " + platform::excerptOf(*tracePath) + ": " + *lost);
    speed = player.speedIndex();
    // An interrupt signal outranks a request to start again; otherwise the loop could begin
    // another run after the program was told to stop.
    if (player.outcome() == platform::headless::ReplayOutcome::StartAgain &&
        !platform::interruptSignalled())
      continue;
    // Leaving early and reaching the end of the recording both count as success; only CannotRun is
    // passed on.
    return gameStatus == status::CannotRun ? status::CannotRun : status::Ended;
  }
}

int launchReplay(const LaunchOptions& options, const ReplayLaunch& launch) {
  // `replayPath` must be set by the caller. The recording is parsed in full before any folder is
  // made, so a refused one leaves nothing to tidy up.
  const RecordingRead read = readRecording(*options.replayPath);
  if (!read.recording) return usageError(read.error);
  const RecordedGame& game = *read.recording;
  // From here on TERM, INT and HUP end the replay once it has cleaned up.
  platform::catchInterruptSignals();
  const std::vector<StartFile> startFiles = replayStartFiles(game, launch.dataFolder);
  std::string error;
  // The folder belongs to this function, so every return below destroys the object and with it a
  // temporary folder, after the replay has finished using it.
  const std::unique_ptr<ScratchFolder> scratch =
      ScratchFolder::make(options.replayFolder, launch.dataFolder, error);
  // A folder the user named is the user's to correct, hence a usage error; failing to make a
  // temporary one is a failure of the run.
  if (!scratch) return options.replayFolder ? usageError(error) : cannotRun(error);
  if (options.gifPath) {
    // A GIF takes a single run, so the folder is filled once here, while watchReplay() fills it
    // itself before each run.
    if (const std::optional<std::string> why = scratch->fill(startFiles)) return cannotRun(*why);
    return writeGif(options, game, *scratch);
  }
  return watch(options, game, *scratch, startFiles, launch);
}

}  // namespace launcher
