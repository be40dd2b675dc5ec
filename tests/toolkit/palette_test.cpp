// Colours and palette: the start-up palette, the background colour, the CGA reading.
#include <gtest/gtest.h>

#include "platform/colors.h"
#include "support/test_machine.h"
#include "toolkit/palette.h"

namespace {

using platform::Adapter;
using platform::VideoMode;

// Puts a test machine into an adapter's graphics mode, applies colours to it through a Screen and
// reads the display's registers back. The mode is set before the colours, and each test, like each
// adapter in the loop, has a machine of its own, so no colour carries over. VGA and EGA are
// checked by attribute, CGA by its background and palette number.
TEST(Palette, StartUpPaletteOfVgaAndEgaDepartsFromTheStandardInFourAttributes) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega}) {
    testing_support::TestMachine machine;
    machine.pc.setMode(toolkit::adapterProfile(adapter).graphicsMode);
    toolkit::Screen screen{machine.pc, adapter, true};
    toolkit::applyPalette(screen, 10);
    const platform::DisplayAdapter& display = machine.pc.display();
    const int expected[16] = {10, 0, 7, 63, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 54, 63};
    for (int attribute = 0; attribute < 16; ++attribute) {
      EXPECT_EQ(display.attributeColor(attribute), expected[attribute]) << attribute;
    }
    EXPECT_EQ(display.borderColor(), 10);
    EXPECT_EQ(display.textColor(), 1);
    // Colour 10 is 001010 in binary: bit 1 is the strong green (AA) and bit 3 the weak blue (55).
    EXPECT_EQ(display.paletteRgb()[0], (platform::Rgb{0x00, 0xAA, 0x55}));
  }
}

TEST(Palette, ApplyColorsUsesTheLowSixBitsAndLeavesTheOtherAttributes) {
  testing_support::TestMachine machine;
  machine.pc.setMode(VideoMode::Vga12h);
  toolkit::Screen screen{machine.pc, Adapter::Vga, true};
  toolkit::applyColors(screen, 14, 65);  // 65 shows as 1
  const platform::DisplayAdapter& display = machine.pc.display();
  EXPECT_EQ(display.attributeColor(0), 1);
  EXPECT_EQ(display.borderColor(), 1);
  EXPECT_EQ(display.textColor(), 14);
  EXPECT_EQ(display.attributeColor(5), 5);
  // 127 has bit 6 set as well; only the low six bits stay, which gives 63.
  toolkit::setAttributeColor(screen, 5, 63 + 64);
  EXPECT_EQ(display.attributeColor(5), 63);
}

TEST(Palette, InCgaTheForegroundPicksTheBackgroundAndTheBackgroundThePalette) {
  testing_support::TestMachine machine;
  machine.pc.setMode(VideoMode::Cga04h);
  toolkit::Screen screen{machine.pc, Adapter::Cga, true};
  toolkit::setAttributeColor(screen, 1, 4);  // nothing in CGA
  toolkit::applyColors(screen, 1, 10);
  const platform::DisplayAdapter& display = machine.pc.display();
  EXPECT_EQ(display.cgaBackground(), 1);  // blue
  EXPECT_EQ(display.cgaPalette(), 0);     // an even background: green, red, brown
  // The foreground number went into the background, so text is drawn in 3, the highest of the
  // mode's four pixel values.
  EXPECT_EQ(display.textColor(), 3);
  EXPECT_EQ(display.paletteRgb()[0], platform::cgaColor(1));
  toolkit::applyColors(screen, 17, 11);  // only the low four bits of the foreground count
  EXPECT_EQ(display.cgaBackground(), 1);
  // 11 is odd, so it picks palette 1, where the even 10 picked palette 0.
  EXPECT_EQ(display.cgaPalette(), 1);
}

}  // namespace
