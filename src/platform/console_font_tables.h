// The compiled-in glyph tables behind consoleFont, generated at build time from the console fonts.
#pragma once

#include <cstdint>

namespace platform::font_tables {

// 256 glyphs each, one byte a row, bit 7 leftmost.
extern const std::uint8_t kConsoleFont16[256 * 16];
extern const std::uint8_t kConsoleFont14[256 * 14];
extern const std::uint8_t kConsoleFont8[256 * 8];

}  // namespace platform::font_tables
