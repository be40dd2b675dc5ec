// The launcher's own reads and writes: the script, the trace and standard output, each failure
// with its reason.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "launcher/recording.h"
#include "platform/headless/script.h"

namespace launcher {

// The script, or why it cannot be read or what is wrong with it.
struct ScriptRead {
  std::optional<platform::headless::Script> script;
  std::string error;  // a message naming the script, and the line where it went wrong
};

// The script from `path` ("-": standard input), parsed as it is read: the first malformed or
// over-long line, or a text past the longest script, stops the reading at once, so an endless
// input (`yes |`, /dev/zero) is refused in a moment. Standard input closed, a folder or a
// descriptor open for writing only cannot be read: the error says so.
ScriptRead readScript(const std::string& path);

// The recording at `path` ("-": standard input), read as a script is; a recording that cannot
// be replayed is refused with its line and why ("recording 'game.txt', line 1: ...").
RecordingRead readRecording(const std::string& path);

// All of `text` to standard output; nothing, or the reason it could not be written.
std::optional<std::string> writeStandardOutput(std::string_view text);

// A file the launcher writes (the trace, the recording): created or emptied, written through
// to the end of each piece; the first write that fails is remembered with its reason, and
// nothing more is written.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Nothing, or why it cannot be opened.
  std::optional<std::string> open(const std::string& path);
  bool write(std::string_view bytes);  // false once a write has failed
  // Closes the file; nothing when every byte reached it, or why not.
  std::optional<std::string> finish();

 private:
  int fd_ = -1;
  std::optional<std::string> failure_;
};

// The trace: each line written at once, so a run that is killed keeps what it traced.
class TraceFile : public OutputFile {
 public:
  void writeLine(std::string_view line);
};

// The recording, a stream for the recorder: its lines go to the file a few kilobytes at a
// time, and at the end.
class RecordingFile {
 public:
  std::optional<std::string> open(const std::string& path) { return buffer_.file.open(path); }
  std::ostream& stream() { return stream_; }
  // Writes what is held and closes the file; nothing, or why the recording is not whole.
  std::optional<std::string> finish();

 private:
  struct Buffer final : std::streambuf {
    Buffer() { setp(bytes.data(), bytes.data() + bytes.size()); }
    bool flush();
    int_type overflow(int_type c) override;
    int sync() override { return flush() ? 0 : -1; }

    OutputFile file;
    std::array<char, 8192> bytes{};
  };
  Buffer buffer_;
  std::ostream stream_{&buffer_};
};

}  // namespace launcher
