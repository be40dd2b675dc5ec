// The game screen's geometry for a profile and a board size: field, buttons, counters.
#pragma once

#include <optional>

#include "art/square_grid.h"
#include "platform/video_mode.h"
#include "toolkit/attributes.h"
#include "toolkit/button_record.h"
#include "toolkit/pointer.h"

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
  int driverScaleX = 1;    // driver x units per pixel (2 in CGA)
  int pointerPitchX = 19;  // the square pitch in pointer units: the pixel pitch, x scaled
  int pointerPitchY = 19;
  toolkit::ButtonRecord buttonPanel;
  toolkit::ButtonRecord save;
  toolkit::ButtonRecord exit;
  toolkit::ButtonRecord boss;
  toolkit::ButtonRecord help;
  toolkit::ButtonRecord fieldFrame;
  toolkit::ButtonRecord fieldBackground;
  int fieldBackgroundColor = toolkit::attribute::Black;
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

// The centre of the square in driver coordinates, halves going to the even neighbour.
toolkit::PointerPosition squareCentre(const GameLayout& layout, art::Square square);

// The square under a pointer position, if it lies on the field.
std::optional<art::Square> squareAtPointer(const GameLayout& layout, toolkit::PointerPosition at);

}  // namespace game
