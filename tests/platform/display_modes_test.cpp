// Mode sets, the palette registers and their colours, character output and window scrolls.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/console_font.h"
#include "platform/display_adapter.h"
#include "platform/pixel_index.h"

namespace {

using platform::DisplayAdapter;
using platform::Rgb;
using platform::VideoMode;

// Splits 0xRRGGBB; the casts keep the low eight bits of each shifted value. 0xAA5500 gives red
// 0xAA, green 0x55 and blue 0.
constexpr Rgb rgb(std::uint32_t value) {
  return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
             static_cast<std::uint8_t>(value)};
}

TEST(DisplayMode, SetModeResetsEverything) {
  for (const platform::ModeInfo& info : platform::kModes) {
    DisplayAdapter display;
    // Each pass first spoils the state that a mode set has to restore: pixels, registers, border,
    // text position and text colours. On a new adapter the checks below could pass without any
    // reset.
    display.setMode(VideoMode::Vga12h);
    display.fillBox(0, 0, 639, 479, 7);
    display.setAttributeColor(0, 10);
    display.setBorderColor(33);
    display.locate(5, 6);
    display.setTextColor(2);
    display.setTextBackground(3);
    ASSERT_TRUE(display.setMode(info.mode));
    SCOPED_TRACE(info.name);
    EXPECT_EQ(display.mode(), info.mode);
    // The whole buffer is compared, so its size must follow the new mode as well as its contents
    // being 0.
    EXPECT_EQ(display.framebuffer(),
              std::vector<std::uint8_t>(platform::pixelCount(info.width, info.height), 0));
    for (int a = 0; a < 16; ++a) {
      EXPECT_EQ(display.attributeColor(a),
                platform::kStandardAttributeColors[static_cast<std::size_t>(a)]);
    }
    EXPECT_EQ(display.borderColor(), 0);
    EXPECT_EQ(display.textRow(), 1);
    EXPECT_EQ(display.textColumn(), 1);
    EXPECT_EQ(display.textColor(), info.defaultTextColor);
    EXPECT_EQ(display.textBackground(), 0);
    EXPECT_EQ(display.cgaBackground(), 0);
    EXPECT_EQ(display.cgaPalette(), 1);
  }
}

TEST(DisplayMode, RefusedModeChangesNothing) {
  // Only the EGA mode is offered, so the VGA and CGA mode sets below are both refused.
  DisplayAdapter display({.vga = false, .ega = true, .cga = false});
  ASSERT_TRUE(display.setMode(VideoMode::Ega10h));
  display.setPixel(3, 3, 5);
  display.setAttributeColor(2, 40);
  // Read after the drawing above, so only the refused mode sets could still move it.
  const auto changes = display.changeCount();
  EXPECT_FALSE(display.setMode(VideoMode::Vga12h));
  EXPECT_FALSE(display.setMode(VideoMode::Cga04h));
  EXPECT_EQ(display.mode(), VideoMode::Ega10h);
  EXPECT_EQ(display.pixel(3, 3), 5);
  EXPECT_EQ(display.attributeColor(2), 40);
  EXPECT_EQ(display.changeCount(), changes);
  EXPECT_TRUE(display.setMode(VideoMode::Text03h));  // the text mode is always there
}

TEST(DisplayMode, ChangeCountGrowsOnVisibleChanges) {
  DisplayAdapter display;
  display.setMode(VideoMode::Vga12h);
  // Runs one change and tells whether the count rose. The amount isn't checked, since a single
  // call may count more than once.
  auto grows = [&display](auto change) {
    const auto before = display.changeCount();
    change();
    return display.changeCount() > before;
  };
  EXPECT_TRUE(grows([&] { display.setPixel(1, 1, 3); }));
  EXPECT_TRUE(grows([&] { display.setAttributeColor(0, 10); }));
  EXPECT_TRUE(grows([&] { display.setBorderColor(10); }));
  EXPECT_TRUE(grows([&] { display.print("A"); }));
  EXPECT_TRUE(grows([&] { display.scrollUp(1, 1, 5, 5, 1, 0); }));
  EXPECT_TRUE(grows([&] { display.setMode(VideoMode::Vga12h); }));
}

