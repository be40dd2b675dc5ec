// The caption font: glyph look-up, advance widths and the letter-by-letter layout of a text.
#include "toolkit/caption_font.h"

#include <array>
#include <cstddef>

#include "toolkit/attributes.h"
#include "toolkit/glyph_sets.h"

namespace toolkit {

namespace {

// Measures and paints text one character at a time, from metrics and bitmaps picked by adapter:
// CGA gets the small set, any other the large. Advances live in tables apart from the bitmaps, so
// measuring and drawing agree only while textWidth and drawText both step by letterWidth plus 2.
struct WidthGroup {
  std::string_view characters;
  int width;
};

struct FontMetrics {
  std::span<const WidthGroup> groups;
  int otherWidth;  // every character not in a group, the space included unless grouped
  int attribute;   // the one attribute the letters are drawn in
};

constexpr WidthGroup kLargeWidths[] = {
    {"Iil!", 4},
    {"Tvf ", 6},  // and the space
    {"Rm", 8},
    {"HMWX", 9},
};
// The space is in no group here, so in CGA it advances 7 plus the gap; in the large set it is
// grouped at 6.
constexpr WidthGroup kSmallWidths[] = {
    {"Iil!", 4},
    {"AHTYeostv", 6},
};

bool usesSmallSet(platform::Adapter adapter) {
  return adapter == platform::Adapter::Cga;
}

// Both metrics are static, so the returned reference outlives the call.
const FontMetrics& metricsOf(platform::Adapter adapter) {
  static constexpr FontMetrics kLarge{kLargeWidths, 7, attribute::Black};
  static constexpr FontMetrics kSmall{kSmallWidths, 7, attribute::Background};
  return usesSmallSet(adapter) ? kSmall : kLarge;
}

}  // namespace

std::span<const Glyph> glyphSet(platform::Adapter adapter) {
  return usesSmallSet(adapter) ? smallGlyphs() : largeGlyphs();
}

const Glyph* findGlyph(platform::Adapter adapter, char character) {
  for (const Glyph& glyph : glyphSet(adapter)) {
    if (glyph.character == character) return &glyph;
  }
  return nullptr;
}

int letterWidth(platform::Adapter adapter, char character) {
  const FontMetrics& metrics = metricsOf(adapter);
  for (const WidthGroup& group : metrics.groups) {
    if (group.characters.find(character) != std::string_view::npos) return group.width;
  }
  return metrics.otherWidth;
}

// In CGA "Hi" gives -2 + (6 + 2) + (4 + 2) = 12, the columns from the first letter's left edge to
// the last one's advance.
int textWidth(platform::Adapter adapter, std::string_view text) {
  int width = -2;  // no gap before the first letter
  for (char character : text) width += letterWidth(adapter, character) + 2;
  return width;
}

void drawGlyph(const Screen& screen, char character, int x, int y) {
  const Glyph* glyph = findGlyph(screen.adapter, character);
  // A character without a glyph draws nothing, yet drawText still advances past it; in CGA this is
  // how a space leaves its blank.
  if (glyph == nullptr) return;
  const int attribute = metricsOf(screen.adapter).attribute;
  for (std::size_t row = 0; row < glyph->rows.size(); ++row) {
    const std::string_view pixels = glyph->rows[row];
    for (std::size_t column = 0; column < pixels.size(); ++column) {
      if (pixels[column] != 'X') continue;
      screen.display().setPixel(x + static_cast<int>(column),
                                y + glyph->top + static_cast<int>(row), attribute);
    }
  }
}

void drawText(const Screen& screen, std::string_view text, int x, int y) {
  int pen = x;
  for (char character : text) {
    drawGlyph(screen, character, pen, y);
    pen += letterWidth(screen.adapter, character) + 2;
  }
}

}  // namespace toolkit
