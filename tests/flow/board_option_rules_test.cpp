// The conditions of the ten option operations, as a table of cases without a screen.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "flow/board_option_rows.h"

namespace {

using game::BoardOptions;
using Op = flow::OptionOperation;

// Limits handed in as maxRows and maxColumns. They stop only a step up: 19 rows may become 20 and
// 20 may not become 21, yet a board already at 25 rows still goes down to 24.
constexpr int kVgaRows = 20, kVgaColumns = 31;
// Both limits are lower here, so 14 rows may grow to 15 but no further. At 15 x 16 with 45 squares
// taken there is plenty of room, which leaves the limit as the cause of that refusal.
constexpr int kCgaRows = 15, kCgaColumns = 30;

// Filled by position in the table below, so a new or moved member shifts the meaning of the values
// in each row. Both limits are given even where the operation does not depend on them.
struct Case {
  // Becomes the last part of the test's name, so it must be unique within the table and made of
  // characters GoogleTest accepts in a name.
  std::string name;
  BoardOptions before;  // rows, columns, mines, gold bars, colour
  Op operation;
  int maxRows;
  int maxColumns;
  std::optional<BoardOptions> after;  // nothing: refused
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class OptionRuleTest : public ::testing::TestWithParam<Case> {};

TEST_P(OptionRuleTest, ChangesByOneOrRefuses) {
  const Case& c = GetParam();
  // Compares the whole optional: a refusal must be empty, not the unchanged options, and an
  // accepted step must leave the other four values as they were.
  EXPECT_EQ(flow::changedOptions(c.operation, c.before, c.maxRows, c.maxColumns), c.after);
}

// 45 of 224 squares are taken, so a single step from here is far from the space condition.
const BoardOptions kDefaults{14, 16, 35, 10, 10};
// The fullest board of this size: squares must exceed mines + gold + 3, and 224 > 223 just holds.
// One more mine or bar gives 224 > 224, a row less 208 > 223 and a column less 210 > 223, all
// refused; a row more gives 240 > 223.
const BoardOptions kFull{14, 16, 205, 15, 10};  // 224 squares, 220 taken

// clang-format off
INSTANTIATE_TEST_SUITE_P(Options, OptionRuleTest, ::testing::Values(
    Case{"DefaultsMinesUp",          kDefaults, Op::MinesUp, kVgaRows, kVgaColumns, BoardOptions{14, 16, 36, 10, 10}},
    Case{"MinesUpTo210With10Gold",   {14, 16, 209, 10, 10}, Op::MinesUp, kVgaRows, kVgaColumns, BoardOptions{14, 16, 210, 10, 10}},
    Case{"MinesUpPast210Refused",    {14, 16, 210, 10, 10}, Op::MinesUp, kVgaRows, kVgaColumns, std::nullopt},
    Case{"FullBoardMinesUpRefused",  kFull, Op::MinesUp, kVgaRows, kVgaColumns, std::nullopt},
    Case{"FullBoardGoldUpRefused",   kFull, Op::GoldUp, kVgaRows, kVgaColumns, std::nullopt},
    Case{"FullBoardRowsDownRefused", kFull, Op::RowsDown, kVgaRows, kVgaColumns, std::nullopt},
    Case{"FullBoardColumnsDownRefused", kFull, Op::ColumnsDown, kVgaRows, kVgaColumns, std::nullopt},
    Case{"FullBoardMinesDown",       kFull, Op::MinesDown, kVgaRows, kVgaColumns, BoardOptions{14, 16, 204, 15, 10}},
    Case{"FullBoardRowsUp",          kFull, Op::RowsUp, kVgaRows, kVgaColumns, BoardOptions{15, 16, 205, 15, 10}},
    // (13 x 16 = 208) > 204 + 3 holds; one more mine and it does not
    Case{"RowsDownJustAllowed",      {14, 16, 194, 10, 10}, Op::RowsDown, kVgaRows, kVgaColumns, BoardOptions{13, 16, 194, 10, 10}},
    Case{"RowsDownJustRefused",      {14, 16, 195, 10, 10}, Op::RowsDown, kVgaRows, kVgaColumns, std::nullopt},
    Case{"RowsUpTo20",               {19, 16, 35, 10, 10}, Op::RowsUp, kVgaRows, kVgaColumns, BoardOptions{20, 16, 35, 10, 10}},
    Case{"RowsStopAt20",             {20, 16, 35, 10, 10}, Op::RowsUp, kVgaRows, kVgaColumns, std::nullopt},
    Case{"CgaRowsStopAt15",          {15, 16, 35, 10, 10}, Op::RowsUp, kCgaRows, kCgaColumns, std::nullopt},
    Case{"CgaRowsUpTo15",            {14, 16, 35, 10, 10}, Op::RowsUp, kCgaRows, kCgaColumns, BoardOptions{15, 16, 35, 10, 10}},
    Case{"ColumnsStopAt31",          {14, 31, 35, 10, 10}, Op::ColumnsUp, kVgaRows, kVgaColumns, std::nullopt},
    Case{"CgaColumnsStopAt30",       {14, 30, 35, 10, 10}, Op::ColumnsUp, kCgaRows, kCgaColumns, std::nullopt},
    Case{"RowsOneNeverDown",         {1, 31, 1, 1, 10}, Op::RowsDown, kVgaRows, kVgaColumns, std::nullopt},
    Case{"ColumnsOneNeverDown",      {20, 1, 1, 1, 10}, Op::ColumnsDown, kVgaRows, kVgaColumns, std::nullopt},
    Case{"MinesStopAt1",             {14, 16, 1, 10, 10}, Op::MinesDown, kVgaRows, kVgaColumns, std::nullopt},
    Case{"GoldStopsAt1",             {14, 16, 35, 1, 10}, Op::GoldDown, kVgaRows, kVgaColumns, std::nullopt},
    Case{"GoldDown",                 kDefaults, Op::GoldDown, kVgaRows, kVgaColumns, BoardOptions{14, 16, 35, 9, 10}},
    Case{"ColorUp",                  kDefaults, Op::ColorUp, kVgaRows, kVgaColumns, BoardOptions{14, 16, 35, 10, 11}},
    Case{"ColorStopsAt63",           {14, 16, 35, 10, 63}, Op::ColorUp, kVgaRows, kVgaColumns, std::nullopt},
    Case{"ColorStopsAt0",            {14, 16, 35, 10, 0}, Op::ColorDown, kVgaRows, kVgaColumns, std::nullopt},
    Case{"ColorDownTo0",             {14, 16, 35, 10, 1}, Op::ColorDown, kVgaRows, kVgaColumns, BoardOptions{14, 16, 35, 10, 0}},
    Case{"ColorAbove63NotUp",        {14, 16, 35, 10, 70}, Op::ColorUp, kVgaRows, kVgaColumns, std::nullopt},
    Case{"ColorAbove63Down",         {14, 16, 35, 10, 70}, Op::ColorDown, kVgaRows, kVgaColumns, BoardOptions{14, 16, 35, 10, 69}},
    // values from a file are neither repaired nor blocked beyond their own condition
    Case{"TooManyMinesStillGoDown",  {2, 2, 10, 10, 10}, Op::MinesDown, kVgaRows, kVgaColumns, BoardOptions{2, 2, 9, 10, 10}},
    Case{"TooManyMinesNotUp",        {2, 2, 10, 10, 10}, Op::MinesUp, kVgaRows, kVgaColumns, std::nullopt},
    Case{"RowsAboveLimitGoDown",     {25, 16, 35, 10, 10}, Op::RowsDown, kVgaRows, kVgaColumns, BoardOptions{24, 16, 35, 10, 10}},
    Case{"RowsAboveLimitNotUp",      {25, 16, 35, 10, 10}, Op::RowsUp, kVgaRows, kVgaColumns, std::nullopt},
    // a product beyond 16 bits is compared as it is, and no value is pushed past 16 bits
    Case{"WideProductExact",         {200, 200, 100, 100, 10}, Op::MinesUp, kVgaRows, kVgaColumns, BoardOptions{200, 200, 101, 100, 10}},
    Case{"MinesNeverPast16Bits",     {300, 300, 32767, 1, 10}, Op::MinesUp, kVgaRows, kVgaColumns, std::nullopt}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });
// clang-format on

TEST(OptionRows, CgaHasNoColorRow) {
  EXPECT_EQ(flow::optionRowTable(platform::Adapter::Cga).shown().size(), 4u);
  EXPECT_EQ(flow::optionRowTable(platform::Adapter::Ega).shown().size(), 5u);
  // The counts alone would not tell which row makes the difference, so the last label is checked
  // too, including its trailing space.
  EXPECT_EQ(flow::optionRowTable(platform::Adapter::Ega).shown().back().label, "COLOR ");
}

TEST(OptionRows, ValueRightAlignedInThreeCells) {
  EXPECT_EQ(flow::formatOptionValue(7), "  7");
  // Fills all three cells without padding. It is also the most mines a 20 x 31 board takes beside
  // one gold bar: 620 > 615 + 1 + 3, while 616 mines would give 620 > 620.
  EXPECT_EQ(flow::formatOptionValue(615), "615");
  // The minus sign uses up a cell, leaving one space of padding.
  EXPECT_EQ(flow::formatOptionValue(-5), " -5");
}

}  // namespace
