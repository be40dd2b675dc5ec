// A second reader of the setup file "zr.def", written plainly from the format's rules: line 1
// whole, then five number fields (COLOR, MINES, GOLD BARS, COLUMNS, ROWS).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "reference_text_file.h"

namespace fuzzing::reference {

struct Field {
  std::string text;
  int line = 0;
};

// The first `wanted` number fields in the order they are read: a line's parts between commas,
// each part's words between blanks, or one empty field for a part without a word. Reading
// stops at the end of the file, so the last part of a last line without a line end gives no
// empty field.
inline std::vector<Field> numberFields(const std::vector<Line>& lines, std::size_t wanted) {
  std::vector<Field> fields;
  for (const Line& line : lines) {
    if (fields.size() >= wanted) break;
    std::vector<std::string> parts{""};
    for (char c : line.text) {
      if (c == ',') {
        parts.emplace_back();
      } else {
        parts.back() += c;
      }
    }
    for (std::size_t p = 0; p < parts.size(); ++p) {
      bool anyWord = false;
      std::string word;
      for (char c : parts[p] + ' ') {
        if (!isBlank(c)) {
          word += c;
        } else if (!word.empty()) {
          fields.push_back({word, line.number});
          word.clear();
          anyWord = true;
        }
      }
      const bool endOfFile = !line.closed && p + 1 == parts.size();
      if (!anyWord && !endOfFile) fields.push_back({"", line.number});
    }
  }
  return fields;
}

struct SetupFileReading {
  int error = 0;  // 0, kOverflow or kPastEnd
  int line = 0;
  std::string carriedLine;
  std::array<int, 5> numbers{};  // COLOR, MINES, GOLD BARS, COLUMNS, ROWS: the file's order
};

inline SetupFileReading readSetupFile(std::string_view bytes) {
  SetupFileReading reading;
  auto fail = [&](int error, int line) {
    reading.error = error;
    reading.line = line;
    return reading;
  };
  const TextFile file = splitLines(bytes);
  if (file.empty) return fail(kPastEnd, 1);
  reading.carriedLine = file.firstLine;
  const std::vector<Field> fields = numberFields(file.rest, reading.numbers.size());
  for (std::size_t i = 0; i < reading.numbers.size(); ++i) {
    if (i >= fields.size()) return fail(kPastEnd, file.pastEndLine);
    const std::optional<int> value = fieldValue(fields[i].text);
    if (!value) return fail(kOverflow, fields[i].line);
    reading.numbers[i] = *value;
  }
  return reading;
}

}  // namespace fuzzing::reference
