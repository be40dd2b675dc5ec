// The files a recorded game started with, kept in the recording's opening comments, so that
// a replay starts from them wherever it runs.
#include "launcher/start_files.h"

#include <array>
#include <charconv>

#include "persistence/saved_game.h"
#include "persistence/setup_file.h"
#include "platform/message_excerpt.h"

namespace launcher {
namespace {

// Turns the files a replay starts with into "# " comment lines, and such lines back into files.
// For writing, startFilesIn collects the files and startFilesLines sets out one list line and the
// base64 data. For reading, StartFilesReader::take gets one comment at a time and gathers the data
// by file name, then finish decodes it and compares sizes. The list line must come before the data
// lines, because data is matched only against the names it gave.
constexpr std::string_view kListPrefix = "started with: ";
constexpr std::string_view kNoFiles = "no files";
constexpr std::string_view kBytes = " bytes";
// A multiple of 4, so a full line ends on a whole base64 group: 76 characters hold 19 groups, or
// 57 bytes.
constexpr std::size_t kBase64Line = 76;
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string lineText(int line) {
  return "line " + std::to_string(line) + ": ";
}

bool knownName(std::string_view name) {
  for (const std::string_view known : startFileNames()) {
    if (known == name) return true;
  }
  return false;
}

// "zr.tmp 853 bytes" into its name and size.
std::optional<std::pair<std::string, std::size_t>> fileEntry(std::string_view entry) {
  // In "zr.tmp 853 bytes" the blank is at 6 and the entry has 16 characters, so the number's
  // length is 16 - 6 - 1 - 6 = 3. In "zr.tmp bytes" that length wraps round to a huge value,
  // substr gives "bytes", and from_chars refuses it.
  const std::size_t blank = entry.find(' ');
  if (blank == std::string_view::npos || !entry.ends_with(kBytes)) return std::nullopt;
  const std::string_view number = entry.substr(blank + 1, entry.size() - blank - 1 - kBytes.size());
  std::size_t size = 0;
  const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), size);
  // The whole text between name and suffix must be digits: "85x" stops short of the end, and a
  // size too large for size_t sets `failure`.
  if (number.empty() || failure != std::errc{} || end != number.data() + number.size())
    return std::nullopt;
  return std::pair{std::string(entry.substr(0, blank)), size};
}

}  // namespace

// This order is also the order of the list and of the data lines, since startFilesIn walks these
// names.
std::vector<std::string_view> startFileNames() {
  return {persistence::kSetupFileName, persistence::kSavedGameFileName};
}

std::vector<StartFile> startFilesIn(const platform::FileStore& files) {
  std::vector<StartFile> kept;
  for (const std::string_view name : startFileNames()) {
    platform::FileReadResult read = files.read(name);
    if (read.status == platform::FileStatus::Ok)
      kept.push_back(StartFile{std::string(name), std::move(read.bytes)});
  }
  return kept;
}

std::string startFilesLines(const std::vector<StartFile>& files) {
  std::string list;
  for (const StartFile& file : files) {
    if (!list.empty()) list += ", ";
    list += file.name + " " + std::to_string(file.bytes.size()) + std::string(kBytes);
  }
  std::string text =
      "# " + std::string(kListPrefix) + (list.empty() ? std::string(kNoFiles) : list) + "\n";
  for (const StartFile& file : files) {
    const std::string encoded = base64Of(file.bytes);
    // An empty file encodes to no text and gets no data line; its "0 bytes" entry alone keeps it.
    for (std::size_t at = 0; at < encoded.size(); at += kBase64Line)
      text += "# " + file.name + " " + encoded.substr(at, kBase64Line) + "\n";
  }
  return text;
}

// True means the line belongs to this reader, even when it is malformed, so the caller has to look
// at `error` as well.
bool StartFilesReader::take(std::string_view comment, int line, std::string& error) {
  if (comment.starts_with(kListPrefix)) {
    takeList(comment.substr(kListPrefix.size()), line, error);
    return true;
  }
  const std::size_t blank = comment.find(' ');
  if (!listLine_ || blank == std::string_view::npos) return false;
  for (Expected& file : files_) {
    if (comment.substr(0, blank) != file.name) continue;
    const std::string_view data = comment.substr(blank + 1);
    // Only the characters are checked here. Where '=' stands and whether the length fits are left
    // to bytesOfBase64, which sees the joined text of all the lines.
    if (data.empty() ||
        data.find_first_not_of(std::string(kAlphabet) + "=") != std::string_view::npos) {
      error = lineText(line) + "a line of " + file.name + " holds no base64 text";
      return true;
    }
    file.base64 += data;
    return true;
  }
  return false;
}

