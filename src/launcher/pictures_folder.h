// Where a desktop player's screenshots go: the pictures folder of the XDG user directories.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace launcher {

// The folder Karnolith in the pictures folder: the one `xdg-user-dir PICTURES` printed
// (`answer`; none when it could not run), unless that is empty, relative or the home folder
// itself (what it prints when no pictures folder is set up), else ~/Pictures. None without
// either.
std::optional<std::filesystem::path> screenshotFolderOf(const std::optional<std::string>& answer,
                                                        const char* home);

// The same for this user: runs xdg-user-dir and reads HOME.
std::optional<std::filesystem::path> desktopScreenshotFolder();

}  // namespace launcher
