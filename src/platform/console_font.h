// The character fonts of the display adapter, compiled in from the console fonts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// 256 glyphs of 8 pixels across, `height` rows each, one byte a row, bit 7 leftmost.
// Character codes 32..126 are ASCII; codes without a glyph are blank.
struct ConsoleFont {
  int height;
  const std::uint8_t* rows;  // 256 * height bytes
  const std::uint8_t* glyph(unsigned char character) const {
    return rows + std::size_t{character} * static_cast<std::size_t>(height);
  }
};

// The font for a character cell height: 16 (VGA and the text mode), 14 (EGA) or 8 (CGA).
const ConsoleFont& consoleFont(int cellHeight);

}  // namespace platform
