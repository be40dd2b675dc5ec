// The caption font: the program's own letters for buttons and messages, two glyph sets.
#pragma once

#include <span>
#include <string_view>

#include "platform/video_mode.h"
#include "toolkit/screen.h"

namespace toolkit {

// A glyph as rows of "X" (drawn) and "." (untouched), top row first; `top` is the row of
// the cell where the first of them lies (short letters start lower, in their cell).
struct Glyph {
  char character;
  int top;
  int drawnWidth;
  std::span<const std::string_view> rows;
};

// The glyph of a character in an adapter's set (EGA and VGA share one), or nullptr.
const Glyph* findGlyph(platform::Adapter adapter, char character);
// Every glyph of the adapter's set.
std::span<const Glyph> glyphSet(platform::Adapter adapter);

void drawGlyph(const Screen& screen, char character, int x, int y);
int letterWidth(platform::Adapter adapter, char character);
int textWidth(platform::Adapter adapter, std::string_view text);  // the empty text gives -2
void drawText(const Screen& screen, std::string_view text, int x, int y);

}  // namespace toolkit
