// The DOS current directory: whole-file reads and safe replacement of the program's files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class FileStatus { Ok, NotFound, Error };

struct FileReadResult {
  FileStatus status = FileStatus::NotFound;
  std::string bytes;
  std::string message;  // what went wrong, for Error
};

struct FileWriteResult {
  bool ok = true;
  std::string message;  // what went wrong, when not ok
};

// A seam for tests: a subclass can make reads or writes fail.
class FileStore {
 public:
  explicit FileStore(std::filesystem::path directory = ".");
  virtual ~FileStore() = default;

  virtual FileReadResult read(std::string_view name) const;
  // Writes a temporary file beside the old one, flushes it to the disk and renames it over
  // the old one, so a failure at any moment leaves the old file whole.
  virtual FileWriteResult replace(std::string_view name, std::string_view bytes);

  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path pathOf(std::string_view name) const { return directory_ / name; }

 private:
  std::filesystem::path directory_;
};

}  // namespace platform
