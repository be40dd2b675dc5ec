// Caption lines centred on a button: the left edges and tops of one, two and three lines.
#include <gtest/gtest.h>

#include "toolkit/button_drawing.h"
#include "toolkit/caption_font.h"
#include "toolkit_rig.h"

namespace {

using platform::Adapter;
using toolkit::ButtonRecord;
using toolkit_testing::ToolkitRig;

// One line of text where the layout should put it: the left edge and the top of its cell.
struct PlacedLine {
  std::string_view text;
  int left;
  int top;
};

struct Case {
  const char* name;
  Adapter adapter;
  ButtonRecord record;
  std::string_view line1, line2, line3;
  std::vector<PlacedLine> expected;
};

TEST(DrawButtonCaptions, LinesLandWhereTheLayoutPutsThem) {
  // Each left edge is half of x1 + x2 + 1 less the text width, halves going to the even neighbour.
  // "Load" is 33 pixels wide in CGA, so (100 - 33) / 2 = 33.5 gives 34; "Previous" is 63 wide, so
  // 18.5 gives 18. A text wider than its button follows the same rule and sticks out on both
  // sides.
  const Case cases[] = {
      {"two lines",
       Adapter::Vga,
       {33, 191, 189, 281},
       "Play",
       "Game",
       "",
       {{"Play", 96, 224}, {"Game", 94, 240}}},  // tops 223.5 -> 224 and 224 + 16
      {"one line", Adapter::Vga, {0, 0, 99, 39}, "Exit", "", "", {{"Exit", 34, 15}}},
      {"three lines",
       Adapter::Cga,
       {0, 0, 99, 49},
       "Load",
       "Previous",
       "Game",
       {{"Load", 34, 11}, {"Previous", 18, 21}, {"Game", 34, 31}}},
      {"empty middle line",
       Adapter::Ega,
       {0, 0, 99, 59},
       "A",
       "",
       "B",
       {{"A", 46, 9}, {"B", 46, 41}}},
      {"wider than the button",
       Adapter::Vga,
       {100, 0, 110, 20},
       "Previous",
       "",
       "",
       {{"Previous", 72, 6}}},
      {"empty first line keeps its place",
       Adapter::Vga,
       {0, 0, 99, 39},
       "",
       "Game",
       "",
       {{"Game", 32, 23}}},  // top 7, then 7 + 16
  };
  // The expected screen is built with drawText at the listed places, so comparing whole
  // framebuffers also catches stray pixels and lines that should not be there.
  for (const Case& c : cases) {
    ToolkitRig drawn(c.adapter);
    toolkit::drawButtonCaptions(drawn.screen, c.record, c.line1, c.line2, c.line3);
    ToolkitRig expected(c.adapter);
    for (const PlacedLine& line : c.expected) {
      toolkit::drawText(expected.screen, line.text, line.left, line.top);
    }
    EXPECT_TRUE(drawn.display().framebuffer() == expected.display().framebuffer()) << c.name;
  }
}

TEST(DrawButtonCaptions, DrawsNoBackground) {
  ToolkitRig rig(Adapter::Vga);
  rig.fill(2);
  const ButtonRecord r{0, 0, 99, 39};
  toolkit::drawButtonCaptions(rig.screen, r, "Exit");
  const toolkit_testing::Ink stillFace = toolkit_testing::inkOf(rig.display(), 2);
  const toolkit_testing::Ink letters = toolkit_testing::inkOf(rig.display(), 1);
  // Attributes 2 and 1 together must cover the whole screen, which rules out a third colour; the
  // check below keeps an empty drawing from passing.
  EXPECT_EQ(stillFace.count + letters.count, rig.display().width() * rig.display().height());
  EXPECT_GT(letters.count, 0);
}

}  // namespace
