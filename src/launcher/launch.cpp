// The whole program: the command line, the virtual PC and its front end, the game, the end.
#include "launcher/launch.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "flow/program.h"
#include "flow/start_up.h"
#include "launcher/command_line.h"
#include "launcher/data_folder.h"
#include "launcher/icon_picture.h"
#include "launcher/launch_files.h"
#include "launcher/pictures_folder.h"
#include "launcher/program_run.h"
#include "launcher/replay_header.h"
#include "launcher/replays.h"
#include "launcher/start_files.h"
#include "platform/headless/headless_front_end.h"
#include "platform/headless/input_recorder.h"
#include "platform/headless/script.h"
#include "platform/interrupt_signals.h"
#include "platform/message_excerpt.h"
#include "platform/pc.h"
#if defined(KARNOLITH_HAVE_WINDOW) && __has_include("platform/sdl/window_front_end.h")
#include "platform/sdl/message_box.h"
#include "platform/sdl/replay_window.h"
#include "platform/sdl/window_front_end.h"
#define KARNOLITH_WINDOW_FRONT_END 1
#elif defined(KARNOLITH_HAVE_WEB_PAGE)
#include "launcher/page_contract.h"
#include "launcher/page_replays.h"
#include "platform/web/page_replay_host.h"
#include "platform/web/web_front_end.h"  // in the browser, the page is the window
#endif
// The page keeps its records in the browser and has no terminal to print them on or to confirm
// their clearing: its program goes without the records command.
#if !defined(KARNOLITH_HAVE_WEB_PAGE)
#include "launcher/records_command.h"
#define KARNOLITH_RECORDS_COMMAND 1
#endif

namespace launcher {
namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1000000;

int usageError(std::string_view message) {
  std::cerr << "karnolith: " << message << "\nTry 'karnolith --help' for more information.\n";
  return platform::exit_status::Usage;
}

int cannotRun(std::string_view message) {
  std::cerr << "karnolith: " << message << '\n';
  return platform::exit_status::CannotRun;
}

// A file of the command line that cannot be opened is a usage error; one whose opening a signal
// interrupted is no mistake of the command line.
int openFailed(std::string_view message) {
  return platform::interruptSignalled() ? cannotRun(message) : usageError(message);
}

// --help and --version: a write error on standard output is a failure, as in GNU programs.
int printed(std::string_view text) {
  if (const std::optional<std::string> why = writeStandardOutput(text))
    return cannotRun("write error: " + *why);
  return platform::exit_status::Ended;
}

std::int64_t localMicrosecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto fraction = std::chrono::duration_cast<std::chrono::microseconds>(
                            now - std::chrono::system_clock::from_time_t(seconds))
                            .count();
  return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000000 + fraction;
}

// The front end the options ask for, or the exit status of the failure (already reported).
struct FrontEndChoice {
  std::unique_ptr<platform::FrontEnd> frontEnd;
  int failureStatus = 0;
};

FrontEndChoice makeHeadless(const LaunchOptions& options) {
  ScriptRead read = readScript(*options.scriptPath);
  if (!read.script) return {nullptr, usageError(read.error)};
  auto headless = std::make_unique<platform::headless::HeadlessFrontEnd>(std::move(*read.script));
  if (options.recordsPath) headless->keepRecordsIn(*options.recordsPath);
  return {std::move(headless)};
}

