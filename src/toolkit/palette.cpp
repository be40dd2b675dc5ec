// Colours and palette: attribute colours, the drawing colour and the background together.
#include "toolkit/palette.h"

namespace toolkit {

void setAttributeColor(const Screen& screen, int attribute, int displayColor) {
  if (screen.isCga()) return;
  screen.display().setAttributeColor(attribute, displayColor & 63);
}

void applyColors(const Screen& screen, int foreground, int background) {
  platform::DisplayAdapter& display = screen.display();
  if (screen.isCga()) {
    // The CGA reading of the same call: the foreground picks the background and border
    // colour, the background's lowest bit picks the palette, and text is drawn in 3.
    display.setCgaBackground(foreground & 15);
    display.setCgaPalette(background & 1);
    display.setTextColor(3);
    return;
  }
  display.setTextColor(foreground);
  display.setAttributeColor(0, background & 63);
  display.setBorderColor(background & 63);
}

void applyPalette(const Screen& screen, int backgroundColor) {
  setAttributeColor(screen, 1, 0);
  setAttributeColor(screen, 3, 63);
  setAttributeColor(screen, 2, 7);
  setAttributeColor(screen, 14, 54);
  applyColors(screen, 1, backgroundColor);
}

}  // namespace toolkit
