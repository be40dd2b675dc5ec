// Screen dumps: the framebuffer as a PGM of attributes, or as a PNG of the colours shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/display_adapter.h"

namespace platform::headless {

// Binary PGM (P5, maxval 255) at the mode's own size, one byte a pixel: the attribute.
std::vector<std::uint8_t> encodePgm(const DisplayAdapter& display);

// Each returns nothing on success, or what went wrong.
[[nodiscard]] std::optional<std::string> writePgm(const std::filesystem::path& path,
                                                  const DisplayAdapter& display);
// The pixels through the palette in force, as an indexed PNG of the colours they show.
[[nodiscard]] std::optional<std::string> writePng(const std::filesystem::path& path,
                                                  const DisplayAdapter& display);

}  // namespace platform::headless
