// The small up and down arrows centred on the option and scroll buttons.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/rounding.h"
#include "toolkit/attributes.h"
#include "toolkit/button_drawing.h"

namespace toolkit {

namespace {

// Rows of "X" (drawn) and "." (untouched) from the arrow's top-left point (ax, ay) down.
// clang-format off
constexpr std::string_view kLargeUp[] = {
    "....X....",
    "...XXX...",
    "..XXXXX..",
    ".XXXXXXX.",
    "XXXXXXXXX",
};
constexpr std::string_view kLargeDown[] = {
    "XXXXXXXXX",
    ".XXXXXXX.",
    "..XXXXX..",
    "...XXX...",
    "....X....",
};
constexpr std::string_view kSmallUp[] = {
    "...X...",
    "..XXX..",
    ".XXXXX.",
    "XXXXXXX",
};
constexpr std::string_view kSmallDown[] = {
    "XXXXXXX",
    ".XXXXX.",
    "..XXX..",
    "...X...",
};
// clang-format on

struct ArrowShape {
  std::span<const std::string_view> rows;
  int drop;  // ay is (y1 + y2 - drop) / 2
};

struct ArrowGeometry {
  ArrowShape up;
  ArrowShape down;
  int attribute;
};

// One row per adapter, in the order of platform::Adapter.
constexpr std::array<ArrowGeometry, 3> kArrows{{
    {{kLargeUp, 5}, {kLargeDown, 5}, attribute::Black},       // VGA
    {{kLargeUp, 5}, {kLargeDown, 5}, attribute::Black},       // EGA
    {{kSmallUp, 3}, {kSmallDown, 4}, attribute::Background},  // CGA
}};

void drawArrow(const Screen& screen, const ButtonRecord& r, const ArrowShape& shape,
               int attribute) {
  const int width = static_cast<int>(shape.rows.front().size());
  const int ax = platform::divideRoundHalfEven(r.x1 + r.x2 - width, 2);
  const int ay = platform::divideRoundHalfEven(r.y1 + r.y2 - shape.drop, 2);
  for (std::size_t row = 0; row < shape.rows.size(); ++row) {
    const std::string_view pixels = shape.rows[row];
    const int first = static_cast<int>(pixels.find('X'));
    const int last = static_cast<int>(pixels.rfind('X'));
    const int y = ay + static_cast<int>(row);
    screen.display().line(ax + first, y, ax + last, y, attribute);
  }
}

const ArrowGeometry& arrowsOf(const Screen& screen) {
  return kArrows[static_cast<std::size_t>(screen.adapter)];
}

}  // namespace

void drawUpArrow(const Screen& screen, const ButtonRecord& record) {
  drawArrow(screen, record, arrowsOf(screen).up, arrowsOf(screen).attribute);
}

void drawDownArrow(const Screen& screen, const ButtonRecord& record) {
  drawArrow(screen, record, arrowsOf(screen).down, arrowsOf(screen).attribute);
}

}  // namespace toolkit
