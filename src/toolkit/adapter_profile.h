// The per-profile constants of the three display adapters, one row each.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/video_mode.h"
#include "toolkit/button_record.h"

namespace toolkit {

// What the mode table does not already say of a profile's screen (its size, text grid and
// driver scale are platform::modeInfo(graphicsMode)'s).
struct AdapterProfile {
  platform::Adapter adapter;
  std::string_view name;  // "VGA", "EGA", "CGA"
  platform::VideoMode graphicsMode;
  int pointerUnitX;  // the pointer steps of the menus, in driver units
  int pointerUnitY;
  int maxRows;
  int maxColumns;
  ButtonRecord screenFrame;
  std::string_view adapterDescription;

  constexpr const platform::ModeInfo& mode() const { return platform::modeInfo(graphicsMode); }
  constexpr int maxX() const { return mode().width - 1; }
  constexpr int maxY() const { return mode().height - 1; }
  constexpr int textColumns() const { return mode().textColumns; }
  constexpr int driverScaleX() const { return mode().driverScaleX; }
};

// clang-format off
// One row per adapter, in the order of platform::Adapter.
inline constexpr std::array<AdapterProfile, 3> kAdapterProfiles{{
    {platform::Adapter::Vga, "VGA", platform::VideoMode::Vga12h, 2, 2, 20, 31,
     {2, 2, 637, 477}, "   Video Graphics Array (VGA)"},
    {platform::Adapter::Ega, "EGA", platform::VideoMode::Ega10h, 2, 2, 20, 31,
     {2, 1, 637, 347}, "Enhanced Graphics Adaptor (EGA)"},
    {platform::Adapter::Cga, "CGA", platform::VideoMode::Cga04h, 1, 1, 15, 30,
     {0, 0, 318, 199}, "  Color Graphics Adaptor (CGA)"},
}};
// clang-format on
static_assert(kAdapterProfiles[static_cast<std::size_t>(platform::Adapter::Vga)].name == "VGA");
static_assert(kAdapterProfiles[static_cast<std::size_t>(platform::Adapter::Ega)].name == "EGA");
static_assert(kAdapterProfiles[static_cast<std::size_t>(platform::Adapter::Cga)].name == "CGA");

constexpr const AdapterProfile& adapterProfile(platform::Adapter adapter) {
  return kAdapterProfiles[static_cast<std::size_t>(adapter)];
}

}  // namespace toolkit
