// The virtual display adapter: video modes, an attribute framebuffer, palette and primitives.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/colors.h"
#include "platform/damage_record.h"
#include "platform/video_mode.h"

namespace platform {

// The colour of each attribute, 0x00RRGGBB.
using ColorTable = std::array<std::uint32_t, 16>;

// Which modes the display accepts (the headless --adapters option).
struct AcceptedModes {
  bool vga = true;
  bool ega = true;
  bool cga = true;
  bool accepts(VideoMode mode) const;
};

// One framebuffer of palette attributes at the mode's own size. Every drawing call is
// clipped to the screen: nothing outside it is ever written, whatever the coordinates.
// Attributes are masked to the mode's colours (AND 3 in CGA, AND 15 otherwise).
class DisplayAdapter {
 public:
  explicit DisplayAdapter(AcceptedModes accepted = {});

  // --- video BIOS: modes -----------------------------------------------------------
  // Sets the mode: clears the screen to attribute 0, the standard palette, border 0,
  // text position (1, 1), the mode's default text colour. A refused mode changes nothing.
  bool setMode(VideoMode mode);
  bool accepts(VideoMode mode) const { return accepted_.accepts(mode); }
  VideoMode mode() const { return mode_; }
  const ModeInfo& info() const { return modeInfo(mode_); }
  int width() const { return info().width; }
  int height() const { return info().height; }

  // --- pixels and shapes (corners in any order, both ends included) ------------------
  void setPixel(int x, int y, int attribute);
  int pixel(int x, int y) const;                             // 0 outside the screen
  void line(int x1, int y1, int x2, int y2, int attribute);  // Bresenham, both ends drawn
  void box(int x1, int y1, int x2, int y2, int attribute);   // outline only
  void fillBox(int x1, int y1, int x2, int y2, int attribute);
  // Closed outline with horizontal radius rx and vertical radius ry (a circle when equal).
  void ellipse(int centerX, int centerY, int radiusX, int radiusY, int attribute);
  // Fills outward from (x, y) up to pixels of borderAttribute (BASIC's PAINT); iterative.
  void paint(int x, int y, int fillAttribute, int borderAttribute);
  void clearScreen();  // CLS: graphics to attribute 0, text mode to the text background

  // --- palette -------------------------------------------------------------------
  // EGA/VGA attribute register: attribute 0..15 shows display colour 0..63 (low six bits).
  void setAttributeColor(int attribute, int displayColor);
  int attributeColor(int attribute) const;
  void setBorderColor(int displayColor);
  int borderColor() const { return border_; }
  // CGA mode 04h: background and border (one of 16 CGA colours) and palette select.
  void setCgaBackground(int cgaColorNumber);
  void setCgaPalette(int select);
  int cgaBackground() const { return cgaBackground_; }
  int cgaPalette() const { return cgaPalette_; }
  // The colour each attribute shows now, and the border's.
  std::array<Rgb, 16> paletteRgb() const;
  Rgb borderRgb() const;

  // --- character output (BIOS teletype / BASIC PRINT) ---------------------------------
  // Text position: row and column from 1 in the mode's text grid.
  void locate(int row, int column);
  int textRow() const { return textRow_; }
  int textColumn() const { return textColumn_; }
  void setTextColor(int attribute);
  int textColor() const { return textColor_; }
  // Text mode only: the cell background (graphics modes always use attribute 0).
  void setTextBackground(int attribute);
  int textBackground() const { return textBackground_; }
  // Writes characters at the text position, each painting its whole cell (the letter in
  // the text colour, the rest in the background), and moves the position on; past the last
  // column it goes on at the start of the next row, and past the last row it stays there.
  void print(std::string_view text);
  // Draws one character cell without moving the text position.
  void drawCharacter(int row, int column, unsigned char character);
  // BIOS window scroll (functions 06h and 07h) over the inclusive cell window; the vacated
  // rows take fillAttribute. Moving by the window's height or more blanks it.
  void scrollUp(int topRow, int leftColumn, int bottomRow, int rightColumn, int rows,
                int fillAttribute);
  void scrollDown(int topRow, int leftColumn, int bottomRow, int rightColumn, int rows,
                  int fillAttribute);

  // --- what the front ends show ---------------------------------------------------
  const std::vector<std::uint8_t>& framebuffer() const { return pixels_; }
  // Grows on every change of pixels, palette or mode.
  std::uint64_t changeCount() const { return changes_; }
  // What changed since the last takeDamage: the pixels written (a mode set, CLS or any change
  // of the palette counts as the whole screen). A front end presents only those parts.
  bool damaged() const { return !damage_.empty(); }
  std::vector<Rect> takeDamage();
  // The colour each attribute shows now, 0x00RRGGBB.
  ColorTable colorTable() const;
  // The framebuffer through the palette, 0x00RRGGBB, width() * height() entries.
  void toRgb(std::uint32_t* out) const;

 private:
  void touchSpan(int y, int x1, int x2) {
    damage_.addSpan(y, x1, x2);
    ++changes_;
  }
  void touchBlock(int x1, int y1, int x2, int y2) {
    damage_.addBlock(x1, y1, x2, y2);
    ++changes_;
  }
  // The pixels of a window of text cells (rows and columns from 1, both included).
  void touchCells(int topRow, int leftColumn, int bottomRow, int rightColumn);
  // The window scroll of both directions: `direction` 1 moves the rows up, -1 down.
  void scrollCells(int topRow, int leftColumn, int bottomRow, int rightColumn, int rows,
                   int direction, int fillAttribute);
  void touchAll() {
    damage_.addAll();
    ++changes_;
  }
  int mask(int attribute) const { return attribute & (info().colors - 1); }
  void horizontalSpan(int x1, int x2, int y, int attribute);

  AcceptedModes accepted_;
  VideoMode mode_ = VideoMode::Text03h;
  std::vector<std::uint8_t> pixels_;
  std::array<std::uint8_t, 16> attributeColors_ = kStandardAttributeColors;
  int border_ = 0;
  int cgaBackground_ = 0;
  int cgaPalette_ = 1;
  bool cgaBright_ = true;
  int textRow_ = 1;
  int textColumn_ = 1;
  int textColor_ = 7;
  int textBackground_ = 0;
  std::uint64_t changes_ = 0;
  DamageRecord damage_;
};

// Attributes (low four bits) into colours through `table`, sixteen at a time where the
// processor can.
void convertToRgb(const std::uint8_t* attributes, std::uint32_t* out, std::size_t count,
                  const ColorTable& table);

}  // namespace platform
