// The way back to the opening screen after a game, and the way out through the exit screen.
#include "flow/exit_sequence.h"

#include "flow/start_up.h"
#include "toolkit/pointer.h"

namespace flow {

namespace {
constexpr int kExitScreenColor = 3;  // cyan letters on cyan: one cyan area
}

void returnToMenu(Program& program) {
  program.pc.disableClock();
  program.pc.mouse().reset();
  toolkit::waitRelease(program.screen);
}

void exitProgram(Program& program) {
  platform::Pc& pc = program.pc;
  pc.mouse().reset();
  pc.display().clearScreen();
  pc.disableClock();
  pc.setMode(platform::VideoMode::Text03h);
  pc.display().setTextColor(kExitScreenColor);
  pc.display().setTextBackground(kExitScreenColor);
  pc.display().clearScreen();
  while (!pc.readKey()) pc.waitForInput();
  endProgram(program);
}

}  // namespace flow
