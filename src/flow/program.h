// Everything the program keeps for the whole run, handed to every operation of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "flow/adapter_profile.h"
#include "flow/program_state.h"
#include "game/board.h"
#include "game/game_layout.h"
#include "game/random_generator.h"
#include "help/help_text.h"
#include "platform/pc.h"
#include "toolkit/screen.h"

namespace flow {

struct Program {
  explicit Program(platform::Pc& machine) : pc(machine), screen{machine} {}

  platform::Pc& pc;
  ProgramState state;
  const AdapterProfile* profile = nullptr;  // null while no graphics mode is in force
  toolkit::Screen screen;                   // the adapter and mousePresent of `state`
  game::Board board;
  game::GameLayout gameLayout;  // worked out when a game starts
  double gameStartTime = 0.0;   // the time of day, in seconds, when play started
  game::RandomGenerator random;
  help::HelpLines helpLines;
  std::string commandTail;
  std::optional<std::uint64_t> seedOverride;  // --seed instead of the seconds since midnight
};

}  // namespace flow
