// The Save button's action and Load Previous Game: the saved game "zr.tmp" and the live game.
#include "flow/saved_game_actions.h"

#include <string>

#include "persistence/saved_game.h"
#include "toolkit/button_drawing.h"
#include "toolkit/palette.h"

namespace flow {

void saveGame(platform::Pc& pc, const std::string& carriedLine, const game::BoardOptions& options,
              const game::Board& board) {
  const platform::FileWriteResult result =
      persistence::writeSavedGame(pc.files(), {carriedLine, options, board});
  if (!result.ok) {
    pc.reportError("the game was not saved to " + std::string(persistence::kSavedGameFileName) +
                   ": " + result.message);
    return;
  }
  pc.notify(platform::Notice::GameSaved);
}

bool loadGame(Program& program, const toolkit::ButtonRecord& loadButton) {
  const toolkit::Screen screen = program.screen();
  toolkit::pressButton(screen, loadButton);
  const toolkit::AdapterProfile& profile = screen.profile();
  persistence::SavedGameResult result =
      persistence::readSavedGame(program.pc.files(), profile.maxRows, profile.maxColumns);
  if (!result.found) return false;
  if (!result.valid) {
    // The message names the line where the file went wrong.
    program.pc.reportError(std::string(persistence::kSavedGameFileName) +
                           " was not loaded: " + result.error.message);
    return false;
  }
  ProgramState& state = program.state;
  state.carriedLine = std::move(result.game.carriedLine);
  state.options = result.game.options;
  program.board = result.game.board;
  // CGA only keeps the colour: its opening screen has no COLOR, and the game's colour click
  // is the one way there to change the background.
  if (!screen.isCga())
    toolkit::applyColors(screen, toolkit::attribute::Black, state.options.backgroundColor);
  program.pc.notify(platform::Notice::SavedGameLoaded);
  return true;
}

}  // namespace flow
