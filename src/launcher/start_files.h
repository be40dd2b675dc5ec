// The files a recorded game started with, kept in the recording's opening comments, so that
// a replay starts from them wherever it runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_files.h"

namespace launcher {

struct StartFile {
  std::string name;  // "zr.def" or "zr.tmp"
  std::string bytes;
  friend bool operator==(const StartFile&, const StartFile&) = default;
};

// The names of the files a recording keeps, as the game reads them.
std::vector<std::string_view> startFileNames();

// The game's files in `files` as they are now; a file that cannot be read is left out (the
// game then refuses to start, as it would without the recording).
std::vector<StartFile> startFilesIn(const platform::FileStore& files);

// The comment lines that keep them:
//   # started with: zr.def 27 bytes, zr.tmp 853 bytes     (or: # started with: no files)
//   # zr.def MTIgMTYgMzUg...                               (base64, 76 characters a line)
std::string startFilesLines(const std::vector<StartFile>& files);

// Reads those lines back, one comment line at a time (its text after "# "); a line of another
// kind is no business of it.
class StartFilesReader {
 public:
  // False when the line is no start-files line; an error for a malformed one.
  bool take(std::string_view comment, int line, std::string& error);
  // The files once every line has come, or none when the recording keeps none (an older one);
  // an error when their lines do not add up.
  std::optional<std::vector<StartFile>> finish(std::string& error);

 private:
  // The "started with:" line's list of files (after the prefix).
  void takeList(std::string_view list, int line, std::string& error);

  struct Expected {
    std::string name;
    std::size_t size;
    std::string base64;
  };
  std::optional<int> listLine_;  // the "started with:" line
  std::vector<Expected> files_;
};

// Base64 (RFC 4648, with padding), and back: none for a malformed text.
std::string base64Of(std::string_view bytes);
std::optional<std::string> bytesOfBase64(std::string_view text);

}  // namespace launcher
