// The game screen: drawing it whole, the counters, the clock and the keyboard cursor.
#pragma once

#include <string>

#include "art/square_grid.h"
#include "game/board.h"
#include "game/game_layout.h"
#include "toolkit/screen.h"

namespace game {

// The game on the screen: its layout, the time of day (seconds) its play began, and the
// whole seconds of play its Time counter shows.
struct CurrentGame {
  GameLayout layout;
  double gameStartTime = 0.0;
  int shownSeconds = 0;
};

// A mark stands on the covered face: either the face is drawn first, or it is on the screen
// already (the square was covered until the mark came).
enum class CoveredFace { Draw, AlreadyShown };
// Draws a square as its state on the board shows it.
void drawSquare(const toolkit::Screen& screen, const art::SquareGrid& grid, const Board& board,
                Square square, CoveredFace face = CoveredFace::Draw);

// Draws the whole game screen from the board and the options; the pointer must be hidden.
void drawGameScreen(const toolkit::Screen& screen, const GameLayout& layout, const Board& board,
                    const BoardOptions& options);

// The handler of the one-second clock event: prints the playing time at the Time cell.
void clockTick(const toolkit::Screen& screen, CurrentGame& game);

// The six characters of the Time value after `elapsedSeconds` of play: "  0:05", " 12:40".
std::string clockText(double elapsedSeconds);
// Seconds of play from the start time to now, both times of day; a game that runs past
// midnight goes on counting instead of turning negative.
double elapsedPlayTime(double startTimeOfDay, double nowTimeOfDay);

// The keyboard cursor around the square: shown, or erased in the field colour.
enum class CursorLook { Shown, Erased };
void drawKeyboardCursor(const toolkit::Screen& screen, const GameLayout& layout, Square square,
                        CursorLook look);

}  // namespace game
