// The main loop of the whole run: the opening screen, its menu, the game, until EXIT.
#include "flow/main_loop.h"

#include "flow/exit_sequence.h"
#include "flow/menu_loops.h"
#include "flow/opening_screen.h"
#include "flow/saved_game_actions.h"
#include "game/game_loop.h"

namespace flow {

void playGame(Program& program, game::GameStart start) {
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
  game::runGame(game, start);
}

void runMainLoop(Program& program) {
  const ProgramState& state = program.state;
  for (;;) {
    // Nothing clears the screen in between: the frame, drawn first, paints over the last one.
    drawOpeningScreen(program.screen(), state.options);
    const MenuChoice choice =
        state.mousePresent ? menuLoopMouse(program) : menuLoopKeyboard(program);
    if (choice == MenuChoice::Exit) break;
    if (choice == MenuChoice::OpeningScreenAgain) continue;
    playGame(program, choice == MenuChoice::NewGame ? game::GameStart::NewBoard
                                                    : game::GameStart::LoadedBoard);
    returnToMenu(program.screen());
  }
  exitProgram(program.screen());
}

}  // namespace flow
