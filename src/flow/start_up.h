// Start-up: the probe, the setup file, the command tail, the mouse, then the main loop.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "flow/program.h"

namespace flow {

// Runs the whole program on `program.pc`; returns only by ProgramEnd (through endProgram).
[[noreturn]] void startUp(Program& program);

// The adapter profile a command tail forces, if any, and whether it refuses the mouse.
struct TailLetters {
  std::optional<platform::Adapter> forcedAdapter;
  bool refusesMouse = false;
};
TailLetters readCommandTail(std::string_view tail);

// The seed of the random generator: the override, or the whole seconds since midnight.
std::uint64_t randomSeed(const Program& program);

}  // namespace flow
