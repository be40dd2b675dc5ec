// Button records: the rectangle of every button, panel, well and square, and the hit test.
#pragma once

#include <cstdint>

namespace toolkit {

struct Screen;

// Both edges inclusive: columns x1..x2, rows y1..y2, in pixels of the active mode. The DOS
// program kept each as 8 bytes, four 16-bit signed integers low byte first; the fields keep
// that range.
struct ButtonRecord {
  std::int16_t x1 = 0;
  std::int16_t y1 = 0;
  std::int16_t x2 = 0;
  std::int16_t y2 = 0;
  friend constexpr bool operator==(const ButtonRecord&, const ButtonRecord&) = default;
};

// True when the pointer, read afresh from the driver, lies inside the record (the record's x
// scaled into driver coordinates: doubled in CGA).
bool hitTest(const Screen& screen, const ButtonRecord& record);

}  // namespace toolkit
