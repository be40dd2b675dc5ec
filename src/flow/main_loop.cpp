// The main loop of the whole run: the opening screen, its menu, the game, until EXIT.
#include "flow/main_loop.h"

#include "flow/exit_sequence.h"
#include "flow/menu_loops.h"
#include "flow/opening_screen.h"
#include "game/game_loop.h"

namespace flow {

void runMainLoop(Program& program) {
  ProgramState& state = program.state;
  while (!state.quitRequested) {
    // Nothing clears the screen in between: the frame, drawn first, paints over the last one.
    drawOpeningScreen(program);
    if (state.mousePresent)
      menuLoopMouse(program);
    else
      menuLoopKeyboard(program);
    if (state.startGame) {
      game::runGame(program);
      returnToMenu(program);
    }
  }
  exitProgram(program);
}

}  // namespace flow
