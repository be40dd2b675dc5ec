// The pointer and the input waits: mouse driver calls, key codes and click codes.
#include "toolkit/pointer.h"

#include "platform/rounding.h"

namespace toolkit {

void showPointer(const Screen& screen) {
  if (screen.mousePresent) screen.pc.mouse().showPointer();
}

void hidePointer(const Screen& screen) {
  if (screen.mousePresent) screen.pc.mouse().hidePointer();
}

PointerReading readPointer(const Screen& screen) {
  // Always a read of the PC, so that time moves and F12 and the clock are served even in
  // keyboard mode; without a mouse in use the answer is nothing held at 0, 0.
  const platform::MouseState state = screen.pc.readMouse();
  if (!screen.mousePresent) return PointerReading{};
  return PointerReading{state.buttons, state.x, state.y};
}

int mouseReset(const Screen& screen) {
  return screen.pc.mouse().reset();
}

void placePointer(const Screen& screen, int x, int y) {
  if (screen.mousePresent) screen.pc.mouse().setPosition(x, y);
}

void centerPointerOn(const Screen& screen, const ButtonRecord& record) {
  readPointer(screen);
  const int x = platform::divideRoundHalfEven((record.x1 + record.x2) * screen.driverScaleX(), 2);
  const int y = platform::divideRoundHalfEven(record.y1 + record.y2, 2);
  placePointer(screen, x, y);
}

namespace {

KeyCode clickCodeOf(std::uint16_t buttons) {
  if (buttons == platform::kLeftButton) return KeyCode(LeftClickCode);
  if (buttons == platform::kRightButton) return KeyCode(RightClickCode);
  return {};  // nothing held, or both buttons: no click
}

}  // namespace

KeyCode waitInput(const Screen& screen) {
  if (auto stroke = screen.pc.readKey()) return keyCodeOf(*stroke);
  for (;;) {
    KeyCode result;
    if (auto stroke = screen.pc.readKey()) result = keyCodeOf(*stroke);
    if (screen.mousePresent) {
      // A button seen in the same pass as a key replaces the key.
      KeyCode click = clickCodeOf(readPointer(screen).buttons);
      if (!click.empty()) result = std::move(click);
    }
    if (!result.empty()) return result;
    screen.pc.waitForInput();
  }
}

void waitRelease(const Screen& screen) {
  while (readPointer(screen).buttons != 0) {
  }
}

}  // namespace toolkit