#ifdef KARNOLITH_WINDOW_FRONT_END
// The window as the options ask for it, with the game's icon; started from the menu entry
// (--xdg-data-dir), its screenshots go to the desktop's pictures folder.
platform::sdl::WindowOptions windowOptionsOf(const LaunchOptions& options) {
  platform::sdl::WindowOptions window;
  window.scale = options.scale;
  window.fullscreen = options.fullscreen;
  constexpr int kIconSize = 128;  // the artwork in whole blocks (3 x 40 pixels), crisp
  IconPicture icon = iconPicture(kIconSize);
  window.iconSize = icon.size;
  window.iconPixels = std::move(icon.pixels);
  if (options.xdgDataDirectory) window.screenshotFolder = desktopScreenshotFolder;
  window.recordsFile = recordsFileOf(options, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  return window;
}
#endif

FrontEndChoice makeWindow([[maybe_unused]] const LaunchOptions& options) {
#ifdef KARNOLITH_WINDOW_FRONT_END
  std::string error;
  std::unique_ptr<platform::FrontEnd> window =
      platform::sdl::makeWindowFrontEnd(windowOptionsOf(options), error);
  if (!window) {
    const std::string message = "cannot open the game window: " + error;
    const int status = cannotRun(message);
    platform::sdl::showMessageBox(nullptr, message);
    return {nullptr, status};
  }
  return {std::move(window)};
#elif defined(KARNOLITH_HAVE_WEB_PAGE)
  return {watchableInThePage(platform::web::makeWebFrontEnd(launcherPageContract()))};
#else
  return {nullptr, usageError("this build has no game window: only --headless is available")};
#endif
}

// The window a recording is watched in (--replay), opened as the game's.
std::function<std::unique_ptr<platform::ReplayHost>(std::string&)> replayWindowOf(
    [[maybe_unused]] const LaunchOptions& options) {
#ifdef KARNOLITH_WINDOW_FRONT_END
  return [options](std::string& error) {
    std::unique_ptr<platform::ReplayHost> window =
        platform::sdl::makeReplayWindow(windowOptionsOf(options), error);
    if (!window) {
      const std::string message = "cannot open the game window: " + error;
      cannotRun(message);
      platform::sdl::showMessageBox(nullptr, message);
    }
    return window;
  };
#elif defined(KARNOLITH_HAVE_WEB_PAGE)
  return [](std::string&) { return platform::web::makePageReplayHost(); };
#else
  return nullptr;
#endif
}

platform::PcConfig pcConfigOf(const LaunchOptions& options) {
  platform::PcConfig config;
  config.acceptedModes = options.adapters;
  config.mouseDriverInstalled = options.mouseDriver;
  config.launchMicrosecondsSinceMidnight = options.clockMicrosecondsSinceMidnight.value_or(
      options.headless ? platform::kHeadlessLaunchTimeUs : localMicrosecondsSinceMidnight());
  config.dataDirectory = options.dataDirectory;
  return config;
}

// Where a recording goes, once its file is open.
struct Recording {
  RecordingFile file;
  std::string path;
};

// Plays the game to its end and returns its status; the display is back in the launch mode.
int play(const LaunchOptions& options, platform::FrontEnd& frontEnd, TraceFile* trace,
         Recording* recording) {
  const platform::PcConfig config = pcConfigOf(options);
  platform::Pc pc(config);
  if (trace) pc.setTrace([trace](std::string_view line) { trace->writeLine(line); });

  flow::Program program(pc);
  program.commandTail = options.commandTail;
  program.seedOverride = options.seed;
  // A launch time given in whole seconds (--clock, or 12:00:00 headless) seeds with exactly
  // those seconds since midnight; the timer, in whole ticks, would read a little below them.
  if (!program.seedOverride && (options.headless || options.clockMicrosecondsSinceMidnight))
    program.seedOverride =
        static_cast<std::uint64_t>(config.launchMicrosecondsSinceMidnight / kMicrosecondsPerSecond);

  // A recording replays the same game only with the same seed: the one start-up would take
  // from the clock is fixed now and written down.
  std::optional<platform::headless::InputRecorder> recorder;
  if (recording) {
    program.seedOverride = flow::randomSeed(program);
    recorder.emplace(
        frontEnd, recording->file.stream(),
        replayHeader(options, *program.seedOverride, *options.clockMicrosecondsSinceMidnight));
  }
  platform::FrontEnd& active = recorder ? *recorder : frontEnd;
  pc.attach(&active);
  // The files the game starts with (where the front end keeps them), so a replay starts alike.
  if (recorder) recording->file.stream() << startFilesLines(startFilesIn(pc.files()));
  pc.setErrorSink([&pc, &active](std::string_view message) {
    std::cerr << "karnolith: " << message << '\n';
    active.tellPlayer(pc, message);
  });

  const int status = runUntilTheEnd(program, active);
  if (recording) {
    if (const std::optional<std::string> lost = recording->file.finish())
      return cannotRun("cannot write the recording " + platform::excerptOf(recording->path) + ": " +
                       *lost);
  }
  if (const std::optional<std::string> lost = trace ? trace->finish() : std::nullopt)
    return cannotRun("cannot write the trace " + platform::excerptOf(*options.tracePath) + ": " +
                     *lost);
  return status;
}

// The data folder the options name, or nothing when --xdg-data-dir finds no home.
std::optional<std::filesystem::path> dataFolderOf(const LaunchOptions& options) {
  if (!options.xdgDataDirectory) return options.dataDirectory;
  return xdgDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

int launch(LaunchOptions options) {
  if (options.replayPath)
    return launchReplay(options, ReplayLaunch{dataFolderOf(options), replayWindowOf(options)});
  // The script is checked before anything is created, and the window opened last.
  FrontEndChoice choice;
  if (options.headless) {
    choice = makeHeadless(options);
    if (!choice.frontEnd) return choice.failureStatus;
  }
  // From here on TERM, INT and HUP interrupt what blocks, leave no half-written file, and end
  // the run once it has cleaned up (runKarnolith).
  platform::catchInterruptSignals();

  const std::optional<std::filesystem::path> dataFolder = dataFolderOf(options);
  if (!dataFolder) return usageError("--xdg-data-dir needs XDG_DATA_HOME or HOME to be set");
  options.dataDirectory = *dataFolder;
  if (const std::optional<std::string> why = prepareDataFolder(options.dataDirectory))
    return usageError("cannot use the data folder " +
                      platform::excerptOf(options.dataDirectory.string()) + ": " + *why);

  TraceFile traceFile;
  if (options.tracePath) {
    if (const std::optional<std::string> why = traceFile.open(*options.tracePath))
      return openFailed("cannot write the trace " + platform::excerptOf(*options.tracePath) + ": " +
                        *why);
  }

  std::optional<Recording> recording;
  if (options.recordPath) {
    recording.emplace();
    recording->path = *options.recordPath;
    if (const std::optional<std::string> why = recording->file.open(recording->path))
      return openFailed("cannot write the recording " + platform::excerptOf(recording->path) +
                        ": " + *why);
    // The replay's --clock gives whole seconds: the recorded run starts on one.
    if (!options.clockMicrosecondsSinceMidnight)
      options.clockMicrosecondsSinceMidnight = localMicrosecondsSinceMidnight() / 1000000 * 1000000;
  }

  if (!options.headless) {
    choice = makeWindow(options);
    if (!choice.frontEnd) return choice.failureStatus;
  }
  return play(options, *choice.frontEnd, options.tracePath ? &traceFile : nullptr,
              recording ? &*recording : nullptr);
}

}  // namespace

int runKarnolith(int argc, char** argv) {
  try {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine commandLine = parseCommandLine(arguments);
    switch (commandLine.action) {
      case LaunchAction::ShowHelp:
        return printed(usageText());
      case LaunchAction::ShowVersion:
        return printed(versionText());
      case LaunchAction::UsageError:
        return usageError(commandLine.error);
      case LaunchAction::Run:
        break;
    }
#if defined(KARNOLITH_RECORDS_COMMAND)
    if (commandLine.options.recordsCommand)
      return runRecordsCommand(commandLine.options, std::cin, std::cout, std::cerr);
#endif
#ifdef KARNOLITH_HAVE_WEB_PAGE
    const int status = playInThePage(commandLine.options, launch);
#else
    const int status = launch(commandLine.options);
#endif
    // A run that TERM, INT or HUP stopped ends by that signal, as Unix programs do.
    if (const int signal = platform::interruptSignal()) return platform::endBySignal(signal);
    return status;
  } catch (const std::exception& error) {
    return cannotRun(error.what());
  }
}

}  // namespace launcher
