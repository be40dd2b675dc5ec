// A second reader of the program's text files, lines and numbers, written plainly from the
// format's rules and sharing no code with the game's reader: the fuzz checks hold one against
// the other on every input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing::reference {

// The error numbers the readers give.
inline constexpr int kOverflow = 6;       // a number does not fit 16 bits
inline constexpr int kPastEnd = 62;       // input past the end of the file
inline constexpr int kNotWritten = 1000;  // the file holds what the program never writes

inline constexpr std::size_t kLongestFirstLine = 255;

inline bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
inline bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

inline std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// One line of a file: its characters without the line end, its number from 1, and whether a
// line end closed it (the last line of a file may lack one).
struct Line {
  std::string_view text;
  int number = 0;
  bool closed = false;
};

// A file cut into lines, the first line kept apart. Line 1 holds at most 255 characters; a
// longer one is cut, and its rest is read as the next line, still numbered 1.
struct TextFile {
  bool empty = true;  // no byte at all: even line 1 is past the end
  std::string_view firstLine;
  std::vector<Line> rest;
  int pastEndLine = 1;  // where reading past the end is told: the line after the last line end
};

inline TextFile splitLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.push_back({bytes.substr(start, i - start), static_cast<int>(lines.size()) + 1, true});
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;  // CR LF is one
    start = i + 1;
  }
  TextFile file;
  file.pastEndLine = static_cast<int>(lines.size()) + 1;
  if (start < bytes.size()) {
    lines.push_back({bytes.substr(start), static_cast<int>(lines.size()) + 1, false});
  }
  if (lines.empty()) return file;
  file.empty = false;
  const Line& first = lines.front();
  file.firstLine = first.text.substr(0, kLongestFirstLine);
  if (first.text.size() > kLongestFirstLine) {
    file.rest.push_back({first.text.substr(kLongestFirstLine), 1, first.closed});
  }
  file.rest.insert(file.rest.end(), lines.begin() + 1, lines.end());
  return file;
}

// An optional '+' or '-' at `at`, passed over: true for '-'.
inline bool signAt(std::string_view field, std::size_t& at) {
  if (at >= field.size() || (field[at] != '+' && field[at] != '-')) return false;
  return field[at++] == '-';
}

// The digits from `at` on, passed over.
inline std::string digitsAt(std::string_view field, std::size_t& at) {
  std::string read;
  while (at < field.size() && isDigit(field[at])) read += field[at++];
  return read;
}

// The exponent after an E or a D at `at`, passed over; 0 when there is none.
inline long exponentAt(std::string_view field, std::size_t& at) {
  if (at >= field.size() || std::string_view("eEdD").find(field[at]) == std::string_view::npos) {
    return 0;
  }
  ++at;
  const bool down = signAt(field, at);
  long exponent = 0;
  for (char c : digitsAt(field, at)) {
    if (exponent < 1000000000) exponent = exponent * 10 + (c - '0');  // far past any field
  }
  return down ? -exponent : exponent;
}

// The whole number nearest to `digits` read with the decimal point after `point` of them
// (zeros filling in past their end), a half going to the even one.
inline long roundedAtPoint(const std::string& digits, std::size_t point) {
  long value = 0;
  for (std::size_t i = 0; i < point; ++i) {
    value = value * 10 + (i < digits.size() ? digits[i] - '0' : 0);
  }
  const std::string after = point < digits.size() ? digits.substr(point) : "";
  if (after.empty()) return value;
  const bool exactHalf = after[0] == '5' && after.find_first_not_of('0', 1) == std::string::npos;
  if (after[0] > '5' || (after[0] == '5' && !exactHalf) || (exactHalf && value % 2 == 1)) ++value;
  return value;
}

// A field's value, read from its front as a decimal number: a sign, digits, a fraction, an
// exponent after E or D; rounded to the nearest whole number, a half to the even one. A field
// that does not begin with a number is 0. Nothing when the value does not fit 16 bits.
inline std::optional<int> fieldValue(std::string_view field) {
  std::size_t at = 0;
  const bool negative = signAt(field, at);
  const std::string whole = digitsAt(field, at);
  std::string fraction;
  if (at < field.size() && field[at] == '.') {
    ++at;
    fraction = digitsAt(field, at);
  }
  if (whole.empty() && fraction.empty()) return 0;
  const long exponent = exponentAt(field, at);
  // The digits with the decimal point moved by the exponent: `point` of them before it.
  const std::string all = whole + fraction;
  const long point = static_cast<long>(whole.size()) + exponent;
  const std::size_t firstNonZero = all.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return 0;
  if (point - static_cast<long>(firstNonZero) > 5) return std::nullopt;  // 100000 or more
  if (point < 0) return 0;                                               // below a tenth
  long value = roundedAtPoint(all, static_cast<std::size_t>(point));
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int>(value);
}

// The strict form, a line the program wrote itself: a sign, digits and nothing else but
// blanks around them.
inline bool isWholeNumber(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

}  // namespace fuzzing::reference
