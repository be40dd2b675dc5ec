// The game run on a PC to its end: start-up, the end the program takes, the launch mode back.
#pragma once

#include <functional>

#include "flow/program.h"
#include "platform/front_end.h"

namespace launcher {

// Runs `program` from start-up until it ends: then `beforeLaunchMode` (when given) while the
// screen is still the game's, the launch mode restored, `frontEnd` told and `end` traced.
// Returns the exit status (an unexpected error is reported on standard error: status 1).
int runUntilTheEnd(flow::Program& program, platform::FrontEnd& frontEnd,
                   const std::function<void()>& beforeLaunchMode = {});

}  // namespace launcher