TEST(DisplayPalette, SixteenColourModesShowTheAttributeRegisters) {
  DisplayAdapter display;
  display.setMode(VideoMode::Vga12h);
  const auto standard = display.paletteRgb();
  EXPECT_EQ(standard[0], rgb(0x000000));
  EXPECT_EQ(standard[6], rgb(0xAA5500));
  EXPECT_EQ(standard[8], rgb(0x555555));
  EXPECT_EQ(standard[14], rgb(0xFFFF55));
  EXPECT_EQ(standard[15], rgb(0xFFFFFF));

  // Of the six bits, the low three add 0xAA to blue, green and red, and the high three add 0x55 in
  // the same order. 10 is 8 + 2, blue 0x55 and green 0xAA, which gives 00AA55. 54 is 32 + 16 + 4 +
  // 2, which fills red and green to 0xFF.
  display.setAttributeColor(0, 10);
  display.setAttributeColor(14, 54);
  // 71 with the low six bits kept is 7: the three 0xAA parts, a light grey.
  display.setAttributeColor(3, 64 + 7);  // low six bits only
  display.setBorderColor(10);
  const auto changed = display.paletteRgb();
  EXPECT_EQ(changed[0], rgb(0x00AA55));
  EXPECT_EQ(changed[14], rgb(0xFFFF00));
  EXPECT_EQ(changed[3], rgb(0xAAAAAA));
  EXPECT_EQ(display.borderRgb(), rgb(0x00AA55));

  display.setCgaBackground(4);  // CGA registers do nothing here
  display.setCgaPalette(0);
  EXPECT_EQ(display.paletteRgb(), changed);
}

