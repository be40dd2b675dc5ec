// Button records: the rectangle of every button, panel, well and square, and the hit test.
#pragma once

#include <array>
#include <cstdint>

namespace toolkit {

struct Screen;

// Both edges inclusive: columns x1..x2, rows y1..y2, in pixels of the active mode.
struct ButtonRecord {
  std::int16_t x1 = 0;
  std::int16_t y1 = 0;
  std::int16_t x2 = 0;
  std::int16_t y2 = 0;
  friend constexpr bool operator==(const ButtonRecord&, const ButtonRecord&) = default;
};

// The 8-byte form: x1, y1, x2, y2 as 16-bit signed integers, low byte first.
using PackedButtonRecord = std::array<std::uint8_t, 8>;

PackedButtonRecord packButtonRecord(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                    std::int16_t y2);
ButtonRecord unpackButtonRecord(const PackedButtonRecord& packed);

// True when the pointer, read afresh from the driver, lies inside the record (CGA: the
// record's x doubled into driver coordinates).
bool hitTest(Screen& screen, const ButtonRecord& record);

}  // namespace toolkit
