// The command line of the program: options and the DOS command tail, parsed into plain values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/display_adapter.h"

namespace launcher {

struct LaunchOptions {
  bool headless = false;
  std::optional<std::string> scriptPath;  // "-": standard input
  std::optional<std::uint64_t> seed;
  // The time of day at launch; without it, headless runs start at 12:00:00 and the window
  // at the local time.
  std::optional<std::int64_t> clockMicrosecondsSinceMidnight;
  platform::AcceptedModes adapters;
  bool mouseDriver = true;
  std::optional<std::string> tracePath;
  int scale = 0;  // 0: the window picks
  bool fullscreen = false;
  std::filesystem::path dataDirectory = ".";
  bool dataDirectoryGiven = false;  // --data-dir: the records are kept beside its files
  // --xdg-data-dir: the data folder is the XDG one (xdgDataFolder), found at launch.
  bool xdgDataDirectory = false;
  std::optional<std::string> recordPath;  // window only: write the input as a replay script
  // --replay FILE: play a recording in the window, or with --gif write it as an animated GIF;
  // the replayed game keeps its files in a scratch folder (--replay-dir, else a temporary one).
  std::optional<std::string> replayPath;
  std::optional<std::string> gifPath;
  std::optional<std::filesystem::path> replayFolder;
  std::optional<std::string> recordsPath;  // --records-file: where the player's records are kept
  // --records, --records=reset: print the records, or clear them, instead of playing.
  enum class RecordsCommand { Show, Reset };
  std::optional<RecordsCommand> recordsCommand;
  std::string commandTail;
};

enum class LaunchAction { Run, ShowHelp, ShowVersion, UsageError };

struct CommandLine {
  LaunchAction action = LaunchAction::Run;
  LaunchOptions options;
  std::string error;  // for UsageError: what is wrong, without the program's name
};

// The arguments after the program's name.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The DOS command tail of the words after the options: joined by single blanks, leading
// blanks removed, case kept.
std::string commandTailOf(std::span<const std::string_view> words);

// The XDG data folder of the game: $XDG_DATA_HOME/karnolith when that is an absolute path,
// else $HOME/.local/share/karnolith; nothing when neither gives one. Either may be null.
std::optional<std::filesystem::path> xdgDataFolder(const char* xdgDataHome, const char* home);

std::string usageText();
std::string versionText();

}  // namespace launcher
