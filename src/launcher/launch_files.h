// The launcher's own reads and writes: the script, the trace and standard output, each failure
// with its reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// All of `text` to standard output; nothing, or the reason it could not be written.
std::optional<std::string> writeStandardOutput(std::string_view text);

// The trace: each line written at once, so a run that is killed keeps what it traced; the
// first write that fails is remembered, and nothing more is written.
class TraceFile {
 public:
  TraceFile() = default;
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;
  ~TraceFile();

  // Creates or empties the file; nothing, or why it cannot be opened.
  std::optional<std::string> open(const std::string& path);
  void writeLine(std::string_view line);
  // Closes the file; nothing when every line reached it, or why not.
  std::optional<std::string> finish();

 private:
  int fd_ = -1;
  std::optional<std::string> failure_;
};

}  // namespace launcher
