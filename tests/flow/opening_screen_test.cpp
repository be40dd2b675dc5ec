// The opening screen as drawn: corner blocks, the title in its cells and colours, the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flow/board_option_rows.h"
#include "flow/opening_screen.h"
#include "menu_fixture.h"
#include "platform/rounding.h"
#include "support/test_machine.h"
#include "toolkit/button_drawing.h"
#include "toolkit/caption_font.h"

namespace {

using menu_test::MenuRun;
using platform::Adapter;

TEST(OpeningTitle, LinesAreCentredLeavingOutTrailingBlanks) {
  EXPECT_EQ(flow::centredColumn("Pelorin  Computing", 80), 32);
  EXPECT_EQ(flow::centredColumn("presents", 80), 37);
  EXPECT_EQ(flow::centredColumn("Karnolith", 80), 36);
  EXPECT_EQ(flow::centredColumn("Pelorin  Computing", 40), 12);
  EXPECT_EQ(flow::centredColumn("presents", 40), 17);
  EXPECT_EQ(flow::centredColumn("Karnolith ", 40), 16);
}

TEST(OpeningLayout, TitleBoxIsCentredAndSizedForSeventeenCharacters) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
    const toolkit::ButtonRecord box = flow::openingLayout(adapter).titleBox;
    const int centre = adapter == Adapter::Cga ? 159 : 319;
    EXPECT_EQ(box.x1, centre - (4 * 17 + 8));
    EXPECT_EQ(box.x2, centre + (4 * 17 + 8));
  }
}

// Where the ink of a caption line lies, both edges inclusive.
struct InkBox {
  int x1, y1, x2, y2;
  bool operator==(const InkBox&) const = default;
};
void PrintTo(const InkBox& box, std::ostream* out) {
  *out << box.x1 << "," << box.y1 << " to " << box.x2 << "," << box.y2;
}

struct Screen {
  Adapter adapter;
  const char* tail;
  std::vector<int> titleRows;  // maker, second line, product
  InkBox productCaption;       // the About button's second line
};
void PrintTo(const Screen& screen, std::ostream* out) {
  *out << toolkit::adapterProfile(screen.adapter).name;
}

class OpeningScreenTest : public ::testing::TestWithParam<Screen> {
 protected:
  // The attributes of the letters printed in a text cell (0 is the cell's background).
  static std::set<int> inkIn(const platform::DisplayAdapter& display, int row, int column,
                             int length) {
    const platform::ModeInfo& info = display.info();
    std::set<int> ink;
    for (int y = (row - 1) * info.cellHeight; y < row * info.cellHeight; ++y) {
      for (int x = (column - 1) * info.cellWidth; x < (column - 1 + length) * info.cellWidth; ++x)
        if (display.pixel(x, y) != 0) ink.insert(display.pixel(x, y));
    }
    return ink;
  }
};

INSTANTIATE_TEST_SUITE_P(
    Profiles, OpeningScreenTest,
    ::testing::Values(Screen{Adapter::Vga, "v", {3, 4, 6}, {251, 354, 323, 363}},
                      Screen{Adapter::Ega, "e", {2, 3, 5}, {251, 258, 323, 267}},
                      Screen{Adapter::Cga, "c", {2, 3, 5}, {108, 148, 178, 154}}),
    [](const ::testing::TestParamInfo<Screen>& param) {
      return std::string(toolkit::adapterProfile(param.param.adapter).name);
    });

TEST_P(OpeningScreenTest, TitleLinesInTheirCellsAndColours) {
  MenuRun run(GetParam().tail);
  EXPECT_EQ(run.run(), platform::exit_status::ScriptRanOut);
  const bool cga = GetParam().adapter == Adapter::Cga;
  const int columns = cga ? 40 : 80;
  const std::vector<int>& rows = GetParam().titleRows;
  EXPECT_TRUE(run.showsText(rows[0], flow::centredColumn("Pelorin  Computing", columns),
                            "Pelorin  Computing"));
  EXPECT_TRUE(run.showsText(rows[1], flow::centredColumn("presents", columns), "presents"));
  EXPECT_TRUE(run.showsText(rows[2], flow::centredColumn("Karnolith", columns), "Karnolith"));
  const int text = cga ? 3 : 1;
  const int product = cga ? 3 : 14;
  EXPECT_EQ(inkIn(run.display(), rows[0], columns == 80 ? 32 : 12, 18), std::set<int>{text});
  EXPECT_EQ(inkIn(run.display(), rows[2], columns == 80 ? 36 : 16, 9), std::set<int>{product});
  // The drawing colour is back to the text colour after the product name.
  EXPECT_EQ(run.display().textColor(), text);
}

