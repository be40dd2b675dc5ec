// The DOS current directory: whole-file reads and safe replacement of the program's files.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes every byte to `fd`, again after an interruption, unless TERM, INT or HUP interrupted
// it (errno is then EINTR); false on an error (errno tells it).
bool writeAll(int fd, std::string_view bytes);

// An error number as a message gives its reason; an open or write that TERM, INT or HUP
// interrupted is "a signal ends the program".
std::string errorReason(int error);

// The largest file the program reads: far beyond either of its files.
inline constexpr std::size_t kLargestFileBytes = std::size_t{64} << 20;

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

// What a directory entry is, as a message names it: "a file", "a folder", "a FIFO", ...
std::string_view kindOfFile(mode_t mode);

// A seam for tests: a subclass can make reads or writes fail.
class FileStore {
 public:
  // How a replacement is written before it takes the old file's place: Unnamed, where the
  // system allows, has no name until it is whole, so a run killed while writing leaves
  // nothing; Named is the way everywhere else: a hidden ".NAME.karnolith-unfinished-XXXXXX"
  // beside the old file.
  enum class Temporaries { Unnamed, Named };
  // One of its own temporaries this old was left by a run that was killed.
  static constexpr int kStaleTemporarySeconds = 60;

  explicit FileStore(std::filesystem::path directory = ".",
                     Temporaries temporaries = Temporaries::Unnamed);
  virtual ~FileStore() = default;

  // Reads only a regular file (or a link to one), without ever waiting: anything else in its
  // place is an Error that says what it is.
  virtual FileReadResult read(std::string_view name) const;
  // Removes the stale temporaries of `name` that it made itself (its marker in the name, this
  // user's, older than kStaleTemporarySeconds; nothing else is ever removed), then writes the new
  // file beside the old one, flushes it to the disk and renames it over the old one, so a failure
  // at any moment leaves the old file whole. Refused where the old file is write-protected for this
  // user or is not a regular file. The new file keeps the old one's permission bits (0777 only).
  virtual FileWriteResult replace(std::string_view name, std::string_view bytes);

  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path pathOf(std::string_view name) const { return directory_ / name; }

 private:
  std::filesystem::path directory_;
  Temporaries temporaries_;
};

}  // namespace platform
