// The opening screen's drawing: frame, title box, corner blocks, title, menu and options.
#include "flow/opening_screen.h"

#include "flow/board_option_rows.h"
#include "toolkit/button_drawing.h"
#include "toolkit/palette.h"

namespace flow {
namespace {

using Step = CornerStep;
using namespace toolkit::attribute;

// The two blocks beside the title box: a box in black, one in the background inside it, then
// the edges.
// clang-format off
constexpr std::array<CornerStep, 16> kVgaCorners{{
    // left block
    {Step::Box,  Black,        0,   0, 231, 158},
    {Step::Box,  Background,   0,   0, 229, 156},
    {Step::Line, White,        2, 159, 232, 159},
    {Step::Line, White,        2, 160, 233, 160},
    {Step::Line, White,        2, 161, 234, 161},
    {Step::Line, White,      232,   2, 232, 159},
    {Step::Line, White,      233,   2, 233, 160},
    {Step::Line, White,      234,   2, 234, 161},
    // right block
    {Step::Box,  Black,      408,   0, 639, 158},
    {Step::Box,  Background, 410,   0, 639, 156},
    {Step::Line, White,      407, 159, 637, 159},
    {Step::Line, White,      406, 160, 636, 160},
    {Step::Line, White,      405, 161, 635, 161},
    {Step::Line, DarkGrey,   407,   2, 407, 159},
    {Step::Line, DarkGrey,   406,   3, 406, 160},
    {Step::Line, DarkGrey,   405,   4, 405, 161},
}};

// The steps run in table order, so the background box covers all but a strip of the black one: on
// the left, columns 230 and 231 and row 115 stay black. EGA needs two steps fewer than VGA because
// each block's lower edge is two lines thick, not three.
constexpr std::array<CornerStep, 14> kEgaCorners{{
    // left block
    {Step::Box,  Black,        0,   0, 231, 115},
    {Step::Box,  Background,   0,   0, 229, 114},
    {Step::Line, White,        2, 116, 232, 116},
    {Step::Line, White,        2, 117, 233, 117},
    {Step::Line, White,      232,   2, 232, 117},
    {Step::Line, White,      233,   2, 233, 117},
    {Step::Line, White,      234,   2, 234, 117},
    // right block
    {Step::Box,  Black,      408,   0, 639, 115},
    {Step::Box,  Background, 410,   0, 639, 114},
    {Step::Line, White,      407, 116, 637, 116},
    {Step::Line, White,      406, 117, 636, 117},
    {Step::Line, DarkGrey,   407,   2, 407, 115},
    {Step::Line, DarkGrey,   406,   3, 406, 116},
    {Step::Line, DarkGrey,   405,   4, 405, 117},
}};
// clang-format on

// text, text row, drawn in the product colour
constexpr std::array<TitleLine, 3> kVgaTitle{
    {{"Pelorin  Computing", 3, false}, {"presents", 4, false}, {"Karnolith", 6, true}}};
// Each line sits one text row higher than in VGA, with the same blank row above the product name.
constexpr std::array<TitleLine, 3> kEgaTitle{
    {{"Pelorin  Computing", 2, false}, {"presents", 3, false}, {"Karnolith", 5, true}}};
// CGA draws the product name in the current colour, with a trailing blank.
constexpr std::array<TitleLine, 3> kCgaTitle{
    {{"Pelorin  Computing", 2, false}, {"presents", 3, false}, {"Karnolith ", 5, false}}};

// The record is a pointer to member, so one table serves every profile; the rectangle is looked up
// only when a layout is at hand.
struct MenuButton {
  toolkit::ButtonRecord OpeningLayout::*record;
  // Unused lines stay empty strings, since all three are passed on for every button.
  std::string_view line1, line2, line3;
};

// This is the drawing order, not the focus order: Load comes before Save here, while kFocusSave is
// 2 and kFocusLoad is 3. An index into this table is therefore no focus number.
constexpr std::array<MenuButton, 5> kMenuButtons{{
    {&OpeningLayout::playButton, "Play", "Game", ""},
    {&OpeningLayout::loadButton, "Load", "Previous", "Game"},
    {&OpeningLayout::saveButton, "Save", "Set-Up", ""},
    {&OpeningLayout::aboutButton, "About", "Karnolith", ""},
    {&OpeningLayout::exitButton, "EXIT", "", ""},
}};

// In CGA the step list is empty, so nothing is drawn.
void drawCornerBlocks(platform::DisplayAdapter& display, platform::Adapter adapter) {
  for (const CornerStep& step : cornerSteps(adapter)) {
    if (step.kind == CornerStep::Box)
      display.fillBox(step.x1, step.y1, step.x2, step.y2, step.attribute);
    else
      display.line(step.x1, step.y1, step.x2, step.y2, step.attribute);
  }
}

void drawTitle(const toolkit::Screen& screen, int background) {
  platform::DisplayAdapter& display = screen.display();
  for (const TitleLine& line : titleLines(screen.adapter)) {
    // Only the product line changes the colours; the others print in the colours already in force.
    // No CGA line is flagged, so there the background argument goes unused.
    if (line.productColor) toolkit::applyColors(screen, Yellow, background);
    display.locate(line.row, centredColumn(line.text, screen.profile().textColumns()));
    display.print(line.text);
    // Black is put back at once, so that what is printed next does not come out yellow.
    if (line.productColor) toolkit::applyColors(screen, Black, background);
  }
}

}  // namespace

// The span views a constant table, so it stays valid for the whole run.
std::span<const CornerStep> cornerSteps(platform::Adapter adapter) {
  switch (adapter) {
    case platform::Adapter::Vga:
      return kVgaCorners;
    case platform::Adapter::Ega:
      return kEgaCorners;
    case platform::Adapter::Cga:
      break;
  }
  return {};
}

std::span<const TitleLine> titleLines(platform::Adapter adapter) {
  switch (adapter) {
    case platform::Adapter::Ega:
      return kEgaTitle;
    case platform::Adapter::Cga:
      return kCgaTitle;
    case platform::Adapter::Vga:
      break;
  }
  return kVgaTitle;
}

// The result counts from 1, and an odd blank left over goes to the right: "Karnolith " counts as 9
// characters, so on 80 columns it starts at 71 / 2 + 1 = 36. The text must fit the grid, or the
// column can fall below 1.
int centredColumn(std::string_view text, int textColumns) {
  const std::size_t end = text.find_last_not_of(' ');
  // A text that is empty or all blanks has length 0 and yields the column just right of the
  // middle.
  const int length = end == std::string_view::npos ? 0 : static_cast<int>(end + 1);
  return (textColumns - length) / 2 + 1;
}

void drawOpeningScreen(const toolkit::Screen& screen, const BoardOptions& options) {
  const OpeningLayout layout = openingLayout(screen.adapter);
  // The frame comes first because the corner blocks reach the screen's edges, from x = 0 to x =
  // 639, and must lie over it.
  toolkit::drawButton(screen, screen.profile().screenFrame);
  toolkit::drawSunkenPanel(screen, layout.titleBox);
  toolkit::drawValueWindow(screen, layout.titleBox);
  drawCornerBlocks(screen.display(), screen.adapter);
  drawTitle(screen, options.backgroundColor);
  for (const MenuButton& button : kMenuButtons) {
    toolkit::drawButton(screen, layout.*button.record);
    // Captions follow their own button, so that drawing it cannot cover them.
    toolkit::drawButtonCaptions(screen, layout.*button.record, button.line1, button.line2,
                                button.line3);
  }
  drawOptionRows(screen, options);
}

}  // namespace flow
