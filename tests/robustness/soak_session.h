// A soak session: one run of the program after another in one data folder, on random input,
// until the inputs are spent; every run checked throughout.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "soak_checks.h"

namespace robustness {

// The "zr.def" a session starts from: a small board, so that games are won as well as lost;
// the menus change it soon enough.
inline constexpr std::string_view kFirstSetUp = "soak\r\n 10 \r\n 3 \r\n 2 \r\n 6 \r\n 5 \r\n";

struct SoakConfig {
  char profileLetter = 'v';  // the command tail's letter: v, e or c
  bool mouse = true;         // false: the tail refuses the mouse, or every other run no driver
  std::uint64_t seed = 1;
  long inputs = 10000;
  long shortestRun = 300;           // the inputs a run may use before F12 ends it: at random,
  long longestRun = 4000;           // from the shortest to the longest
  std::filesystem::path directory;  // emptied first; the runs' "zr.def" and "zr.tmp" live here
};

// How one run was started: with its script, enough to play it again on the real program.
struct RunSettings {
  std::string commandTail;
  std::uint64_t seed = 0;
  std::int64_t launchUs = 0;  // since midnight, whole seconds
  bool mouseDriver = true;
  std::string script;
  std::string setupAfter;  // "zr.def" and "zr.tmp" as the run left them (with the script)
  std::string savedAfter;
};

struct SoakResult {
  SoakFigures figures;
  std::vector<std::string> failures;
  std::vector<RunSettings> runs;       // every run, in order (scripts only when asked for)
  std::filesystem::path replayFolder;  // for the first failed run: its files, script, command
};

SoakResult runSoak(const SoakConfig& config, bool keepScripts = false);

// The command line that plays a run again, from inside its replay folder.
std::string replayCommand(const RunSettings& run);

}  // namespace robustness
