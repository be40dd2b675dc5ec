// PC screen fonts (PSF1 and PSF2, plain or gzip): parsing, and the 256-character code page.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace psf {

// One font as the file holds it: glyphs of `width` x `height` pixels, rows padded to whole
// bytes (bit 7 of a row's first byte is the leftmost pixel), and for each glyph the single
// Unicode code points it stands for (multi-character sequences are left out).
struct PsfFont {
  int version = 0;  // 1 or 2
  int width = 0;
  int height = 0;
  int glyphCount = 0;
  std::vector<std::uint8_t> glyphData;            // glyphCount * bytesPerGlyph()
  std::vector<std::vector<char32_t>> codePoints;  // per glyph; empty without a Unicode table

  int bytesPerRow() const { return (width + 7) / 8; }
  int bytesPerGlyph() const { return bytesPerRow() * height; }
  bool hasUnicodeTable() const { return !codePoints.empty(); }
  std::span<const std::uint8_t> glyph(int index) const;
  // The first glyph that stands for the code point.
  std::optional<int> glyphFor(char32_t codePoint) const;
};

struct PsfResult {
  std::optional<PsfFont> font;
  std::string error;  // why the font was refused, when there is no font
};

// The largest file and the largest unpacked font accepted (the console fonts are a few KiB).
inline constexpr std::size_t kMaxFontBytes = 8u << 20;

// Parses a font from its bytes, unpacking them first when they are gzip-compressed.
PsfResult parsePsf(std::span<const std::uint8_t> bytes);
PsfResult loadPsfFile(const std::filesystem::path& path);

// The 256 characters of the display adapter's font, 8 pixels across, one byte a row:
// codes 32..126 are ASCII and 160..255 Latin-1, taken through the font's Unicode table;
// the other codes, and Latin-1 characters the font lacks, are blank.
struct CodePage {
  int height = 0;
  std::vector<std::uint8_t> rows;  // 256 * height
};

struct CodePageResult {
  std::optional<CodePage> codePage;
  std::string error;
};

// Refuses a font that is not 8 pixels wide, has no Unicode table, lacks a glyph for a
// printable ASCII character, or gives two of them the same glyph.
CodePageResult buildCodePage(const PsfFont& font);

}  // namespace psf
