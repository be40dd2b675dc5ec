// The game screen's geometry for a profile and a board size: field, buttons, counters.
#pragma once

#include "art/square_grid.h"
#include "platform/video_mode.h"
#include "toolkit/button_record.h"

namespace game {

struct TextCell {
  int row;  // from 1, in the profile's text grid
  int column;
};

struct GameLayout {
  platform::Adapter adapter = platform::Adapter::Vga;
  int rows = 0;
  int columns = 0;
  art::SquareGrid grid;    // field origin (X0, Y0) and the square pitch in pixels
  int pointerPitchX = 19;  // the square pitch in pointer units
  int pointerPitchY = 19;
  toolkit::ButtonRecord buttonPanel;
  toolkit::ButtonRecord save;
  toolkit::ButtonRecord exit;
  toolkit::ButtonRecord boss;
  toolkit::ButtonRecord help;
  toolkit::ButtonRecord fieldFrame;
  toolkit::ButtonRecord fieldBackground;
  int fieldBackgroundColor = 1;
  toolkit::ButtonRecord foundCounter;
  toolkit::ButtonRecord leftCounter;
  toolkit::ButtonRecord minesCounter;
  toolkit::ButtonRecord timeCounter;
  toolkit::ButtonRecord messagePanel;
  TextCell foundValue;  // where the counter values are printed
  TextCell leftValue;
  TextCell minesValue;
  TextCell timeValue;
};

GameLayout makeGameLayout(platform::Adapter adapter, int rows, int columns);

}  // namespace game
