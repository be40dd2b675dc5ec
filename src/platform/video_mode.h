// The video modes of the virtual display adapter, as rows of one table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

// BIOS video mode numbers.
enum class VideoMode : std::uint8_t {
  Text03h = 0x03,
  Cga04h = 0x04,
  Ega10h = 0x10,
  Vga12h = 0x12,
};

struct ModeInfo {
  VideoMode mode;
  std::string_view name;  // as the trace writes it: "12h"
  int width;              // pixels (the text mode as 8 x 16 cells: 640 x 400)
  int height;
  int colors;  // attributes 0 .. colors - 1
  int cellWidth;
  int cellHeight;
  int textColumns;
  int textRows;
  std::uint8_t defaultTextColor;
  bool graphics;
  // The mouse driver's coordinates: x runs 0..639 in every mode, so a pixel is this many
  // driver units across (the CGA's 320 columns count double); y runs 0..driverHeight - 1.
  int driverScaleX;
  int driverHeight;
};

// clang-format off
//                                      size      colours cell   grid    text  graphics driver
inline constexpr std::array<ModeInfo, 4> kModes{{
    {VideoMode::Text03h, "03h", 640, 400, 16, 8, 16, 80, 25,  7, false, 1, 200},
    {VideoMode::Cga04h,  "04h", 320, 200,  4, 8,  8, 40, 25,  3, true,  2, 200},
    {VideoMode::Ega10h,  "10h", 640, 350, 16, 8, 14, 80, 25, 15, true,  1, 350},
    {VideoMode::Vga12h,  "12h", 640, 480, 16, 8, 16, 80, 30, 15, true,  1, 480},
}};
// clang-format on

constexpr const ModeInfo& modeInfo(VideoMode mode) {
  for (const ModeInfo& info : kModes) {
    if (info.mode == mode) return info;
  }
  return kModes[0];
}

// The three graphics adapters the game knows (their modes are toolkit::AdapterProfile's).
enum class Adapter : std::uint8_t { Vga, Ega, Cga };

}  // namespace platform
