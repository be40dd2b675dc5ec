// The pointer and the input waits: the program's side of the mouse driver and keyboard.
#pragma once

#include <cstdint>

#include "toolkit/button_record.h"
#include "toolkit/key_codes.h"
#include "toolkit/screen.h"

namespace toolkit {

struct PointerReading {
  std::uint16_t buttons = 0;
  int x = 0;  // driver coordinates
  int y = 0;
};

// Without a mouse in use these do nothing, and readPointer reports nothing held at 0, 0.
void showPointer(Screen& screen);
void hidePointer(Screen& screen);
PointerReading readPointer(Screen& screen);
void placePointer(Screen& screen, int x, int y);
// The middle of the record, halves to the even neighbour (CGA: x1 + x2 for the doubled x).
void centerPointerOn(Screen& screen, const ButtonRecord& record);

// Blocks until a key, or a single mouse button held alone, and returns its key code; a key
// already waiting is returned without looking at the mouse.
KeyCode waitInput(Screen& screen);
// Returns once no mouse button is held (at once without a mouse).
void waitRelease(Screen& screen);

}  // namespace toolkit
