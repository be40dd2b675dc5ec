// The pointer and the input waits: the program's side of the mouse driver and keyboard.
#pragma once

#include <cstdint>

#include "platform/picture_geometry.h"
#include "toolkit/button_record.h"
#include "toolkit/key_codes.h"
#include "toolkit/screen.h"

namespace toolkit {

// A pointer position in driver coordinates.
using PointerPosition = platform::Point;

struct PointerReading {
  std::uint16_t buttons = 0;
  int x = 0;  // driver coordinates
  int y = 0;
};

// Mouse driver function 0: nonzero (FFFFh) when a driver is installed, 0 when not. It hides the
// pointer and centres it, whether or not the mouse is in use.
int mouseReset(const Screen& screen);

// Without a mouse in use these do nothing, and readPointer reports nothing held at 0, 0.
void showPointer(const Screen& screen);
void hidePointer(const Screen& screen);
PointerReading readPointer(const Screen& screen);
void placePointer(const Screen& screen, int x, int y);
// The middle of the record in driver coordinates, halves to the even neighbour.
void centerPointerOn(const Screen& screen, const ButtonRecord& record);

// Blocks until a key, or a single mouse button held alone, and returns its key code; a key
// already waiting is returned without looking at the mouse.
KeyCode waitInput(const Screen& screen);
// Returns once no mouse button is held (at once without a mouse).
void waitRelease(const Screen& screen);

}  // namespace toolkit
