// The setup file: its bytes, reading it back, the defaults, and options brought into range.
#include "persistence/setup_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "persistence/file_store_fixture.h"

namespace persistence {
namespace {

// The empty carried line takes only its CR LF, and five numbers of two digits take 6 bytes each: 2
// + 5 * 6 = 32.
TEST(SetupFile, DefaultsWithAnEmptyLineAreExactlyThe32Bytes) {
  const std::string expected =
      "\x0d\x0a"
      "\x20\x31\x30\x20\x0d\x0a"
      "\x20\x33\x35\x20\x0d\x0a"
      "\x20\x31\x30\x20\x0d\x0a"
      "\x20\x31\x36\x20\x0d\x0a"
      "\x20\x31\x34\x20\x0d\x0a";
  EXPECT_EQ(expected.size(), 32u);
  EXPECT_EQ(formatSetupFile({}), expected);
}

TEST(SetupFile, ReadsTheFieldsInTheFileOrder) {
  // Five different numbers, so two swapped fields can't pass. The file goes from colour to rows,
  // while BoardOptions begins with rows and columns.
  const SetupFileResult result = parseSetupFile("hello\r\n 7 \r\n 40 \r\n 9 \r\n 25 \r\n 18 \r\n");
  ASSERT_EQ(result.error.number, 0) << result.error.message;
  EXPECT_TRUE(result.found);
  EXPECT_EQ(result.contents.carriedLine, "hello");
  const game::BoardOptions& o = result.contents.options;
  EXPECT_EQ(o.backgroundColor, 7);
  EXPECT_EQ(o.mineCount, 40);
  EXPECT_EQ(o.goldCount, 9);
  EXPECT_EQ(o.columns, 25);
  EXPECT_EQ(o.rows, 18);
}

TEST(SetupFile, FirstLineAndNegativeNumbersRoundTrip) {
  SetupFile contents;
  // Quotes, commas and outer spaces must come back as they are: the first line is taken whole, not
  // split into fields or trimmed.
  contents.carriedLine = "  \"Jo's\", set-up, 1,2,3 ";
  // Negative sizes and counts are read without complaint; bringing them into range is left to
  // boundOptions.
  contents.options = {3, -4, 5, -6, -7};
  const SetupFileResult result = parseSetupFile(formatSetupFile(contents));
  ASSERT_EQ(result.error.number, 0) << result.error.message;
  EXPECT_EQ(result.contents.carriedLine, contents.carriedLine);
  EXPECT_EQ(result.contents.options, contents.options);
}

TEST(SetupFile, AShortFileReadsPastItsEnd) {
  const SetupFileResult result = parseSetupFile("\r\n 10 \r\n 35 \r\n 10 \r\n 16 \r\n");
  EXPECT_TRUE(result.found);
  EXPECT_EQ(result.error.number, kErrorInputPastEnd);
  EXPECT_EQ(result.error.line, 6);
}

TEST_F(FileStoreFixture, MissingSetupFileGivesTheDefaults) {
  const SetupFileResult result = loadSetupFile(store);
  EXPECT_FALSE(result.found);
  // A missing file is no error: the error number stays 0 and the contents can be used at once.
  EXPECT_EQ(result.error.number, 0);
  EXPECT_EQ(result.contents.carriedLine, "");
  EXPECT_EQ(result.contents.options, (game::BoardOptions{14, 16, 35, 10, 10}));
}

TEST_F(FileStoreFixture, SaveThenLoad) {
  SetupFile contents{"first, line", {12, 20, 50, 7, 33}};
  ASSERT_TRUE(saveSetupFile(store, contents).ok);
  EXPECT_EQ(fileBytes("zr.def"), formatSetupFile(contents));
  const SetupFileResult result = loadSetupFile(store);
  EXPECT_TRUE(result.found);
  EXPECT_EQ(result.contents.carriedLine, "first, line");
  EXPECT_EQ(result.contents.options, contents.options);
}

TEST_F(FileStoreFixture, AFailedSaveLeavesTheOldFileWhole) {
  ASSERT_TRUE(saveSetupFile(store, {"old", {}}).ok);
  const std::string before = fileBytes("zr.def");
  // Works on the same folder as `store`, so its failed save could have harmed the file written
  // above.
  FailingFileStore failing(directory);
  const platform::FileWriteResult result = saveSetupFile(failing, {"new", {}});
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.message.empty());
  EXPECT_EQ(fileBytes("zr.def"), before);
}

struct BoundCase {
  game::BoardOptions read;
  int maxRows;
  int maxColumns;
  game::BoardOptions expected;
};

class BoundOptions : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundOptions, KeepsTheOpeningScreenLimits) {
  const BoundCase& c = GetParam();
  // With 10 x 10 squares, 60 mines and 40 gold bars, 4 squares must stay free, so the mines drop
  // to 100 - 40 - 4 = 56. When both counts are too large, the gold is cut first to 95, which
  // leaves room for 1 mine. Sizes of zero become 1 x 6, just enough for 1 mine, 1 gold bar and 4
  // free squares. Colours of -99 and 999 stay, while 1000 and -100 keep their low six bits, 40 and
  // 28.
  const game::BoardOptions bounded = boundOptions(c.read, c.maxRows, c.maxColumns);
  EXPECT_EQ(bounded, c.expected);
  // Holds for each case whatever the expected record says, so a mistyped expectation can't hide a
  // board that is too full.
  EXPECT_GE(bounded.rows * bounded.columns, bounded.mineCount + bounded.goldCount + 4);
}

// Fields in the record's order: rows, columns, mines, gold bars, colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundOptions,
    ::testing::Values(BoundCase{{14, 16, 35, 10, 10}, 20, 31, {14, 16, 35, 10, 10}},
                      BoundCase{{20, 31, 35, 10, -99}, 15, 30, {15, 30, 35, 10, -99}},
                      BoundCase{{0, 0, 0, 0, 999}, 20, 31, {1, 6, 1, 1, 999}},
                      BoundCase{{-5, 99, 35, 10, 1000}, 20, 31, {1, 31, 17, 10, 1000 & 63}},
                      BoundCase{{2, 3, 1, 9, -100}, 20, 31, {2, 3, 1, 1, -100 & 63}},
                      BoundCase{{10, 10, 32767, 32767, 5}, 20, 31, {10, 10, 1, 95, 5}},
                      BoundCase{{10, 10, 60, 40, 0}, 15, 30, {10, 10, 56, 40, 0}}));

}  // namespace
}  // namespace persistence
