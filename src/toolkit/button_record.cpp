// Button records: packing into the 8-byte form, unpacking, and the hit test.
#include "toolkit/button_record.h"

#include "toolkit/pointer.h"
#include "toolkit/screen.h"

namespace toolkit {

namespace {

void putField(PackedButtonRecord& packed, std::size_t at, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  packed[at] = static_cast<std::uint8_t>(bits & 0xFF);
  packed[at + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t getField(const PackedButtonRecord& packed, std::size_t at) {
  const auto bits = static_cast<std::uint16_t>(packed[at] | (packed[at + 1] << 8));
  return static_cast<std::int16_t>(bits);
}

}  // namespace

PackedButtonRecord packButtonRecord(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                    std::int16_t y2) {
  PackedButtonRecord packed{};
  putField(packed, 0, x1);
  putField(packed, 2, y1);
  putField(packed, 4, x2);
  putField(packed, 6, y2);
  return packed;
}

ButtonRecord unpackButtonRecord(const PackedButtonRecord& packed) {
  return ButtonRecord{getField(packed, 0), getField(packed, 2), getField(packed, 4),
                      getField(packed, 6)};
}

bool hitTest(Screen& screen, const ButtonRecord& record) {
  int x1 = record.x1;
  int x2 = record.x2;
  // The driver counts CGA columns twice over (0..639 for 320 pixels); rows are not scaled.
  if (screen.isCga()) {
    x1 *= 2;
    x2 *= 2;
  }
  const PointerReading pointer = readPointer(screen);
  return x1 <= pointer.x && pointer.x <= x2 && record.y1 <= pointer.y && pointer.y <= record.y2;
}

}  // namespace toolkit
