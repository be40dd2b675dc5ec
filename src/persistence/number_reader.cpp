// Reading the program's text files: whole lines and numbers, as BASIC reads them from a file.
#include "persistence/number_reader.h"

#include <cstdlib>
#include <string>

#include "platform/message_excerpt.h"

namespace persistence {
namespace {

constexpr std::size_t kLongestLine = 255;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A field of any length is quoted by its first characters only.
std::string overflowOf(std::string_view field) {
  return "overflow, \"" + platform::excerptOf(field) + "\" does not fit a 16-bit integer";
}

std::string pastEndMessage(int line) {
  return "line " + std::to_string(line) + ": input past end of file";
}

// A number read from the front of a field, as a decimal text converts: sign, digits, an
// optional fraction and an optional exponent; anything else ends it. Kept exact: the digits
// stay text, so rounding a half to the even neighbour does not depend on binary fractions.
struct DecimalText {
  bool negative = false;
  std::string digits;  // every mantissa digit, leading zeros included
  long pointAt = 0;    // how many of `digits` lie before the decimal point
};

// Passes an optional '+' or '-' at `at`; true for '-'.
bool passSign(std::string_view field, std::size_t& at) {
  if (at >= field.size() || (field[at] != '-' && field[at] != '+')) return false;
  return field[at++] == '-';
}

// Appends the digits from `at` on to `digits`.
void passDigits(std::string_view field, std::size_t& at, std::string& digits) {
  while (at < field.size() && isDigit(field[at])) digits += field[at++];
}

bool isExponentLetter(char c) {
  return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// The exponent whose sign or digits start at `at`; it stops growing past 100000, so a long
// run of digits cannot overflow it.
long scanExponent(std::string_view field, std::size_t at) {
  const bool negative = passSign(field, at);
  long exponent = 0;
  for (; at < field.size() && isDigit(field[at]); ++at) {
    if (exponent < 100000) exponent = exponent * 10 + (field[at] - '0');
  }
  return negative ? -exponent : exponent;
}

DecimalText scanDecimal(std::string_view field) {
  DecimalText number;
  std::size_t at = 0;
  number.negative = passSign(field, at);
  passDigits(field, at, number.digits);
  number.pointAt = static_cast<long>(number.digits.size());
  if (at < field.size() && field[at] == '.') {
    ++at;
    passDigits(field, at, number.digits);
  }
  if (number.digits.empty()) return number;
  if (at < field.size() && isExponentLetter(field[at])) {
    number.pointAt += scanExponent(field, at + 1);
  }
  return number;
}

// The whole number nearest to the decimal, halves to the even neighbour; false when it does
// not fit 16 bits.
bool roundToInt16(const DecimalText& number, std::int16_t& value) {
  long whole = 0;
  const long digitCount = static_cast<long>(number.digits.size());
  for (long i = 0; i < number.pointAt && i < digitCount; ++i) {
    whole = whole * 10 + (number.digits[static_cast<std::size_t>(i)] - '0');
    if (whole > 40000) return false;
  }
  for (long i = digitCount; i < number.pointAt; ++i) {  // an exponent past the digits
    if (whole == 0) break;
    whole *= 10;
    if (whole > 40000) return false;
  }
  // The fraction: the first digit after the point decides, the rest only break a tie.
  const long firstFraction = number.pointAt < 0 ? -1 : number.pointAt;
  int roundDigit = 0;
  bool restNonZero = false;
  if (firstFraction >= 0 && firstFraction < digitCount) {
    roundDigit = number.digits[static_cast<std::size_t>(firstFraction)] - '0';
    for (long i = firstFraction + 1; i < digitCount; ++i) {
      if (number.digits[static_cast<std::size_t>(i)] != '0') restNonZero = true;
    }
  }
  if (roundDigit > 5 || (roundDigit == 5 && (restNonZero || whole % 2 != 0))) ++whole;
  const long signedWhole = number.negative ? -whole : whole;
  if (signedWhole < -32768 || signedWhole > 32767) return false;
  value = static_cast<std::int16_t>(signedWhole);
  return true;
}

bool isWholeNumberText(std::string_view field) {
  std::size_t at = 0;
  passSign(field, at);
  if (at == field.size()) return false;
  for (; at < field.size(); ++at) {
    if (!isDigit(field[at])) return false;
  }
  return true;
}

}  // namespace

void NumberReader::passLineEnd() {
  if (position_ >= bytes_.size()) return;
  if (bytes_[position_] == '\r') {
    ++position_;
    if (position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
    ++line_;
  } else if (bytes_[position_] == '\n') {
    ++position_;
    ++line_;
  }
}

bool NumberReader::readLine(std::string& line, ReadError& error) {
  if (atEnd()) {
    error = {kErrorInputPastEnd, line_, pastEndMessage(line_)};
    return false;
  }
  const std::size_t start = position_;
  while (position_ < bytes_.size() && !isLineEnd(bytes_[position_]) &&
         position_ - start < kLongestLine) {
    ++position_;
  }
  line.assign(bytes_.substr(start, position_ - start));
  passLineEnd();
  return true;
}

bool NumberReader::readField(Field& field, ReadError& error) {
  while (position_ < bytes_.size() && isBlank(bytes_[position_])) ++position_;
  if (atEnd()) {
    error = {kErrorInputPastEnd, line_, pastEndMessage(line_)};
    return false;
  }
  field.line = line_;
  const std::size_t start = position_;
  while (position_ < bytes_.size() && !isBlank(bytes_[position_]) &&
         !isLineEnd(bytes_[position_]) && bytes_[position_] != ',') {
    ++position_;
  }
  field.text = bytes_.substr(start, position_ - start);
  while (position_ < bytes_.size() && isBlank(bytes_[position_])) ++position_;
  field.endedLine = true;
  if (atEnd()) return true;
  if (bytes_[position_] == ',') {
    ++position_;
    field.endedLine = false;
  } else if (isLineEnd(bytes_[position_])) {
    passLineEnd();
  } else {
    field.endedLine = false;  // the next field starts on the same line
  }
  return true;
}

bool NumberReader::readNumber(std::int16_t& value, ReadError& error) {
  Field field;
  if (!readField(field, error)) return false;
  std::int16_t converted = 0;
  if (!roundToInt16(scanDecimal(field.text), converted)) {
    error = {kErrorOverflow, field.line,
             "line " + std::to_string(field.line) + ": " + overflowOf(field.text)};
    return false;
  }
  value = converted;
  return true;
}

bool NumberReader::readWholeNumberLine(std::int16_t& value, ReadError& error) {
  Field field;
  if (!readField(field, error)) return false;
  const std::string where = "line " + std::to_string(field.line) + ": ";
  if (!isWholeNumberText(field.text) || !field.endedLine) {
    error = {kErrorBadContents, field.line, where + "not one whole number"};
    return false;
  }
  std::int16_t converted = 0;
  if (!roundToInt16(scanDecimal(field.text), converted)) {
    error = {kErrorOverflow, field.line, where + overflowOf(field.text)};
    return false;
  }
  value = converted;
  return true;
}

bool NumberReader::onlyBlankRest() const {
  for (std::size_t at = position_; at < bytes_.size(); ++at) {
    if (!isBlank(bytes_[at]) && !isLineEnd(bytes_[at])) return false;
  }
  return true;
}

std::string numberField(long value) {
  std::string field = value < 0 ? "-" : " ";
  const unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  field += std::to_string(magnitude);
  field += ' ';
  return field;
}

}  // namespace persistence
