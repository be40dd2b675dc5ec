// The caption font's two glyph sets as data (EGA and VGA share the large one).
#pragma once

#include <span>
#include <string_view>

#include "toolkit/caption_font.h"

namespace toolkit {

std::span<const Glyph> largeGlyphs();  // EGA and VGA: 10-row cells
std::span<const Glyph> smallGlyphs();  // CGA: 7-row cells

// A glyph whose drawn width is the length of its rows.
constexpr Glyph makeGlyph(char character, int top, std::span<const std::string_view> rows) {
  return Glyph{character, top, static_cast<int>(rows.front().size()), rows};
}

}  // namespace toolkit
