// Whole-file reads and crash-safe replacement of files in the program's directory.
#include "platform/text_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>
#include <random>
#include <string>

#include "platform/interrupt_signals.h"

namespace platform {

namespace {

constexpr auto kMaxReadBytes = static_cast<off_t>(kLargestFileBytes);
constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;
constexpr int kNameAttempts = 100;

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int release() {
    const int out = fd;
    fd = -1;
    return out;
  }
};

// The permissions a new file gets from open(2): 0666 less the umask, but always readable and
// writable by its owner, or the next Load could not read the game just saved (a umask that
// takes those away, or a host without one: node's file system reports 0777).
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return (0666 & ~mask) | 0600;
}

// A temporary file's name is the file's, hidden, then a marker no person would choose for a
// name of their own and six random letters: ".zr.tmp.karnolith-unfinished-aB3xY9". Only names
// of that form are ever taken for the program's own.
constexpr std::string_view kTemporaryMarker = "karnolith-unfinished-";

std::string temporaryPrefixOf(std::string_view name) {
  return "." + std::string(name) + "." + std::string(kTemporaryMarker);
}

// A fresh hidden name beside the file.
std::string temporaryNameOf(std::string_view name) {
  static std::mt19937_64 random = [] {
    std::uint64_t seed =
        static_cast<std::uint64_t>(::getpid()) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
      std::random_device device;  // the system's entropy, where it has some
      seed ^= (std::uint64_t{device()} << 32) ^ device();
    } catch (const std::exception&) {
    }
    return std::mt19937_64(seed);
  }();
  std::string hidden = temporaryPrefixOf(name);
  for (std::size_t i = 0; i < kRandomLetters; ++i)
    hidden += kNameLetters[random() % kNameLetters.size()];
  return hidden;
}

bool isTemporaryNameOf(std::string_view entry, std::string_view name) {
  const std::string prefix = temporaryPrefixOf(name);
  if (entry.size() != prefix.size() + kRandomLetters || entry.substr(0, prefix.size()) != prefix)
    return false;
  return entry.substr(prefix.size()).find_first_not_of(kNameLetters) == std::string_view::npos;
}

// The program's own temporaries of `name` that no running save can still be writing, left by
// a kill: named as it names them, regular files of this user, older than a minute.
void removeStaleTemporaries(const std::filesystem::path& directory, std::string_view name) {
  DIR* folder = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!folder) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(folder)) {
    if (!isTemporaryNameOf(entry->d_name, name)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        now - info.st_mtime > FileStore::kStaleTemporarySeconds) {
      ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
  }
  ::closedir(folder);
}

// The new file, written and flushed, under a hidden name of its own in the directory.
struct Temporary {
  std::string path;  // empty: none was made
  int error = 0;     // why not
  std::string step;
};

// The file is written with no name at all and linked under a hidden one once it is whole;
// nothing when the system cannot do that (the caller then takes the named way).
std::optional<Temporary> writeUnnamed(const std::filesystem::path& directory, std::string_view name,
                                      std::string_view bytes, mode_t mode) {
#ifdef O_TMPFILE
  Descriptor file{
      ::open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600)};
  if (file.fd < 0) return std::nullopt;
  auto failed = [](const std::string& step) { return Temporary{{}, errno, step}; };
  if (::fchmod(file.fd, mode) != 0) return failed("setting its permissions");
  if (!writeAll(file.fd, bytes)) return failed("writing");
  if (::fsync(file.fd) != 0) return failed("flushing to the disk");
  if (interruptSignalled()) return Temporary{};  // never named: nothing is left
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(file.fd);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string path = (directory / temporaryNameOf(name)).string();
    setFileBeingWritten(path.c_str());
    int linked =
        ::linkat(AT_FDCWD, byDescriptor.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT) {  // no /proc: the way that needs a privilege
      linked = ::linkat(file.fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
    }
    if (linked == 0) {
      if (::close(file.release()) != 0) return Temporary{path, errno, "closing"};
      return Temporary{path, 0, {}};
    }
    if (errno != EEXIST) break;
  }
  setFileBeingWritten(nullptr);
#else
  (void)directory, (void)name, (void)bytes, (void)mode;
#endif
  return std::nullopt;
}

