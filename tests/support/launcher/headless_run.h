// The whole game in-process, driven by a headless script: for tests that look at the end state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/program.h"
#include "platform/headless/headless_front_end.h"
#include "platform/pc.h"

namespace testing_support {

// Plays `script` (which must parse: a bad script fails the test) from start-up on, as the
// program does. Unlike the program, the display is left as the game left it, so a test can
// look at the screen, the board and the state once the run has ended.
class HeadlessRun {
 public:
  explicit HeadlessRun(std::string_view script, const platform::PcConfig& config = {});

  // Runs start-up and the game until it ends; returns the exit status (3: the script ran out).
  int run(std::string commandTail = "", std::optional<std::uint64_t> seed = 1);

  platform::Pc pc;
  flow::Program program;
  std::vector<std::string> trace;   // the trace lines, without "end"
  std::vector<std::string> errors;  // what the program reported (a dump it could not write)

 private:
  platform::headless::HeadlessFrontEnd frontEnd_;
};

}  // namespace testing_support
