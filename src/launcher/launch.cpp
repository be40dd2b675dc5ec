// The whole program: the command line, the virtual PC and its front end, the game, the end.
#include "launcher/launch.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "flow/program.h"
#include "flow/start_up.h"
#include "launcher/command_line.h"
#include "launcher/replay_header.h"
#include "platform/headless/headless_front_end.h"
#include "platform/headless/input_recorder.h"
#include "platform/headless/script.h"
#include "platform/pc.h"
#if defined(KARNOLITH_HAVE_WINDOW) && __has_include("platform/sdl/window_front_end.h")
#include "platform/sdl/window_front_end.h"
#define KARNOLITH_WINDOW_FRONT_END 1
#elif defined(KARNOLITH_HAVE_WEB_PAGE)
#include "platform/web/web_front_end.h"  // in the browser, the page is the window
#endif

namespace launcher {
namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1000000;
constexpr std::int64_t kHeadlessLaunchUs = 12LL * 3600 * kMicrosecondsPerSecond;  // 12:00:00

int usageError(std::string_view message) {
  std::cerr << "karnolith: " << message << "\nTry 'karnolith --help' for more information.\n";
  return platform::exit_status::Usage;
}

int cannotRun(std::string_view message) {
  std::cerr << "karnolith: " << message << '\n';
  return platform::exit_status::CannotRun;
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

// The script's text, or why it cannot be read.
struct ScriptText {
  std::optional<std::string> text;
  std::string error;
};

ScriptText readScriptText(const std::string& path) {
  std::ostringstream text;
  if (path == "-") {
    text << std::cin.rdbuf();
    if (std::cin.bad()) return {std::nullopt, "cannot read the script from standard input"};
    return {text.str(), {}};
  }
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    return {std::nullopt, "cannot read the script " + path + ": it is a folder"};
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, "cannot read the script " + path + ": " + std::strerror(errno)};
  text << file.rdbuf();
  if (file.bad()) return {std::nullopt, "cannot read the script " + path};
  return {text.str(), {}};
}

// The front end the options ask for, or the exit status of the failure (already reported).
struct FrontEndChoice {
  std::unique_ptr<platform::FrontEnd> frontEnd;
  int failureStatus = 0;
};

FrontEndChoice makeHeadless(const LaunchOptions& options) {
  const std::string& path = *options.scriptPath;
  const ScriptText script = readScriptText(path);
  if (!script.text) return {nullptr, usageError(script.error)};
  platform::headless::ScriptParseResult parsed = platform::headless::parseScript(*script.text);
  if (!parsed.script) {
    const std::string name = path == "-" ? "standard input" : path;
    return {nullptr, usageError("script " + name + ", " + parsed.error.describe())};
  }
  return {std::make_unique<platform::headless::HeadlessFrontEnd>(std::move(*parsed.script))};
}

FrontEndChoice makeWindow([[maybe_unused]] const LaunchOptions& options) {
#ifdef KARNOLITH_WINDOW_FRONT_END
  std::string error;
  std::unique_ptr<platform::FrontEnd> window = platform::sdl::makeWindowFrontEnd(
      platform::sdl::WindowOptions{options.scale, options.fullscreen}, error);
  if (!window) return {nullptr, cannotRun("cannot open the game window: " + error)};
  return {std::move(window)};
#elif defined(KARNOLITH_HAVE_WEB_PAGE)
  return {platform::web::makeWebFrontEnd()};
#else
  return {nullptr, usageError("this build has no game window: only --headless is available")};
#endif
}

platform::PcConfig pcConfigOf(const LaunchOptions& options) {
  platform::PcConfig config;
  config.acceptedModes = options.adapters;
  config.mouseDriverInstalled = options.mouseDriver;
  config.launchMicrosecondsSinceMidnight = options.clockMicrosecondsSinceMidnight.value_or(
      options.headless ? kHeadlessLaunchUs : localMicrosecondsSinceMidnight());
  config.dataDirectory = options.dataDirectory;
  return config;
}

// Where a recording goes, once its file is open.
struct Recording {
  std::ofstream file;
  std::string path;
};

// Plays the game to its end and returns its status; the display is back in the launch mode.
int play(const LaunchOptions& options, platform::FrontEnd& frontEnd, std::ostream* trace,
         Recording* recording) {
  const platform::PcConfig config = pcConfigOf(options);
  platform::Pc pc(config);
  if (trace) pc.setTrace([trace](std::string_view line) { *trace << line << '\n' << std::flush; });
  pc.setErrorSink([](std::string_view message) { std::cerr << "karnolith: " << message << '\n'; });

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
        frontEnd, recording->file,
        replayHeader(options, *program.seedOverride, *options.clockMicrosecondsSinceMidnight));
  }
  platform::FrontEnd& active = recorder ? *recorder : frontEnd;
  pc.attach(&active);

  int status = platform::exit_status::CannotRun;
  try {
    flow::startUp(program);
  } catch (const platform::ProgramEnd& end) {
    status = end.status;
  } catch (const std::exception& error) {
    std::cerr << "karnolith: " << error.what() << '\n';
  }
  pc.setMode(platform::VideoMode::Text03h);
  active.programEnding(pc, status);
  pc.trace("end");
  if (recording) {
    recording->file.close();
    if (!recorder->good() || recording->file.fail())
      return cannotRun("cannot write the recording " + recording->path);
  }
  return status;
}

// The data folder the options name, or nothing when --xdg-data-dir finds no home.
std::optional<std::filesystem::path> dataFolderOf(const LaunchOptions& options) {
  if (!options.xdgDataDirectory) return options.dataDirectory;
  return xdgDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

int launch(LaunchOptions options) {
  // The script is checked before anything is created, and the window opened last.
  FrontEndChoice choice;
  if (options.headless) {
    choice = makeHeadless(options);
    if (!choice.frontEnd) return choice.failureStatus;
  }

  const std::optional<std::filesystem::path> dataFolder = dataFolderOf(options);
  if (!dataFolder) return usageError("--xdg-data-dir needs XDG_DATA_HOME or HOME to be set");
  options.dataDirectory = *dataFolder;
  std::error_code error;
  std::filesystem::create_directories(options.dataDirectory, error);
  if (error || !std::filesystem::is_directory(options.dataDirectory))
    return usageError("cannot use the data folder " + options.dataDirectory.string());

  std::ofstream traceFile;
  if (options.tracePath) {
    traceFile.open(*options.tracePath, std::ios::trunc);
    if (!traceFile) return usageError("cannot write the trace " + *options.tracePath);
  }

  std::optional<Recording> recording;
  if (options.recordPath) {
    recording.emplace();
    recording->path = *options.recordPath;
    recording->file.open(recording->path, std::ios::trunc);
    if (!recording->file) return usageError("cannot write the recording " + recording->path);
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
        std::cout << usageText();
        return platform::exit_status::Ended;
      case LaunchAction::ShowVersion:
        std::cout << versionText();
        return platform::exit_status::Ended;
      case LaunchAction::UsageError:
        return usageError(commandLine.error);
      case LaunchAction::Run:
        break;
    }
    return launch(commandLine.options);
  } catch (const std::exception& error) {
    return cannotRun(error.what());
  }
}

}  // namespace launcher
