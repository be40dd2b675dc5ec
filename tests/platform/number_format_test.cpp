// PRINT's number format and PRINT USING's digit fields.
#include <gtest/gtest.h>

#include <climits>

#include "platform/number_format.h"

namespace {

// A number that is not negative gets a blank in the sign's place, and a blank follows each number.
TEST(NumberFormat, PrintWritesSignDigitsAndABlank) {
  const std::pair<long, const char*> cases[] = {
      {5, " 5 "}, {-12, "-12 "}, {0, " 0 "}, {62, " 62 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  for (auto [value, text] : cases) EXPECT_EQ(platform::formatNumber(value), text) << value;
  // LONG_MIN has no positive counterpart in a long, so a formatter that negates its value would
  // overflow here.
  EXPECT_EQ(platform::formatNumber(LONG_MIN), "-" + std::to_string(LONG_MIN).substr(1) + " ");
}

// The sign takes a digit place. A number too wide is printed whole after a percent sign, as -12 in
// two places gives %-12. Only the first field is filled, and output stops before the second.
TEST(NumberFormat, PrintUsingRightAlignsInTheDigitPlaces) {
  struct Case {
    const char* pattern;
    long value;
    const char* text;
  };
  const Case cases[] = {
      {"###", 7, "  7"},
      {"###:", 12, " 12:"},
      {"#", 5, "5"},
      {"###", -5, " -5"},
      {"###", 0, "  0"},
      {"###", 999, "999"},
      {"###", 1000, "%1000"},
      {"###:", 1234, "%1234:"},
      {"##", -12, "%-12"},
      {"#", 10, "%10"},
      {"### Found ", 3, "  3 Found "},
      {"x##y##", 4, "x 4y"},
      {"no digits", 4, "no digits"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::formatUsing(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
  }
}

}  // namespace
