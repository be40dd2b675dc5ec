// The data folder: made when it is missing, or the reason it cannot be used.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace launcher {

// Makes `folder` and the folders above it as needed. Nothing when it is a folder now;
// otherwise why not, for a message: what is in its way (a file, a link to nothing, ...), or
// which folder it could not be made in.
std::optional<std::string> prepareDataFolder(const std::filesystem::path& folder);

}  // namespace launcher
