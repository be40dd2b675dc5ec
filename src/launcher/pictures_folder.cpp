// Where a desktop player's screenshots go: the pictures folder of the XDG user directories.
#include "launcher/pictures_folder.h"

#include <cstdio>
#include <cstdlib>

namespace launcher {
namespace {

// "/home/ann/" and "/home/ann" are one folder.
std::filesystem::path folderName(const std::filesystem::path& path) {
  // Only the text of the path is normalised and the disk is not consulted, so a symbolic link to
  // the home folder counts as a different folder.
  const std::filesystem::path normal = path.lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

}  // namespace

std::optional<std::filesystem::path> screenshotFolderOf(const std::optional<std::string>& answer,
                                                        const char* home) {
  // A null or empty HOME becomes the empty path, which is not absolute, so the fallback below is
  // skipped for it.
  const std::filesystem::path homeFolder = home && *home ? home : "";
  if (answer) {
    std::string named = *answer;
    while (!named.empty() && (named.back() == '\n' || named.back() == '\r')) named.pop_back();
    const std::filesystem::path folder = named;
    // With home "/home/ann", the answer "/home/ann/Pics" gives "/home/ann/Pics/Karnolith", while
    // "/home/ann/" matches home and falls through to "/home/ann/Pictures/Karnolith".
    if (folder.is_absolute() &&
        (homeFolder.empty() || folderName(folder) != folderName(homeFolder)))
      return folderName(folder) / "Karnolith";
  }
  if (homeFolder.is_absolute()) return homeFolder / "Pictures" / "Karnolith";
  return std::nullopt;
}

std::optional<std::filesystem::path> desktopScreenshotFolder() {
  std::optional<std::string> answer;
  if (std::FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    // popen() succeeds even when the shell finds no such command, so the exit status decides
    // whether the text counts.
    if (pclose(pipe) == 0) answer = text;
  }
  return screenshotFolderOf(answer, std::getenv("HOME"));
}

}  // namespace launcher
