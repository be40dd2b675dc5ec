// The data folder: made when it is missing, or what stands in its way.
#include "launcher/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/text_files.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// What the entry at `at` is, when it is not a folder; nothing when it is one.
std::optional<std::string> whyNotAFolder(const fs::path& at, const std::string& name) {
  struct stat info {};
  if (::stat(at.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return std::nullopt;
    struct stat own {};
    const bool link = ::lstat(at.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
    return name + (link ? " is a link to " : " is ") +
           std::string(platform::kindOfFile(info.st_mode)) + ", not a folder";
  }
  const int error = errno;
  std::error_code ignored;
  const fs::path target = fs::read_symlink(at, ignored);
  if (error == ENOENT && !target.empty())
    return name + " is a link to " + target.string() + ", which does not exist";
  return name + " cannot be reached: " + std::strerror(error);
}

}  // namespace

std::optional<std::string> prepareDataFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return std::nullopt;

  // The deepest entry on the way that is there (or is a link) tells why.
  std::error_code ignored;
  const fs::path whole = fs::absolute(folder, ignored);
  for (fs::path at = whole; !at.empty(); at = at.parent_path()) {
    struct stat own {};
    if (::lstat(at.c_str(), &own) != 0) {
      if (at == at.parent_path()) break;
      continue;
    }
    const std::string name = at == whole ? std::string("it") : at.string();
    if (std::optional<std::string> why = whyNotAFolder(at, name)) return why;
    if (::access(at.c_str(), X_OK) != 0) return "no permission to enter " + at.string();
    if (::access(at.c_str(), W_OK) != 0) return "no permission to make folders in " + at.string();
    break;
  }
  return error ? error.message() : "it is not a folder";
}

}  // namespace launcher