TEST_P(OpeningScreenTest, OptionRowsShowTheirLabelsAndValues) {
  MenuRun run(GetParam().tail, menu_test::setupFile(9, 30, 123, 7, 5));
  EXPECT_EQ(run.run(), platform::exit_status::ScriptRanOut);
  const flow::OptionRowTable& table = flow::optionRowTable(GetParam().adapter);
  const std::vector<std::string> values{"  9", " 30", "123", "  7", "  5"};
  for (std::size_t i = 0; i < table.shown().size(); ++i) {
    const flow::OptionRow& row = table.rows[i];
    EXPECT_TRUE(run.showsText(row.textLine, table.labelColumn, row.label)) << row.label;
    EXPECT_TRUE(run.showsText(row.textLine, table.valueColumn, values[i])) << row.label;
  }
}

// The title and each row's label and value sit in a dark window inside a sunken well, and the
// rows' buttons carry their arrows: VGA and EGA windows have an outline in 1, CGA's none, and
// the arrows are in 1 (CGA 0). The pixels looked at lie clear of the printed text.
TEST_P(OpeningScreenTest, WindowsAndArrows) {
  MenuRun run(GetParam().tail);
  EXPECT_EQ(run.run(), platform::exit_status::ScriptRanOut);
  const platform::DisplayAdapter& display = run.display();
  const Adapter adapter = GetParam().adapter;
  const int inset = adapter == Adapter::Cga ? 2 : 3;       // the window's left and right
  const int insetY = adapter == Adapter::Vga ? 3 : 2;      // and its top and bottom
  const int arrowWidth = adapter == Adapter::Cga ? 7 : 9;  // the middle row of each arrow
  const int arrow = adapter == Adapter::Cga ? 0 : 1;
  auto window = [&](const toolkit::ButtonRecord& box, std::string_view what) {
    const int outline = display.pixel(box.x1 + inset, box.y1 + insetY);
    EXPECT_EQ(outline, adapter == Adapter::Cga ? 0 : 1) << what;
    EXPECT_EQ(display.pixel(box.x2 - inset - 1, box.y2 - insetY - 1), 0) << what;
    EXPECT_EQ(display.pixel(box.x2 - inset + 1, box.y2 - insetY + 1), 3) << what;
  };
  window(flow::openingLayout(adapter).titleBox, "title");
  for (const flow::OptionRow& row : flow::optionRowTable(adapter).shown()) {
    window(row.labelBox, row.label);
    window(row.valueBox, row.label);
    // the button and the lift of its arrow's top row (CGA: up 3, down 4; else 5)
    const std::pair<toolkit::ButtonRecord, int> arrows[] = {
        {row.upButton, adapter == Adapter::Cga ? 3 : 5},
        {row.downButton, adapter == Adapter::Cga ? 4 : 5}};
    for (const auto& [button, lift] : arrows) {
      const int ax = platform::divideRoundHalfEven(button.x1 + button.x2 - arrowWidth, 2);
      const int ay = platform::divideRoundHalfEven(button.y1 + button.y2 - lift, 2);
      EXPECT_EQ(display.pixel(ax + arrowWidth / 2, ay + 2), arrow) << row.label;
    }
  }
}

