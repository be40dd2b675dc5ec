// The per-profile constants of the three display adapters, one row each.
#pragma once

#include <array>
#include <string_view>

#include "platform/video_mode.h"
#include "toolkit/button_record.h"

namespace flow {

struct AdapterProfile {
  platform::Adapter adapter;
  std::string_view name;  // "VGA", "EGA", "CGA"
  platform::VideoMode graphicsMode;
  int maxX;
  int maxY;
  int textColumns;
  int textRows;
  int cellWidth;
  int cellHeight;
  int mouseScaleX;  // driver x = pixel x * mouseScaleX
  int pointerUnitX;
  int pointerUnitY;
  int maxRows;
  int maxColumns;
  toolkit::ButtonRecord screenFrame;
  std::string_view adapterDescription;
};

// clang-format off
inline constexpr std::array<AdapterProfile, 3> kAdapterProfiles{{
    {platform::Adapter::Vga, "VGA", platform::VideoMode::Vga12h, 639, 479, 80, 30, 8, 16, 1, 2,
     2, 20, 31, {2, 2, 637, 477}, "   Video Graphics Array (VGA)"},
    {platform::Adapter::Ega, "EGA", platform::VideoMode::Ega10h, 639, 349, 80, 25, 8, 14, 1, 2,
     2, 20, 31, {2, 1, 637, 347}, "Enhanced Graphics Adaptor (EGA)"},
    {platform::Adapter::Cga, "CGA", platform::VideoMode::Cga04h, 319, 199, 40, 25, 8, 8, 2, 1,
     1, 15, 30, {0, 0, 318, 199}, "  Color Graphics Adaptor (CGA)"},
}};
// clang-format on

constexpr const AdapterProfile& adapterProfile(platform::Adapter adapter) {
  return kAdapterProfiles[static_cast<std::size_t>(adapter)];
}

}  // namespace flow
