// The main loop of the whole run: the opening screen, its menu, the game, until EXIT.
#include "flow/main_loop.h"

#include "flow/exit_sequence.h"
#include "flow/menu_loops.h"
#include "flow/opening_screen.h"
#include "flow/saved_game_actions.h"
#include "game/game_loop.h"

namespace flow {

void playGame(Program& program) {
  ProgramState& state = program.state;
  const game::Game game{program.screen(),
                        program.board,
                        state.options,
                        program.random,
                        program.currentGame,
                        [&program] {
                          saveGame(program.pc, program.state.carriedLine, program.state.options,
                                   program.board);
                        }};
  game::runGame(game, state.newGame);
}

void runMainLoop(Program& program) {
  ProgramState& state = program.state;
  while (!state.quitRequested) {
    // Nothing clears the screen in between: the frame, drawn first, paints over the last one.
    drawOpeningScreen(program.screen(), state.options);
    if (state.mousePresent)
      menuLoopMouse(program);
    else
      menuLoopKeyboard(program);
    if (state.startGame) {
      playGame(program);
      returnToMenu(program.screen());
    }
  }
  exitProgram(program.screen());
}

}  // namespace flow
