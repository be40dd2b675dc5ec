// The launcher's own reads and writes: the script, the trace and standard output, each failure
// with its reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// The script's text, or why it cannot be read.
struct ScriptText {
  std::optional<std::string> text;
  std::string error;
};

// The whole script from `path` ("-": standard input). Standard input closed, a folder or a
// descriptor open for writing only cannot be read: the error says so.
ScriptText readScriptText(const std::string& path);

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