void StartFilesReader::takeList(std::string_view list, int line, std::string& error) {
  if (listLine_) {
    error = lineText(line) + "a second list of the files the game started with";
    return;
  }
  // Set for "no files" too, so that finish returns an empty vector then, and nullopt only when no
  // list line came.
  listLine_ = line;
  if (list == kNoFiles) return;
  while (!list.empty()) {
    const std::size_t comma = list.find(", ");
    const std::optional<std::pair<std::string, std::size_t>> entry =
        fileEntry(list.substr(0, comma));
    if (!entry || !knownName(entry->first) || entry->second > platform::kLargestFileBytes) {
      error = lineText(line) + "the files the game started with are given as 'zr.def N bytes, " +
              "zr.tmp N bytes' or 'no files', not '" + platform::excerptOf(list.substr(0, comma)) +
              "'";
      return;
    }
    for (const Expected& file : files_) {
      if (file.name == entry->first) {
        error = lineText(line) + entry->first + " is listed twice";
        return;
      }
    }
    files_.push_back(Expected{entry->first, entry->second, {}});
    // In "zr.def 27 bytes, zr.tmp 853 bytes" the comma is at 15, so 17 characters go and the
    // second entry is left.
    list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 2);
  }
}

std::optional<std::vector<StartFile>> StartFilesReader::finish(std::string& error) {
  if (!listLine_) return std::nullopt;
  std::vector<StartFile> files;
  for (const Expected& file : files_) {
    std::optional<std::string> bytes = bytesOfBase64(file.base64);
    // The size check catches a lost data line: without 76 characters the rest can still be valid
    // base64, only 57 bytes short.
    if (!bytes || bytes->size() != file.size) {
      error = lineText(*listLine_) + file.name + " should hold " + std::to_string(file.size) +
              " bytes, but its lines " +
              (bytes ? "give " + std::to_string(bytes->size()) : std::string("are no base64 text"));
      return std::nullopt;
    }
    files.push_back(StartFile{file.name, std::move(*bytes)});
  }
  return files;
}

std::string base64Of(std::string_view bytes) {
  std::string text;
  // Every started group of 3 bytes takes 4 characters: 853 bytes make 285 groups, or 1140
  // characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      // Missing bytes count as zero to fill the 24 bits. The cast keeps bytes from 0x80 up from
      // being sign-extended over the rest of the group.
      group = (group << 8) | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u);
    }
    for (std::size_t i = 0; i < 4; ++i) {
      // `count` bytes need count + 1 characters, the rest being padding: the single byte 0x41
      // gives the group 0x410000, whose sextets 16 and 16 make "QQ==".
      text += i <= count ? kAlphabet[(group >> (18 - 6 * i)) & 63u] : '=';
    }
  }
  return text;
}

std::optional<std::string> bytesOfBase64(std::string_view text) {
  // Empty text passes and gives empty bytes, which is how an empty file comes back.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const bool last = at + 4 == text.size();
    std::uint32_t group = 0;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const char c = text[at + i];
      std::uint32_t value = 0;
      if (c == '=') {
        // Padding ends the last group only: "xx==" or "xxx=".
        if (!last || i < 2) return std::nullopt;
        ++padding;
      } else {
        const std::size_t found = kAlphabet.find(c);
        // Once a '=' has come, only another may follow, so "QQ=Q" is refused.
        if (found == std::string_view::npos || padding > 0) return std::nullopt;
        value = static_cast<std::uint32_t>(found);
      }
      group = (group << 6) | value;
    }
    // Each '=' takes one byte off the group: "QQ==" has two, so only the top byte, 0x41, is added.
    for (std::size_t i = 0; i < 3 - padding; ++i)
      bytes += static_cast<char>((group >> (16 - 8 * i)) & 0xFFu);
  }
  return bytes;
}

}  // namespace launcher
