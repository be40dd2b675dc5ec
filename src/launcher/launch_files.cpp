// The launcher's own reads and writes: the script, the trace and standard output.
#include "launcher/launch_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/message_excerpt.h"
#include "platform/text_files.h"

namespace launcher {
namespace {

std::optional<std::string> writeAll(int fd, std::string_view bytes) {
  if (platform::writeAll(fd, bytes)) return std::nullopt;
  return platform::errorReason(errno);
}

// The text `fd` gives, handed to `take` as it comes until it answers false: nothing, or why it
// cannot be read.
std::optional<std::string> readPieces(int fd, const std::function<bool(std::string_view)>& take) {
  // Some hosts (node's file system in the browser's build) cannot stat standard input: only a
  // closed one is refused for that, the rest is read.
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    if (errno == EBADF) return "it is closed";
  } else if (S_ISDIR(info.st_mode)) {
    return "it is a folder";
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_ACCMODE) == O_WRONLY) return "it is open for writing only";
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    if (got == 0 || !take(std::string_view(buffer, static_cast<std::size_t>(got)))) break;
  }
  return std::nullopt;
}

// The file `path` ("-": standard input) handed to `take` piece by piece; `what` names it in
// the error ("the script 'game.txt'"), `name` is set to how the parser's errors name it.
std::optional<std::string> readFile(const std::string& path, std::string_view kind,
                                    const std::function<bool(std::string_view)>& take,
                                    std::string& name) {
  const bool standardInput = path == "-";
  name = standardInput ? "standard input" : platform::excerptOf(path);
  const std::string what = standardInput ? "the " + std::string(kind) + " from standard input"
                                         : "the " + std::string(kind) + " " + name;
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "cannot read " + what + ": " + std::strerror(errno);
  std::optional<std::string> failure = readPieces(fd, take);
  if (!standardInput) ::close(fd);
  if (failure) return "cannot read " + what + ": " + *failure;
  return std::nullopt;
}

}  // namespace

ScriptRead readScript(const std::string& path) {
  platform::headless::ScriptParser parser;
  std::string name;
  if (std::optional<std::string> failure = readFile(
          path, "script", [&parser](std::string_view piece) { return parser.take(piece); }, name))
    return ScriptRead{std::nullopt, std::move(*failure)};
  platform::headless::ScriptParseResult parsed = parser.finish();
  if (!parsed.script)
    return ScriptRead{std::nullopt, "script " + name + ", " + parsed.error.describe()};
  return ScriptRead{std::move(parsed.script), {}};
}

RecordingRead readRecording(const std::string& path) {
  RecordingParser parser;
  std::string name;
  if (std::optional<std::string> failure = readFile(
          path, "recording", [&parser](std::string_view piece) { return parser.take(piece); },
          name))
    return RecordingRead{std::nullopt, std::move(*failure)};
  RecordingRead read = parser.finish();
  if (!read.recording) read.error = "recording " + name + ", " + read.error;
  return read;
}

std::optional<std::string> writeStandardOutput(std::string_view text) {
  return writeAll(STDOUT_FILENO, text);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> OutputFile::open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) return platform::errorReason(errno);
  return std::nullopt;
}

bool OutputFile::write(std::string_view bytes) {
  if (fd_ < 0 || failure_) return false;
  failure_ = writeAll(fd_, bytes);
  return !failure_;
}

std::optional<std::string> OutputFile::finish() {
  if (fd_ >= 0 && ::close(fd_) != 0 && !failure_) failure_ = platform::errorReason(errno);
  fd_ = -1;
  return failure_;
}

void TraceFile::writeLine(std::string_view line) {
  std::string text(line);
  text += '\n';
  write(text);
}

std::optional<std::string> RecordingFile::finish() {
  buffer_.flush();
  return buffer_.file.finish();
}

bool RecordingFile::Buffer::flush() {
  const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(bytes.data(), bytes.data() + bytes.size());
  return held.empty() || file.write(held);
}

RecordingFile::Buffer::int_type RecordingFile::Buffer::overflow(int_type c) {
  if (!flush()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

}  // namespace launcher
