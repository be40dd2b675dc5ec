// Start-up: the probe, the setup file, the command tail, palette, seed, F12, clock, mouse.
#include "flow/start_up.h"

#include <array>
#include <cmath>

#include "flow/main_loop.h"
#include "game/game_screen.h"
#include "persistence/setup_file.h"
#include "platform/number_format.h"
#include "toolkit/palette.h"
#include "toolkit/pointer.h"

namespace flow {
namespace {

constexpr std::string_view kNoGraphicsMessage = "Non compatable Graphics card";

// The richest mode first.
constexpr std::array<platform::Adapter, 3> kProbeOrder{
    platform::Adapter::Vga, platform::Adapter::Ega, platform::Adapter::Cga};

[[noreturn]] void cannotRun(Program& program, std::string_view message) {
  program.pc.reportError(message);
  program.pc.endProgram(platform::exit_status::CannotRun);
}

void probeDisplay(Program& program) {
  program.state.adapter.reset();
  for (platform::Adapter adapter : kProbeOrder) {
    if (program.pc.setMode(toolkit::adapterProfile(adapter).graphicsMode)) {
      program.state.adapter = adapter;
      return;
    }
  }
  // No screen of the game can be drawn without a graphics mode: the message, then the end.
  platform::DisplayAdapter& display = program.pc.display();
  display.clearScreen();
  display.locate(10, 10);
  display.print(kNoGraphicsMessage);
  cannotRun(program, kNoGraphicsMessage);
}

void readSetupFile(Program& program) {
  const persistence::SetupFileResult result = persistence::loadSetupFile(program.pc.files());
  if (result.error.number != 0) {
    // The start-up error trap: the number is printed where the text position stands, and
    // the program ends (the mode restore erases it, so it goes to standard error as well).
    program.pc.display().print(platform::formatNumber(result.error.number));
    cannotRun(program, std::string(persistence::kSetupFileName) + ": error " +
                           std::to_string(result.error.number) + ": " + result.error.message);
  }
  program.state.carriedLine = result.contents.carriedLine;
  program.state.options = result.contents.options;
}

void applyTailLetter(Program& program, const TailLetters& letters) {
  if (!letters.forcedAdapter) return;
  const toolkit::AdapterProfile& profile = toolkit::adapterProfile(*letters.forcedAdapter);
  if (!program.pc.setMode(profile.graphicsMode)) {
    cannotRun(program, "the display cannot show the " + std::string(profile.name) + " mode (" +
                           std::string(platform::modeInfo(profile.graphicsMode).name) +
                           ") that the command line asks for");
  }
  program.state.adapter = profile.adapter;
}

void bindClockTick(Program& program) {
  program.pc.setClockHandler(
      [&program] { game::clockTick(program.screen(), program.currentGame); });
  program.pc.disableClock();
}

}  // namespace

TailLetters readCommandTail(std::string_view tail) {
  TailLetters letters;
  if (tail.empty()) return letters;
  switch (tail.front()) {
    case 'C':
    case 'c':
      letters.forcedAdapter = platform::Adapter::Cga;
      break;
    case 'E':
    case 'e':
      letters.forcedAdapter = platform::Adapter::Ega;
      break;
    case 'V':
    case 'v':
      letters.forcedAdapter = platform::Adapter::Vga;
      break;
    default:
      break;
  }
  letters.refusesMouse = tail.back() == 'n' || tail.back() == 'N';
  return letters;
}

std::uint64_t randomSeed(const Program& program) {
  if (program.seedOverride) return *program.seedOverride;
  return static_cast<std::uint64_t>(std::floor(program.pc.timeOfDay()));
}

void startUp(Program& program) {
  platform::Pc& pc = program.pc;
  ProgramState& state = program.state;
  const TailLetters letters = readCommandTail(program.commandTail);

  probeDisplay(program);
  readSetupFile(program);
  applyTailLetter(program, letters);

  // Hand-edited values are brought into the limits of the profile now in force, so the
  // placement of a new board always ends and the board fits its tables and the screen.
  const toolkit::AdapterProfile& profile = program.profile();
  state.options = persistence::boundOptions(state.options, profile.maxRows, profile.maxColumns);
  if (!program.screen().isCga())
    toolkit::applyPalette(program.screen(), state.options.backgroundColor);

  program.random.seed(randomSeed(program));
  pc.bindF12();
  bindClockTick(program);

  state.mousePresent = toolkit::mouseReset(program.screen()) != 0 && !letters.refusesMouse;
  pc.setPointerUse(state.mousePresent ? platform::PointerUse::Mouse
                                      : platform::PointerUse::KeyboardOnly);
  program.helpLines =
      help::prepareHelpText(profile.adapterDescription, mouseDescription(state.mousePresent));

  runMainLoop(program);
}

}  // namespace flow
