// The game itself: starting play, then the mouse or the keyboard loop until the game is over.
#pragma once

#include <functional>

#include "game/board.h"
#include "game/game_screen.h"
#include "game/random_generator.h"
#include "toolkit/screen.h"

namespace game {

// What a game is played with. All of it is the program's, lent for the game's length.
struct Game {
  toolkit::Screen screen;
  Board& board;
  BoardOptions& options;       // the colour click changes the background colour
  RandomGenerator& random;     // a new board is drawn with it
  CurrentGame& current;        // the layout and the start time, for the clock
  std::function<void()> save;  // the Save button's action: the board as it stands
};

// How a game starts: on a fresh board drawn from the options, or on the board as it is (the
// one Load Previous Game read).
enum class GameStart { NewBoard, LoadedBoard };

// Plays one game and returns when it is over (Exit, a win or a loss). Options that could
// never make a board start nothing: it returns at once, drawing nothing. The Boss key and F12
// end the program from inside.
void runGame(const Game& game, GameStart how);

// The background colour after one colour click: one up, with no limit of its own, but above
// 999 it drops by 64, the same colour, so it fits its field and never overflows.
int nextBackgroundColor(int backgroundColor);

}  // namespace game
