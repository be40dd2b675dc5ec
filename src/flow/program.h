// What the main loop owns for the whole run: the state, the board, the help text, the game on
// the screen, and the launch's choices.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>

#include "flow/program_state.h"
#include "game/board.h"
#include "game/game_screen.h"
#include "game/random_generator.h"
#include "help/help_text.h"
#include "platform/pc.h"
#include "toolkit/adapter_profile.h"
#include "toolkit/screen.h"

namespace flow {

struct Program {
  explicit Program(platform::Pc& machine) : pc(machine) {}

  platform::Pc& pc;
  ProgramState state;
  game::Board board;
  game::CurrentGame currentGame;  // the layout and start time of the game last started
  game::RandomGenerator random;
  help::HelpLines helpLines;
  std::string commandTail;
  std::optional<std::uint64_t> seedOverride;  // --seed instead of the seconds since midnight

  // The screen of the adapter and the mouse start-up chose; only once it has chosen.
  toolkit::Screen screen() const {
    assert(state.adapter);
    return toolkit::Screen{pc, *state.adapter, state.mousePresent};
  }
  const toolkit::AdapterProfile& profile() const { return screen().profile(); }
};

}  // namespace flow
