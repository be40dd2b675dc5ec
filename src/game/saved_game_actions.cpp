// The Save button's action and Load Previous Game: the saved game "zr.tmp" and the live game.
#include "game/saved_game_actions.h"

#include <string>

#include "flow/palette.h"
#include "flow/program.h"
#include "persistence/saved_game.h"
#include "toolkit/button_drawing.h"

namespace game {

void saveGame(flow::Program& program) {
  const persistence::SavedGame saved{program.state.carriedLine, program.state.options,
                                     program.board};
  const platform::FileWriteResult result = persistence::writeSavedGame(program.pc.files(), saved);
  if (!result.ok) {
    program.pc.reportError("the game was not saved to " +
                           std::string(persistence::kSavedGameFileName) + ": " + result.message);
  }
}

void loadGame(flow::Program& program, const toolkit::ButtonRecord& loadButton) {
  toolkit::pressButton(program.screen, loadButton);
  const persistence::SavedGameResult result = persistence::readSavedGame(
      program.pc.files(), program.profile->maxRows, program.profile->maxColumns);
  if (!result.found) return;
  if (!result.valid) {
    // The message names the line where the file went wrong.
    program.pc.reportError(std::string(persistence::kSavedGameFileName) +
                           " was not loaded: " + result.error.message);
    return;
  }
  program.state.carriedLine = result.game.carriedLine;
  program.state.options = result.game.options;
  program.board = result.game.board;
  // CGA only keeps the colour: its opening screen has no COLOR, and the game's colour
  // click is the one way there to change the background.
  if (!program.screen.isCga()) {
    flow::applyColors(program.screen, 1, program.state.options.backgroundColor);
  }
  program.state.newGame = false;
  program.state.startGame = true;
}

}  // namespace game