Temporary writeNamed(const std::filesystem::path& directory, std::string_view name,
                     std::string_view bytes, mode_t mode) {
  Descriptor file;
  std::string path;
  for (int attempt = 0; attempt < kNameAttempts && file.fd < 0; ++attempt) {
    path = (directory / temporaryNameOf(name)).string();
    setFileBeingWritten(path.c_str());
    file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file.fd < 0 && errno != EEXIST) break;
  }
  if (file.fd < 0) {
    const int error = errno;
    setFileBeingWritten(nullptr);
    return Temporary{{}, error, "creating a temporary file"};
  }
  auto failed = [&](const std::string& step) { return Temporary{path, errno, step}; };
  if (::fchmod(file.fd, mode) != 0) return failed("setting its permissions");
  if (!writeAll(file.fd, bytes)) return failed("writing");
  if (::fsync(file.fd) != 0) return failed("flushing to the disk");
  if (::close(file.release()) != 0) return failed("closing");
  return Temporary{path, 0, {}};
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR && !interruptSignalled()) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string errorReason(int error) {
  if (error == EINTR && interruptSignalled()) return "a signal ends the program";
  return std::strerror(error);
}

std::string_view kindOfFile(mode_t mode) {
  if (S_ISREG(mode)) return "a file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISLNK(mode)) return "a link";
  return "not a file";
}

FileStore::FileStore(std::filesystem::path directory, Temporaries temporaries)
    : directory_(std::move(directory)), temporaries_(temporaries) {}

FileReadResult FileStore::read(std::string_view name) const {
  const std::string path = pathOf(name).string();
  auto failed = [&](const std::string& why) {
    return FileReadResult{FileStatus::Error, {}, "cannot read " + path + ": " + why};
  };
  auto notAFile = [&](mode_t mode) {
    return failed("it is " + std::string(kindOfFile(mode)) + ", not a file");
  };
  // Looked at before it is opened: opening a FIFO waits for a writer, a device may act.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return FileReadResult{FileStatus::NotFound, {}, {}};
    return failed(errorReason(errno));
  }
  if (!S_ISREG(info.st_mode)) return notAFile(info.st_mode);
  // Something else may have taken its place since: it is opened without waiting, and looked at
  // again.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno == ENOENT) return FileReadResult{FileStatus::NotFound, {}, {}};
    return failed(errorReason(errno));
  }
  if (::fstat(file.fd, &info) != 0) return failed(errorReason(errno));
  if (!S_ISREG(info.st_mode)) return notAFile(info.st_mode);
  if (info.st_size > kMaxReadBytes) return failed(errorReason(EFBIG));
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return failed(errorReason(errno));
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (static_cast<off_t>(bytes.size()) > kMaxReadBytes) return failed(errorReason(EFBIG));
  }
  return FileReadResult{FileStatus::Ok, std::move(bytes), {}};
}

FileWriteResult FileStore::replace(std::string_view name, std::string_view bytes) {
  const std::string targetName = pathOf(name).string();
  auto refused = [&](const std::string& why) {
    return FileWriteResult{false, "cannot write " + targetName + ": " + why};
  };
  auto failed = [&](const std::string& step, int error) {
    return FileWriteResult{false,
                           "cannot write " + targetName + " (" + step + "): " + errorReason(error)};
  };
  const std::string interrupted = "a signal ends the program";
  if (interruptSignalled()) return refused(interrupted);

  removeStaleTemporaries(directory_, name);

  // The new file gets the old one's permission bits (never setuid, setgid or sticky), or a
  // new file's usual ones. A file its user may not write keeps its contents, as on DOS.
  mode_t mode = newFileMode();
  struct stat old {};
  if (::stat(targetName.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode))
      return refused("it is " + std::string(kindOfFile(old.st_mode)) + ", not a file");
    // The program is never setuid, so its real ids are its effective ones.
    if (::access(targetName.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM)) {
      return refused("the file is write-protected");
    }
    mode = old.st_mode & 0777;
  }

  std::optional<Temporary> temporary;
  if (temporaries_ == Temporaries::Unnamed) temporary = writeUnnamed(directory_, name, bytes, mode);
  if (!temporary) temporary = writeNamed(directory_, name, bytes, mode);
  auto abandon = [&](FileWriteResult result) {
    if (!temporary->path.empty()) ::unlink(temporary->path.c_str());
    setFileBeingWritten(nullptr);
    return result;
  };
  if (temporary->error != 0) return abandon(failed(temporary->step, temporary->error));
  // A signal that came while writing has removed the temporary file, or this does.
  if (interruptSignalled()) return abandon(refused(interrupted));
  if (::rename(temporary->path.c_str(), targetName.c_str()) != 0) {
    const int error = errno;
    return abandon(interruptSignalled() ? refused(interrupted) : failed("renaming", error));
  }
  setFileBeingWritten(nullptr);

  // The rename itself reaches the disk with the directory; the new file is in place already,
  // so a directory that cannot be flushed is no failure of the write.
  Descriptor folder{
      ::open(directory_.empty() ? "." : directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (folder.fd >= 0) ::fsync(folder.fd);
  return FileWriteResult{true, {}};
}

}  // namespace platform
