// Whole-file reads and crash-safe replacement of files in the program's directory.
#include "platform/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr off_t kMaxReadBytes = off_t{64} << 20;

std::string osError(int error) {
  return std::strerror(error);
}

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

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The permissions a new file gets from open(2): 0666 less the umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

FileStore::FileStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

FileReadResult FileStore::read(std::string_view name) const {
  const std::string path = pathOf(name).string();
  auto failed = [&](int error) {
    return FileReadResult{FileStatus::Error, {}, "cannot read " + path + ": " + osError(error)};
  };
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno == ENOENT) return FileReadResult{FileStatus::NotFound, {}, {}};
    return failed(errno);
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return failed(errno);
  if (S_ISDIR(info.st_mode)) return failed(EISDIR);
  if (info.st_size > kMaxReadBytes) return failed(EFBIG);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return failed(errno);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (static_cast<off_t>(bytes.size()) > kMaxReadBytes) return failed(EFBIG);
  }
  return FileReadResult{FileStatus::Ok, std::move(bytes), {}};
}

FileWriteResult FileStore::replace(std::string_view name, std::string_view bytes) {
  const std::filesystem::path target = pathOf(name);
  const std::string targetName = target.string();
  std::string hiddenName(".");
  hiddenName.append(name).append(".XXXXXX");
  std::string temporaryName = (directory_ / hiddenName).string();
  std::vector<char> templateBuffer(temporaryName.begin(), temporaryName.end());
  templateBuffer.push_back('\0');

  auto failed = [&](const std::string& step, int error) {
    return FileWriteResult{false,
                           "cannot write " + targetName + " (" + step + "): " + osError(error)};
  };

  Descriptor file{::mkstemp(templateBuffer.data())};
  if (file.fd < 0) return failed("creating a temporary file", errno);
  temporaryName = templateBuffer.data();
  auto abandon = [&](const std::string& step) {
    const int error = errno;
    if (file.fd >= 0) ::close(file.release());
    ::unlink(temporaryName.c_str());
    return failed(step, error);
  };

  // The new file keeps the old one's permissions, or gets a new file's usual ones.
  struct stat old {};
  const mode_t mode = ::stat(targetName.c_str(), &old) == 0 && S_ISREG(old.st_mode)
                          ? (old.st_mode & 07777)
                          : newFileMode();
  if (::fchmod(file.fd, mode) != 0) return abandon("setting its permissions");
  if (!writeAll(file.fd, bytes)) return abandon("writing");
  if (::fsync(file.fd) != 0) return abandon("flushing to the disk");
  if (::close(file.release()) != 0) return abandon("closing");
  if (::rename(temporaryName.c_str(), targetName.c_str()) != 0) return abandon("renaming");

  // The rename itself reaches the disk with the directory; the new file is in place already,
  // so a directory that cannot be flushed is no failure of the write.
  Descriptor folder{
      ::open(directory_.empty() ? "." : directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (folder.fd >= 0) ::fsync(folder.fd);
  return FileWriteResult{true, {}};
}

}  // namespace platform