TEST(DisplayPalette, CgaPalettesAndBackground) {
  DisplayAdapter display;
  display.setMode(VideoMode::Cga04h);
  // A CGA pixel has four possible values, so the first four entries show the whole choice.
  auto colours = [&display] {
    const auto p = display.paletteRgb();
    return std::vector<Rgb>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(colours(), (std::vector{rgb(0), rgb(0x55FFFF), rgb(0xFF55FF), rgb(0xFFFFFF)}));
  display.setCgaPalette(0);
  EXPECT_EQ(colours(), (std::vector{rgb(0), rgb(0x55FF55), rgb(0xFF5555), rgb(0xFFFF55)}));
  // The value also carries the brightness of the other three colours in bit 4. After the mode set
  // they are bright; writing 1 clears that bit, so green changes from 55FF55 to 00AA00 although
  // the palette number stays the same.
  display.setCgaBackground(1);  // a plain colour number: low intensity
  EXPECT_EQ(colours(), (std::vector{rgb(0x0000AA), rgb(0x00AA00), rgb(0xAA0000), rgb(0xAA5500)}));
  // In CGA the border has no colour of its own but shows the background.
  EXPECT_EQ(display.borderRgb(), rgb(0x0000AA));
  display.setCgaPalette(3);  // lowest bit only
  EXPECT_EQ(colours(), (std::vector{rgb(0x0000AA), rgb(0x00AAAA), rgb(0xAA00AA), rgb(0xAAAAAA)}));
  // 30 sets bit 4 and leaves 14, yellow, as the background. The palette chosen before remains and
  // turns bright again.
  display.setCgaBackground(16 + 14);  // bit 4: bright
  EXPECT_EQ(colours(), (std::vector{rgb(0xFFFF55), rgb(0x55FFFF), rgb(0xFF55FF), rgb(0xFFFFFF)}));
  EXPECT_EQ(display.paletteRgb()[5], display.paletteRgb()[1]);  // attributes AND 3

  display.setAttributeColor(1, 4);  // EGA registers do nothing in CGA
  display.setBorderColor(4);
  EXPECT_EQ(display.paletteRgb()[1], rgb(0x55FFFF));
  EXPECT_EQ(display.borderRgb(), rgb(0xFFFF55));
}

TEST(DisplayPalette, TextModeShowsTheSixteenStandardColours) {
  DisplayAdapter display;
  display.setMode(VideoMode::Text03h);
  // Text mode does not look at the attribute registers, so entry 3 keeps its standard colour.
  display.setAttributeColor(3, 0);
  const auto p = display.paletteRgb();
  EXPECT_EQ(p[3], rgb(0x00AAAA));
  EXPECT_EQ(p[6], rgb(0xAA5500));
  EXPECT_EQ(p[9], rgb(0x5555FF));
}

TEST(DisplayPalette, ToRgbConvertsEveryPixel) {
  for (VideoMode mode : {VideoMode::Ega10h, VideoMode::Cga04h, VideoMode::Text03h}) {
    DisplayAdapter display;
    display.setMode(mode);
    // Attribute 0 alters the palette in the EGA mode and the background alters it in CGA, so the
    // conversion can't pass there by using a fixed table.
    display.setAttributeColor(0, 10);
    display.setCgaBackground(17);
    for (int y = 0; y < display.height(); ++y) {
      // 7 is odd, so stepping x runs through the 16 values in every 16 pixels, and the part from y
      // shifts the pattern from row to row.
      for (int x = 0; x < display.width(); ++x) display.setPixel(x, y, (x * 7 + y * 3) & 15);
    }
    // A packed colour has 0 in its top byte and this filler doesn't, so a pixel that toRgb left
    // out can't match by chance.
    std::vector<std::uint32_t> out(display.framebuffer().size(), 0xDEADBEEF);
    display.toRgb(out.data());
    const auto p = display.paletteRgb();
    for (std::size_t i = 0; i < out.size(); ++i) {
      const Rgb c = p[display.framebuffer()[i]];
      ASSERT_EQ(out[i], (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue) << i;
    }
  }
}

// The cell's pixels as the font's glyph in `foreground` on `background`.
void expectCell(const DisplayAdapter& display, int row, int column, unsigned char character,
                int foreground, int background) {
  // Glyph and cell height both come from the current mode, so one helper serves the different text
  // grids. Rows and columns count from 1.
  const platform::ModeInfo& info = display.info();
  const platform::ConsoleFont& font = platform::consoleFont(info.cellHeight);
  for (int y = 0; y < info.cellHeight; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Bit 7 is the leftmost pixel, so x = 0 shifts by 7 and x = 7 by 0.
      const bool set = (font.glyph(character)[y] >> (7 - x)) & 1;
      ASSERT_EQ(display.pixel((column - 1) * 8 + x, (row - 1) * info.cellHeight + y),
                set ? foreground : background)
          << "cell " << row << "," << column << " pixel " << x << "," << y;
    }
  }
}

TEST(DisplayText, PrintPaintsWholeCellsAndMovesOn) {
  DisplayAdapter display;
  display.setMode(VideoMode::Vga12h);
  // Fills the screen with a colour that print doesn't use. Cells must then be painted whole, with
  // background 0 behind the letter, and the neighbour's pixels must keep 9.
  display.fillBox(0, 0, 639, 479, 9);
  display.setTextColor(1);
  display.locate(2, 3);
  display.print("Ab");
  expectCell(display, 2, 3, 'A', 1, 0);
  expectCell(display, 2, 4, 'b', 1, 0);
  EXPECT_EQ(display.textRow(), 2);
  EXPECT_EQ(display.textColumn(), 5);
  EXPECT_EQ(display.pixel(15, 16), 9);  // the cell before is untouched

  // Column 80 is the last, so the second character goes to the start of row 2.
  display.locate(1, 80);
  display.print("XY");
  expectCell(display, 1, 80, 'X', 1, 0);
  expectCell(display, 2, 1, 'Y', 1, 0);

  // Row 30 is the last of 480 / 16. The second character goes to column 1 of the same row; nothing
  // scrolls, so it takes the place of what stood there.
  display.locate(30, 80);
  display.print("PQ");  // past the last row: stays on it
  expectCell(display, 30, 80, 'P', 1, 0);
  expectCell(display, 30, 1, 'Q', 1, 0);
  EXPECT_EQ(display.textRow(), 30);
  EXPECT_EQ(display.textColumn(), 2);
}

TEST(DisplayText, EachModeUsesItsOwnCell) {
  struct Case {
    VideoMode mode;
    int row, column;
  };
  // The last cell of each grid, so one step further in either direction is outside.
  for (Case c : {Case{VideoMode::Ega10h, 25, 80}, Case{VideoMode::Cga04h, 25, 40},
                 Case{VideoMode::Text03h, 25, 80}}) {
    DisplayAdapter display;
    display.setMode(c.mode);
    display.setTextColor(3);
    display.setTextBackground(2);
    // drawCharacter places a character without using the text position, which must still be row 1,
    // column 1 at the end.
    display.drawCharacter(c.row, c.column, '#');
    display.drawCharacter(c.row + 1, c.column, '#');  // outside the grid: nothing
    display.drawCharacter(c.row, c.column + 1, '#');
    // Graphics modes have no text background: the 2 set above counts in text mode only, and
    // elsewhere the cell is painted on 0.
    const int background = display.info().graphics ? 0 : 2;
    expectCell(display, c.row, c.column, '#', 3, background);
    EXPECT_EQ(display.textRow(), 1);
    EXPECT_EQ(display.textColumn(), 1);
  }
}

TEST(DisplayText, ClearScreenUsesTheTextBackgroundInTextMode) {
  DisplayAdapter display;
  display.setMode(VideoMode::Text03h);
  display.setTextColor(3);
  display.setTextBackground(3);
  // Moves the text position away from the start, so the check below shows that clearing brings it
  // back to row 1.
  display.locate(4, 4);
  display.clearScreen();
  EXPECT_EQ(display.framebuffer(), std::vector<std::uint8_t>(platform::pixelCount(640, 400), 3));
  EXPECT_EQ(display.textRow(), 1);
}

TEST(DisplayText, ConsoleFontsHaveAsciiAndBlanks) {
  for (int height : {16, 14, 8}) {
    const platform::ConsoleFont& font = platform::consoleFont(height);
    EXPECT_EQ(font.height, height);
    // Counts the glyph rows with at least one pixel set: 0 means a blank glyph, whatever the
    // font's height.
    auto inked = [&font](unsigned char c) {
      int rows = 0;
      for (int y = 0; y < font.height; ++y) rows += font.glyph(c)[y] != 0;
      return rows;
    };
    for (const char c : std::string_view("Az0#~")) {
      EXPECT_GT(inked(static_cast<unsigned char>(c)), 0) << c;
    }
    // Control codes, the space, 127 and 159 have to exist as blank glyphs, so printing one of them
    // gives an empty cell.
    for (const int code : {0, 1, 31, 32, 127, 159}) {
      EXPECT_EQ(inked(static_cast<unsigned char>(code)), 0) << code;
    }
    EXPECT_GT(inked(0xE9), 0);  // e acute, from Latin-1
  }
}

// Fills row r of the window with character 'A' + r - 1 so the rows can be told apart.
DisplayAdapter letteredScreen() {
  DisplayAdapter display;
  display.setMode(VideoMode::Vga12h);
  display.setTextColor(1);
  for (int row = 1; row <= 30; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // The letters start over after 26 rows: row 26 is Z, row 27 is A again and row 30 is D.
      display.drawCharacter(row, column, static_cast<unsigned char>('A' + (row - 1) % 26));
    }
  }
  return display;
}

