// Golden pictures: a whole screen compared with a small indexed PNG kept in tests/data/golden.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/display_adapter.h"

namespace testing_support {

// A PNG read back as 0x00RRGGBB pixels, row by row.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
std::optional<RgbPicture> readPng(const std::filesystem::path& path);

// The colours on the screen now (through the palette in force).
RgbPicture screenColors(const platform::DisplayAdapter& display);

// Compares the screen's colours with tests/data/golden/<name>.png. With the environment
// variable KARNOLITH_UPDATE_GOLDEN=1 the picture is written instead (look at it before you keep
// it). On a difference the screen is written to <test temp dir>/<name>.actual.png.
::testing::AssertionResult matchesGoldenPicture(const platform::DisplayAdapter& display,
                                                std::string_view name);

}  // namespace testing_support
