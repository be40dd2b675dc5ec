// The number reader: lines and number fields as the setup file and the saved game hold them.
#include "persistence/number_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace persistence {
namespace {

// Exercises NumberReader, which walks through a text and hands out numbers or whole lines from a
// shared position, counting lines as it goes. A table of cases drives readNumber, the lenient
// reader; the tests after it mix readLine with readNumber, then hold the strict
// readWholeNumberLine to tighter rules. A failed read fills a ReadError with a number, a line and
// a message. The last test covers numberField, which writes the form that the first case reads.
struct NumberCase {
  const char* name;
  std::string bytes;
  std::vector<int> values;  // read one after another
  int errorNumber = 0;      // the error of the read after them, if any
  int errorLine = 0;
};

class NumberFields : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFields, ReadAsBasicReadsThem) {
  const NumberCase& c = GetParam();
  NumberReader reader(c.bytes);
  ReadError error;
  for (int expected : c.values) {
    // A value that no case expects, so a read that reports success without storing anything is
    // caught.
    std::int16_t value = -999;
    ASSERT_TRUE(reader.readNumber(value, error)) << error.message;
    EXPECT_EQ(value, expected);
  }
  // An error number of 0 means the case stops after its values, with nothing claimed about a
  // further read.
  if (c.errorNumber != 0) {
    std::int16_t value = 0;
    EXPECT_FALSE(reader.readNumber(value, error));
    EXPECT_EQ(error.number, c.errorNumber);
    EXPECT_EQ(error.line, c.errorLine);
    EXPECT_NE(error.message.find("line " + std::to_string(c.errorLine)), std::string::npos)
        << error.message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFields,
    ::testing::Values(NumberCase{"AsWritten", " 10 \r\n 35 \r\n-4 \r\n", {10, 35, -4}, 62, 4},
                      NumberCase{"ExtraBlanksAndTabs", "   7\t \r\n\t-12   \r\n", {7, -12}},
                      NumberCase{"CommasSeparateFields", "1,2, 3\r\n4", {1, 2, 3, 4}},
                      NumberCase{"BlankEndsAFieldOnTheSameLine", "5 6\r\n", {5, 6}},
                      NumberCase{"EmptyLineReadsZero", " 1 \r\n\r\n 3 \r\n", {1, 0, 3}},
                      NumberCase{"NotANumberReadsZero", "abc\r\n12abc\r\n-\r\n", {0, 12, 0}},
                      NumberCase{"LineFeedAlone", "1\n2\n", {1, 2}, 62, 3},
                      NumberCase{"CarriageReturnAlone", "1\r2\r", {1, 2}, 62, 3},
                      NumberCase{"MissingLastLineEnd", " 8 \r\n 9", {8, 9}, 62, 2},
                      NumberCase{"FractionsHalfToEven",
                                 "2.5\r\n3.5\r\n-2.5\r\n2.51\r\n0.49\r\n.5\r\n1.5",
                                 {2, 4, -2, 3, 0, 0, 2}},
                      NumberCase{"Exponent", "1e3\r\n25E-1\r\n", {1000, 2}},
                      NumberCase{
                          "SixteenBitLimits", "32767\r\n-32768\r\n+5\r\n", {32767, -32768, 5}},
                      NumberCase{"OverflowAbove", "1\r\n32768\r\n", {1}, 6, 2},
                      NumberCase{"OverflowBelow", "-32769", {}, 6, 1},
                      NumberCase{"OverflowAfterRounding", "32767.5", {}, 6, 1},
                      NumberCase{"OverflowHugeExponent", "1e99999999", {}, 6, 1},
                      NumberCase{"EmptyFileIsPastEnd", "", {}, 62, 1},
                      NumberCase{"TrailingBlanksArePastEnd", " 4 \r\n  ", {4}, 62, 2}),
    [](const ::testing::TestParamInfo<NumberCase>& param) {
      // The name becomes part of the test's name, so it has to be unique in the table and made of
      // letters, digits or underscores.
      return std::string(param.param.name);
    });

TEST(NumberReaderLine, TakesEveryCharacterUpToTheLineEnd) {
  // Quotes, commas and outer blanks would matter to a field reader; readLine keeps them all, and
  // the number after it starts cleanly on the next line.
  const std::string bytes = "  \"quoted\", with commas  \r\n 5 \r\n";
  NumberReader reader(bytes);
  std::string line;
  ReadError error;
  ASSERT_TRUE(reader.readLine(line, error));
  EXPECT_EQ(line, "  \"quoted\", with commas  ");
  std::int16_t value = 0;
  ASSERT_TRUE(reader.readNumber(value, error));
  EXPECT_EQ(value, 5);
}

TEST(NumberReaderLine, EmptyFirstLineAndEachLineEnd) {
  for (const std::string bytes : {"\r\n7", "\n7", "\r7"}) {
    NumberReader reader(bytes);
    std::string line = "x";
    ReadError error;
    ASSERT_TRUE(reader.readLine(line, error));
    EXPECT_EQ(line, "");
    EXPECT_EQ(reader.line(), 2);
    std::int16_t value = 0;
    ASSERT_TRUE(reader.readNumber(value, error));
    EXPECT_EQ(value, 7);
  }
}

TEST(NumberReaderLine, KeepsAtMost255CharactersAndReadsNumbersFromTheRest) {
  // The 42 follows the 255 letters directly. Reading it next shows that the limit drops no
  // character and doesn't skip to the next line.
  const std::string bytes = std::string(255, 'a') + "42\r\n";
  NumberReader reader(bytes);
  std::string line;
  ReadError error;
  ASSERT_TRUE(reader.readLine(line, error));
  EXPECT_EQ(line, std::string(255, 'a'));
  std::int16_t value = 0;
  ASSERT_TRUE(reader.readNumber(value, error));
  EXPECT_EQ(value, 42);
}

TEST(NumberReaderLine, EmptyFileIsPastEnd) {
  NumberReader reader("");
  std::string line;
  ReadError error;
  EXPECT_FALSE(reader.readLine(line, error));
  // Even a line read fails on an empty text, unlike an empty line, which reads as "".
  EXPECT_EQ(error.number, kErrorInputPastEnd);
  EXPECT_EQ(error.line, 1);
}

TEST(NumberReaderWholeLine, AcceptsOnlyOneWholeNumberALine) {
  struct Case {
    std::string bytes;
    bool accepted;
  };
  // Several refused texts are fine for readNumber, which takes "2.5" as 2 and an empty line or
  // "abc" as 0. Here a line must hold one whole number, with blanks or tabs around it at most.
  for (const Case& c : std::vector<Case>{{" 3 \r\n", true},
                                         {"-3", true},
                                         {"\t12  \n", true},
                                         {"2.5\r\n", false},
                                         {"\r\n", false},
                                         {"abc\r\n", false},
                                         {"1,2\r\n", false},
                                         {"1 2\r\n", false},
                                         {"-\r\n", false}}) {
    NumberReader reader(c.bytes);
    std::int16_t value = 0;
    ReadError error;
    EXPECT_EQ(reader.readWholeNumberLine(value, error), c.accepted) << c.bytes;
    if (!c.accepted) {
      EXPECT_EQ(error.line, 1) << c.bytes;
    }
  }
}

// A field of ten million digits is quoted by its first 40 only, by both readers.
TEST(NumberReaderMessages, QuoteAnOverflowingFieldByItsBeginningOnly) {
  const std::string bytes = "1\r\n" + std::string(10u << 20, '9') + "\r\n";
  // The message has to stay short however long the field is: 40 digits and three dots stand for
  // 10485760 digits.
  const std::string expected =
      "line 2: overflow, \"" + std::string(40, '9') + "...\" does not fit a 16-bit integer";
  for (bool strict : {false, true}) {
    NumberReader reader(bytes);
    std::int16_t value = 0;
    ReadError error;
    ASSERT_TRUE(strict ? reader.readWholeNumberLine(value, error)
                       : reader.readNumber(value, error));
    EXPECT_FALSE(strict ? reader.readWholeNumberLine(value, error)
                        : reader.readNumber(value, error));
    EXPECT_EQ(error.number, kErrorOverflow);
    EXPECT_EQ(error.message, expected);
  }
}

// A number that isn't negative gets a blank where the minus would stand, and a blank follows the
// digits in both cases. -32768 is the lowest 16-bit value, whose positive counterpart doesn't fit
// in 16 bits.
TEST(NumberField, SignPositionDigitsAndOneBlank) {
  EXPECT_EQ(numberField(0), " 0 ");
  EXPECT_EQ(numberField(10), " 10 ");
  EXPECT_EQ(numberField(-32768), "-32768 ");
}

}  // namespace
}  // namespace persistence
