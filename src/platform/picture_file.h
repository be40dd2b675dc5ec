// The screen as a file: a PNG of the colours it shows, or a PGM of its attributes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/display_adapter.h"

namespace platform {

// The whole file: signature, IHDR, sRGB, PLTE (the colours in the order the rows first show
// them), IDAT and IEND, at the mode's own size and the fewest bits a pixel the colours need.
std::vector<std::uint8_t> encodePng(const DisplayAdapter& display);

// Binary PGM (P5, maxval 255) at the mode's own size, one byte a pixel: the attribute.
std::vector<std::uint8_t> encodePgm(const DisplayAdapter& display);

// Each writes its encoding to `path`; nothing on success, or what went wrong.
[[nodiscard]] std::optional<std::string> writePng(const std::filesystem::path& path,
                                                  const DisplayAdapter& display);
[[nodiscard]] std::optional<std::string> writePgm(const std::filesystem::path& path,
                                                  const DisplayAdapter& display);

}  // namespace platform
