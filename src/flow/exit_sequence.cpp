// The way back to the opening screen after a game, and the way out through the exit screen.
#include "flow/exit_sequence.h"

#include "toolkit/attributes.h"
#include "toolkit/pointer.h"

namespace flow {

namespace {
constexpr int kExitScreenColor = toolkit::attribute::TextCyan;  // on cyan: one cyan area
}

void returnToMenu(const toolkit::Screen& screen) {
  screen.pc.disableClock();
  toolkit::mouseReset(screen);
  toolkit::waitRelease(screen);
}

void exitProgram(const toolkit::Screen& screen) {
  platform::Pc& pc = screen.pc;
  toolkit::mouseReset(screen);
  pc.display().clearScreen();
  pc.disableClock();
  pc.setMode(platform::VideoMode::Text03h);
  pc.display().setTextColor(kExitScreenColor);
  pc.display().setTextBackground(kExitScreenColor);
  pc.display().clearScreen();
  pc.notify(platform::Notice::ExitScreenWaiting);
  while (!pc.readKey()) pc.waitForInput();
  pc.endProgram(platform::exit_status::Ended, platform::EndCause::Exit);
}

}  // namespace flow
