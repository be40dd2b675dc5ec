// The first lines of a recorded session: the command line that replays it headless.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "launcher/command_line.h"

namespace launcher {

// "HH:MM:SS" of a time of day (whole seconds; the fraction is dropped).
std::string timeOfDayText(std::int64_t microsecondsSinceMidnight);

// A word as the shell reads it back: as it is when it holds only safe characters, else in
// single quotes.
std::string shellWord(std::string_view word);

// The comment lines that open a recording: first the replay's command line,
//   # karnolith --headless --script FILE --seed N --clock HH:MM:SS [--adapters ...]
//     [--no-mouse-driver] [-- TAIL]
// then a note on the data folder. `options` are the recorded run's; `seed` and
// `clockMicrosecondsSinceMidnight` what it used.
std::string replayHeader(const LaunchOptions& options, std::uint64_t seed,
                         std::int64_t clockMicrosecondsSinceMidnight);

}  // namespace launcher
