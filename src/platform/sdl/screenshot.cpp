// The screenshot key's pictures: numbered PNG files of the screen at the mode's own size.
#include "platform/sdl/screenshot.h"

#include <cstdio>
#include <system_error>

#include "platform/picture_file.h"

namespace platform::sdl {

// Saves the screen as a PNG under the lowest free number. saveScreenshot takes a name from
// nextScreenshotPath and hands it to writePng; an empty result means either that no name was free
// or that the write failed, and then `error` says which.
std::optional<std::filesystem::path> nextScreenshotPath(const std::filesystem::path& folder) {
  for (int number = 1; number <= 9999; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "karnolith-%04d.png", number);
    std::filesystem::path path = folder / name;
    std::error_code error;
    // symlink_status looks at the entry itself, so a link that points nowhere still counts as a
    // taken name.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return path;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> saveScreenshot(const DisplayAdapter& display,
                                                    const std::filesystem::path& folder,
                                                    std::string& error) {
  std::optional<std::filesystem::path> path = nextScreenshotPath(folder);
  if (!path) {
    error = "every screenshot name up to karnolith-9999.png is taken";
    return std::nullopt;
  }
  if (const std::optional<std::string> failure = writePng(*path, display)) {
    error = *failure;
    return std::nullopt;
  }
  return path;
}

}  // namespace platform::sdl
