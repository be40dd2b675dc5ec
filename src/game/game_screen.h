// The game screen: drawing it whole, the counters, the clock and the keyboard cursor.
#pragma once

#include <string>

namespace flow {
struct Program;
}

namespace game {

// Draws the whole game screen from the board, the options and program.gameLayout; the
// pointer must be hidden.
void drawGameScreen(flow::Program& program);

// The handler of the one-second clock event: prints the playing time at the Time cell.
void clockTick(flow::Program& program);

// The six characters of the Time value after `elapsedSeconds` of play: "  0:05", " 12:40".
std::string clockText(double elapsedSeconds);
// Seconds of play from the start time to now, both times of day; a game that runs past
// midnight goes on counting instead of turning negative.
double elapsedPlayTime(double startTimeOfDay, double nowTimeOfDay);

// The keyboard cursor around square (row, column): shown, or erased in the field colour.
enum class CursorLook { Shown, Erased };
void drawKeyboardCursor(flow::Program& program, int row, int column, CursorLook look);

}  // namespace game
