// Colours and palette: attribute colours, the drawing colour and the background together.
#include "toolkit/palette.h"

#include <array>

#include "platform/colors.h"

namespace toolkit {
namespace {

struct AttributeColor {
  int attribute;
  int displayColor;
};

// In the order the program sets them.
constexpr std::array<AttributeColor, 4> kStartUpPalette{{
    {attribute::Black, platform::display_color::Black},
    {attribute::White, platform::display_color::BrightWhite},
    {attribute::LightGrey, platform::display_color::LightGrey},
    {attribute::Yellow, platform::display_color::Yellow},
}};

constexpr int kDisplayColorMask = 63;  // EGA shows 64 colours: the low six bits
constexpr int kCgaColorMask = 15;

}  // namespace

void setAttributeColor(const Screen& screen, int attribute, int displayColor) {
  if (screen.isCga()) return;
  screen.display().setAttributeColor(attribute, displayColor & kDisplayColorMask);
}

void applyColors(const Screen& screen, int foreground, int background) {
  platform::DisplayAdapter& display = screen.display();
  if (screen.isCga()) {
    // The CGA reading of the same call: the foreground picks the background and border
    // colour, the background's lowest bit picks the palette, and text is drawn in 3.
    display.setCgaBackground(foreground & kCgaColorMask);
    display.setCgaPalette(background & 1);
    display.setTextColor(attribute::CgaColor3);
    return;
  }
  display.setTextColor(foreground);
  display.setAttributeColor(attribute::Background, background & kDisplayColorMask);
  display.setBorderColor(background & kDisplayColorMask);
}

void applyPalette(const Screen& screen, int backgroundColor) {
  for (const AttributeColor& entry : kStartUpPalette)
    setAttributeColor(screen, entry.attribute, entry.displayColor);
  applyColors(screen, attribute::Black, backgroundColor);
}

}  // namespace toolkit
