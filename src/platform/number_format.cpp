// BASIC's number printing: PRINT's sign, digits and blank, and PRINT USING's digit fields.
#include "platform/number_format.h"

namespace platform {

namespace {

std::string signedDigits(long value) {
  const unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  std::string out;
  if (value < 0) out.push_back('-');
  out.append(std::to_string(magnitude));
  return out;
}

}  // namespace

std::string formatNumber(long value) {
  std::string out;
  if (value >= 0) out.push_back(' ');
  out.append(signedDigits(value));
  out.push_back(' ');
  return out;
}

// The first run of "#" is the field; the literal text before it and after it (up to a
// further field, which would need a second number) is copied.
std::string formatUsing(std::string_view pattern, long value) {
  const std::size_t fieldStart = pattern.find('#');
  if (fieldStart == std::string_view::npos) return std::string(pattern);
  std::size_t fieldEnd = pattern.find_first_not_of('#', fieldStart);
  if (fieldEnd == std::string_view::npos) fieldEnd = pattern.size();
  std::size_t literalEnd = pattern.find('#', fieldEnd);
  if (literalEnd == std::string_view::npos) literalEnd = pattern.size();

  const std::size_t width = fieldEnd - fieldStart;
  const std::string digits = signedDigits(value);
  std::string out(pattern.substr(0, fieldStart));
  if (digits.size() > width) {
    out.push_back('%');
  } else {
    out.append(width - digits.size(), ' ');
  }
  out.append(digits);
  out += pattern.substr(fieldEnd, literalEnd - fieldEnd);
  return out;
}

}  // namespace platform