// Each menu button is a raised button with its caption lines, as the button would look drawn
// alone.
TEST_P(OpeningScreenTest, MenuButtonsWithTheirCaptions) {
  MenuRun run(GetParam().tail);
  EXPECT_EQ(run.run(), platform::exit_status::ScriptRanOut);
  const Adapter adapter = GetParam().adapter;
  const flow::OpeningLayout layout = flow::openingLayout(adapter);
  struct Caption {
    toolkit::ButtonRecord record;
    std::string_view line1, line2, line3;
  };
  const Caption captions[] = {{layout.playButton, "Play", "Game", ""},
                              {layout.loadButton, "Load", "Previous", "Game"},
                              {layout.saveButton, "Save", "Set-Up", ""},
                              {layout.aboutButton, "About", "Karnolith", ""},
                              {layout.exitButton, "EXIT", "", ""}};
  for (const Caption& caption : captions) {
    testing_support::TestMachine alone;
    alone.pc.setMode(run.display().mode());
    toolkit::Screen screen{alone.pc, adapter, false};
    toolkit::drawButton(screen, caption.record);
    toolkit::drawButtonCaptions(screen, caption.record, caption.line1, caption.line2,
                                caption.line3);
    const toolkit::ButtonRecord& b = caption.record;
    int differing = 0;
    for (int y = b.y1; y <= b.y2; ++y) {
      for (int x = b.x1; x <= b.x2; ++x)
        differing += run.display().pixel(x, y) != alone.pc.display().pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << caption.line1 << " " << caption.line2;
  }
}

// The About button spells the product's name whole: its second line is inked from the first
// column of the "K" to the last of the "h", and the line starts where its centring put it.
TEST_P(OpeningScreenTest, AboutButtonSpellsTheProductName) {
  MenuRun run(GetParam().tail);
  EXPECT_EQ(run.run(), platform::exit_status::ScriptRanOut);
  const Adapter adapter = GetParam().adapter;
  const toolkit::ButtonRecord about = flow::openingLayout(adapter).aboutButton;
  testing_support::TestMachine bare;
  bare.pc.setMode(run.display().mode());
  toolkit::Screen screen{bare.pc, adapter, false};
  toolkit::drawButton(screen, about);

  InkBox ink{1 << 20, 1 << 20, -1, -1};
  for (int y = (about.y1 + about.y2) / 2 + 1; y <= about.y2; ++y) {  // below "About"
    for (int x = about.x1; x <= about.x2; ++x) {
      if (run.display().pixel(x, y) == bare.pc.display().pixel(x, y)) continue;
      ink = {std::min(ink.x1, x), std::min(ink.y1, y), std::max(ink.x2, x), std::max(ink.y2, y)};
    }
  }
  const InkBox& expected = GetParam().productCaption;
  EXPECT_EQ(ink, expected);
  EXPECT_EQ(expected.x2 - expected.x1 + 1, toolkit::textWidth(adapter, "Karnolith"));
}

TEST(OpeningScreen, CornerBlocksInVgaAndEga) {
  MenuRun vga("v");
  EXPECT_EQ(vga.run(), platform::exit_status::ScriptRanOut);
  const platform::DisplayAdapter& v = vga.display();
  EXPECT_EQ(v.pixel(230, 157), 1);  // the edge of the attribute 1 box beyond the 0 box
  EXPECT_EQ(v.pixel(100, 100), 0);
  EXPECT_EQ(v.pixel(234, 161), 3);  // the left block's light edges
  EXPECT_EQ(v.pixel(234, 2), 3);
  EXPECT_EQ(v.pixel(409, 100), 1);
  EXPECT_EQ(v.pixel(500, 100), 0);
  EXPECT_EQ(v.pixel(405, 4), 8);    // the right block's shadow
  EXPECT_EQ(v.pixel(405, 161), 8);  // the shadow lines come after the light ones
  EXPECT_EQ(v.pixel(408, 159), 3);

  MenuRun ega("e");
  EXPECT_EQ(ega.run(), platform::exit_status::ScriptRanOut);
  const platform::DisplayAdapter& e = ega.display();
  EXPECT_EQ(e.pixel(231, 115), 1);
  EXPECT_EQ(e.pixel(229, 114), 0);
  EXPECT_EQ(e.pixel(233, 117), 3);
  EXPECT_EQ(e.pixel(405, 117), 8);
  EXPECT_EQ(e.pixel(406, 117), 3);
  EXPECT_EQ(e.pixel(407, 115), 8);
}

TEST(OpeningScreen, CgaHasNoCornerBlocksNorColorRow) {
  MenuRun run("c");
  EXPECT_EQ(run.run(), platform::exit_status::ScriptRanOut);
  EXPECT_TRUE(flow::cornerSteps(Adapter::Cga).empty());
  EXPECT_EQ(run.display().pixel(40, 30), 1);    // the frame's face where VGA has a block
  EXPECT_EQ(run.display().pixel(250, 196), 1);  // the face below GOLD BARS: nothing more
}

}  // namespace
