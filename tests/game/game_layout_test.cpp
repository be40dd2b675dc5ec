// The game screen's geometry: the field origin and the rectangles that follow the board size.
#include "game/game_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace game {
namespace {

using platform::Adapter;
using toolkit::ButtonRecord;

// One board width and the column where its first square must start, in screen pixels.
struct OriginCase {
  Adapter adapter;
  int columns;
  int x0;
};

TEST(GameLayoutTest, FieldOriginIsCentredWithHalvesToEven) {
  const OriginCase cases[] = {
      {Adapter::Vga, 16, 168},                                                  // 168.5
      {Adapter::Ega, 16, 168}, {Adapter::Cga, 16, 80},                          // 80.5
      {Adapter::Vga, 31, 26},  {Adapter::Vga, 1, 311}, {Adapter::Vga, 2, 302},  // 301.5
      {Adapter::Cga, 30, 10},                                                   // 10.5
      {Adapter::Cga, 1, 156},                                                   // 155.5
      {Adapter::Cga, 3, 146},                                                   // 145.5
  };
  for (const OriginCase& c : cases) {
    const GameLayout layout = makeGameLayout(c.adapter, 10, c.columns);
    EXPECT_EQ(layout.grid.x0, c.x0) << static_cast<int>(c.adapter) << " " << c.columns;
  }
}

// The pointer has its own pitch because the CGA driver counts x doubled: a square 10 pixels wide
// is 20 pointer units across, while the rows stay at 10. In VGA and EGA both pitches agree.
TEST(GameLayoutTest, PitchesOriginRowAndCounterCellsPerProfile) {
  struct Expected {
    Adapter adapter;
    int y0, pitchX, pitchY, pointerX, pointerY, textRow, found, left, mines, time;
  };
  const Expected cases[] = {
      {Adapter::Vga, 87, 19, 19, 19, 19, 3, 6, 20, 54, 70},
      {Adapter::Ega, 60, 19, 14, 19, 14, 2, 6, 20, 54, 69},
      {Adapter::Cga, 40, 10, 10, 20, 10, 3, 4, 10, 29, 34},
  };
  for (const Expected& e : cases) {
    // Adds the adapter's number to each failure below, since the checks themselves do not say
    // which profile they ran for.
    SCOPED_TRACE(static_cast<int>(e.adapter));
    const GameLayout layout = makeGameLayout(e.adapter, 14, 16);
    EXPECT_EQ(layout.adapter, e.adapter);
    EXPECT_EQ(layout.rows, 14);
    EXPECT_EQ(layout.columns, 16);
    EXPECT_EQ(layout.grid.y0, e.y0);
    EXPECT_EQ(layout.grid.pitchX, e.pitchX);
    EXPECT_EQ(layout.grid.pitchY, e.pitchY);
    EXPECT_EQ(layout.pointerPitchX, e.pointerX);
    EXPECT_EQ(layout.pointerPitchY, e.pointerY);
    // The four counters share one text row, so a single expected row serves them all; only their
    // columns differ.
    for (const TextCell& cell :
         {layout.foundValue, layout.leftValue, layout.minesValue, layout.timeValue}) {
      EXPECT_EQ(cell.row, e.textRow);
    }
    EXPECT_EQ(layout.foundValue.column, e.found);
    EXPECT_EQ(layout.leftValue.column, e.left);
    EXPECT_EQ(layout.minesValue.column, e.mines);
    EXPECT_EQ(layout.timeValue.column, e.time);
  }
}

// Corners are given as left, top, right, bottom. In each profile the message panel ends above the
// field frame, which starts at row 80 in VGA, 54 in EGA and 36 in CGA: the panels end at 77, 50
// and 34.
TEST(GameLayoutTest, FixedRectanglesOfEachProfile) {
  const GameLayout vga = makeGameLayout(Adapter::Vga, 14, 16);
  EXPECT_EQ(vga.buttonPanel, (ButtonRecord{264, 9, 385, 73}));
  EXPECT_EQ(vga.help, (ButtonRecord{326, 41, 377, 64}));
  EXPECT_EQ(vga.timeCounter, (ButtonRecord{529, 25, 614, 54}));
  EXPECT_EQ(vga.messagePanel, (ButtonRecord{100, 10, 540, 77}));

  const GameLayout ega = makeGameLayout(Adapter::Ega, 14, 16);
  EXPECT_EQ(ega.save, (ButtonRecord{272, 11, 323, 26}));
  EXPECT_EQ(ega.leftCounter, (ButtonRecord{145, 10, 230, 31}));
  EXPECT_EQ(ega.messagePanel, (ButtonRecord{100, 10, 540, 50}));

  // The CGA buttons stand two pixels apart both ways: Save ends at column 161 and row 17, Exit
  // starts at column 163 and Boss at row 19.
  const GameLayout cga = makeGameLayout(Adapter::Cga, 14, 16);
  EXPECT_EQ(cga.buttonPanel, (ButtonRecord{116, 3, 161, 16}));
  EXPECT_EQ(cga.save, (ButtonRecord{116, 3, 161, 17}));  // a row below the panel
  EXPECT_EQ(cga.exit, (ButtonRecord{163, 3, 208, 17}));
  EXPECT_EQ(cga.boss, (ButtonRecord{116, 19, 161, 33}));
  EXPECT_EQ(cga.foundCounter, (ButtonRecord{12, 4, 58, 26}));
  EXPECT_EQ(cga.minesCounter, (ButtonRecord{212, 4, 257, 26}));
  EXPECT_EQ(cga.messagePanel, (ButtonRecord{10, 6, 310, 34}));
}

struct FieldCase {
  const char* name;
  Adapter adapter;
  int rows;
  int columns;
  ButtonRecord frame;
  ButtonRecord background;
  int backgroundColor;
  // GoogleTest finds this overload through the argument's type and prints the case by its name
  // instead of its raw bytes.
  friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
};

class FieldRectanglesTest : public ::testing::TestWithParam<FieldCase> {};

// The background starts two pixels left of and above the squares, one in CGA, and ends exactly on
// their last pixel: in CGA with 16 columns from 80 - 1 = 79 to 80 + 160 - 1 = 239. The frame lies
// outside it, and its margins differ by profile: the EGA frame starts 6 rows above Y0 60, at 54,
// and ends 4 below 60 + 196, at 260.
TEST_P(FieldRectanglesTest, FollowTheBoardSize) {
  const FieldCase& c = GetParam();
  const GameLayout layout = makeGameLayout(c.adapter, c.rows, c.columns);
  EXPECT_EQ(layout.fieldFrame, c.frame);
  EXPECT_EQ(layout.fieldBackground, c.background);
  EXPECT_EQ(layout.fieldBackgroundColor, c.backgroundColor);
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// free of spaces and punctuation, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Boards, FieldRectanglesTest,
    ::testing::Values(
        // X0 168: background to 168 + 304 - 1, frame to 168 + 304 + 5; Y0 87 + 266.
        FieldCase{"VgaDefault", Adapter::Vga, 14, 16, {161, 80, 477, 358}, {166, 85, 471, 352}, 1},
        // X0 26: the background ends at column 614, the frame at 620; 20 rows end at 472.
        FieldCase{"VgaLargest", Adapter::Vga, 20, 31, {19, 80, 620, 472}, {24, 85, 614, 466}, 1},
        FieldCase{"EgaDefault", Adapter::Ega, 14, 16, {161, 54, 477, 260}, {166, 58, 471, 255}, 1},
        // 20 rows of 14 pixels: the frame ends at row 344.
        FieldCase{"EgaLargest", Adapter::Ega, 20, 31, {19, 54, 620, 344}, {24, 58, 614, 339}, 1},
        FieldCase{"CgaDefault", Adapter::Cga, 14, 16, {76, 36, 243, 183}, {79, 39, 239, 179}, 0},
        // X0 10: the frame ends at column 313; 15 rows end at row 193.
        FieldCase{"CgaLargest", Adapter::Cga, 15, 30, {6, 36, 313, 193}, {9, 39, 309, 189}, 0},
        FieldCase{"VgaOneSquare", Adapter::Vga, 1, 1, {304, 80, 335, 111}, {309, 85, 329, 105}, 1}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game
