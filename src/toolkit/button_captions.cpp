// Up to three caption lines centred on a button record, in the caption font.
#include <array>
#include <cstddef>

#include "platform/rounding.h"
#include "toolkit/button_drawing.h"
#include "toolkit/caption_font.h"

namespace toolkit {

namespace {

struct CaptionSpacing {
  int lineHeight;
  int lineGap;
};

// One row per adapter, in the order of platform::Adapter.
constexpr std::array<CaptionSpacing, 3> kSpacing{{
    {9, 7},  // VGA
    {9, 7},  // EGA
    {7, 3},  // CGA
}};

}  // namespace

void drawButtonCaptions(const Screen& screen, const ButtonRecord& record, std::string_view line1,
                        std::string_view line2, std::string_view line3) {
  const CaptionSpacing& spacing = kSpacing[static_cast<std::size_t>(screen.adapter)];
  const int h = spacing.lineHeight;
  const int g = spacing.lineGap;
  // An empty middle line under a non-empty third still takes the three-line layout.
  const int lines = line3.empty() ? (line2.empty() ? 1 : 2) : 3;
  const int blockHeight = lines * h + (lines - 1) * g;
  int top = platform::divideRoundHalfEven(record.y1 + record.y2 - blockHeight, 2);

  const std::array<std::string_view, 3> texts{line1, line2, line3};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) top += h + g;
    if (texts[i].empty()) continue;
    const int width = textWidth(screen.adapter, texts[i]);
    const int left = platform::divideRoundHalfEven(record.x1 + record.x2 + 1 - width, 2);
    drawText(screen, texts[i], left, top);
  }
}

}  // namespace toolkit