TEST(DisplayScroll, UpAndDownMoveWholeCharacterRowsOfTheWindow) {
  DisplayAdapter display = letteredScreen();
  // Arguments are top, left, bottom and right, all included, then the number of rows and the fill
  // colour.
  display.scrollUp(5, 25, 22, 57, 2, 5);
  expectCell(display, 5, 25, 'G', 1, 0);   // row 7 moved up to row 5
  expectCell(display, 20, 57, 'V', 1, 0);  // row 22 to row 20
  expectCell(display, 5, 24, 'E', 1, 0);   // left of the window: untouched
  expectCell(display, 5, 58, 'E', 1, 0);
  expectCell(display, 4, 25, 'D', 1, 0);
  expectCell(display, 23, 25, 'W', 1, 0);
  // The two rows left free at the bottom of the window, 21 and 22, are pixel rows 320 to 351. The
  // first and last pixel columns of the window are tested, so a fill that is too narrow shows.
  for (int y = 20 * 16; y < 22 * 16; ++y) {
    EXPECT_EQ(display.pixel(24 * 8, y), 5);
    EXPECT_EQ(display.pixel(57 * 8 - 1, y), 5);
  }

  // Starts from a fresh screen; after the first scroll, the letters would no longer tell their
  // original rows.
  display = letteredScreen();
  display.scrollDown(5, 25, 22, 57, 2, 0);
  expectCell(display, 7, 25, 'E', 1, 0);
  expectCell(display, 22, 57, 'T', 1, 0);
  expectCell(display, 23, 25, 'W', 1, 0);
  // Scrolling down frees the top of the window instead: rows 5 and 6, pixel rows 64 to 95.
  for (int y = 4 * 16; y < 6 * 16; ++y) EXPECT_EQ(display.pixel(200, y), 0);
}

