// The first lines of a recorded session: the command line that replays it headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/command_line.h"

namespace launcher {

// "HH:MM:SS" of a time of day (whole seconds; the fraction is dropped).
std::string timeOfDayText(std::int64_t microsecondsSinceMidnight);

// A word as the shell reads it back: as it is when it holds only safe characters, else in
// single quotes.
std::string shellWord(std::string_view word);

// The words of a line as the shell splits them, for the lines shellWord writes: blanks between
// words, single quotes around literal text, a backslash before a literal character; none when a
// quote is left open.
std::optional<std::vector<std::string>> shellWords(std::string_view line);

// The comment lines that open a recording: first the replay's command line,
//   # karnolith --headless --script FILE --seed N --clock HH:MM:SS [--adapters ...]
//     [--no-mouse-driver] [-- TAIL]
// then a note on the data folder. `options` are the recorded run's; `seed` and
// `clockMicrosecondsSinceMidnight` what it used.
std::string replayHeader(const LaunchOptions& options, std::uint64_t seed,
                         std::int64_t clockMicrosecondsSinceMidnight);

// The run a recording replays, read back from the command line of its first line (a comment
// line's text after "# "): the seed (which a recording must give), the clock, the adapters, the
// mouse driver and the tail. Its other options (a script, a trace, a data folder) are no
// business of a replay and are left alone. None when the text is no such command line.
struct ReplayedRun {
  std::optional<LaunchOptions> options;
  std::string error;  // why the command line cannot be replayed, when it is one
};
ReplayedRun replayedRunOf(std::string_view comment);

}  // namespace launcher
