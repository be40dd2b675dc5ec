// The screenshot key's pictures: numbered PNG files of the screen at the mode's own size.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/display_adapter.h"

namespace platform::sdl {

// "karnolith-0001.png", "karnolith-0002.png", ... : the first that does not exist in `folder`.
// None when all 9999 are taken.
std::optional<std::filesystem::path> nextScreenshotPath(const std::filesystem::path& folder);

// Writes the screen (the same pixels as a headless PNG dump, never the pointer) to the next
// free name; returns the path written, or sets `error`.
std::optional<std::filesystem::path> saveScreenshot(const DisplayAdapter& display,
                                                    const std::filesystem::path& folder,
                                                    std::string& error);

}  // namespace platform::sdl