TEST(DisplayScroll, ByTheWindowHeightOrMoreBlanksIt) {
  // The window has 22 - 5 + 1 = 18 rows. Scrolling by exactly that, by more, or by 0 leaves
  // nothing of the old text; 0 means blank the window, not leave it.
  for (int rows : {18, 19, 1000, 0}) {
    DisplayAdapter display = letteredScreen();
    display.scrollUp(5, 25, 22, 57, rows, 0);
    for (int y = 4 * 16; y < 22 * 16; ++y) ASSERT_EQ(display.pixel(24 * 8 + 3, y), 0) << rows;
    expectCell(display, 23, 25, 'W', 1, 0);
    display = letteredScreen();
    display.scrollDown(5, 25, 22, 57, rows, 0);
    for (int y = 4 * 16; y < 22 * 16; ++y) ASSERT_EQ(display.pixel(56 * 8 + 3, y), 0) << rows;
  }
}

TEST(DisplayScroll, WindowIsClippedToTheGrid) {
  DisplayAdapter display = letteredScreen();
  // Clipping turns this into a scroll of the full 30 x 80 grid by one row. Row 2 moves to row 1,
  // row 30 to row 29, and the last row takes the fill colour 2.
  display.scrollUp(-5, -5, 100, 100, 1, 2);
  expectCell(display, 1, 1, 'B', 1, 0);
  expectCell(display, 29, 80, 'D', 1, 0);
  EXPECT_EQ(display.pixel(639, 479), 2);
  const auto before = display.framebuffer();
  display.scrollUp(10, 10, 5, 20, 1, 2);  // an empty window
  // Starts below the last row, so nothing is left after clipping. Rows must not be pulled back
  // onto row 30.
  display.scrollDown(31, 1, 40, 80, 1, 2);
  // A negative count changes nothing, unlike 0, which blanks the window.
  display.scrollDown(1, 1, 5, 5, -3, 2);
  EXPECT_EQ(display.framebuffer(), before);
}

}  // namespace
