// Display colours: the 64 EGA colours, the 16 CGA colours and the CGA palettes.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// EGA display colour 0..63 (low six bits used): bits 0-2 add two-thirds blue, green, red;
// bits 3-5 add one-third blue, green, red.
constexpr Rgb egaColor(int displayColor) {
  const int c = displayColor & 63;
  auto level = [c](int highBit, int lowBit) {
    return static_cast<std::uint8_t>(((c >> highBit) & 1) * 0xAA + ((c >> lowBit) & 1) * 0x55);
  };
  return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

// The standard assignment of the sixteen attribute registers after a mode set.
inline constexpr std::array<std::uint8_t, 16> kStandardAttributeColors{
    0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// The sixteen colours of the CGA (and of the text mode's standard attributes): the display
// colours of the standard assignment.
constexpr Rgb cgaColor(int color) {
  return egaColor(kStandardAttributeColors[static_cast<std::size_t>(color & 15)]);
}

// The display colours the game names.
namespace display_color {
inline constexpr int Black = 0;
inline constexpr int LightGrey = 7;  // two-thirds of each
inline constexpr int Yellow = 54;    // red and green in full, no blue
inline constexpr int BrightWhite = 63;
}  // namespace display_color

}  // namespace platform
