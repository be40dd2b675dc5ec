// Golden pictures: whole screens compared pixel for pixel with small PNGs in tests/data/golden.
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

// Where two pictures first differ, as a message: "42 pixels differ, the first at (3, 7): the
// golden picture has #AA5500 there, this one #000000"; nothing when they are the same.
std::optional<std::string> pictureDifference(const RgbPicture& golden, const RgbPicture& actual);

// tests/data/golden/<name>.png
std::filesystem::path goldenPath(std::string_view name);

// True when the environment asks for the golden pictures to be written anew
// (KARNOLITH_UPDATE_GOLDEN=1, as `tools/dev.sh goldens` sets it).
bool updatingGoldenPictures();

// Compares the PNG at `actual` with the golden picture of the same file name. While updating,
// the picture becomes the golden one instead (look at it before you keep it).
::testing::AssertionResult matchesGoldenFile(const std::filesystem::path& actual);

// The same for the screen as it is: on a difference the screen is written to
// <test temp dir>/<name>.actual.png.
::testing::AssertionResult matchesGoldenPicture(const platform::DisplayAdapter& display,
                                                std::string_view name);

}  // namespace testing_support
