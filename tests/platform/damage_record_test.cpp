// Which drawing calls damage which part of the screen, and how the damage becomes rectangles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/damage_record.h"
#include "platform/display_adapter.h"

namespace {

using platform::DisplayAdapter;
using platform::Rect;
using platform::VideoMode;

// Turns the rectangles into text so that a failed comparison can be read, for example "{3,4 1x1}".
// The order is kept, so the same rectangles in another order compare as different. An empty list
// becomes "nothing".
std::string describe(const std::vector<Rect>& rects) {
  std::string text;
  for (const Rect& r : rects) {
    text += "{" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
            "x" + std::to_string(r.height) + "}";
  }
  return text.empty() ? "nothing" : text;
}

// One drawing call, the mode it runs in and the rectangles it must leave. `draw` may make
// preparing calls too, if it takes their damage before the call under test.
struct DamageCase {
  const char* call;
  VideoMode mode;
  std::function<void(DisplayAdapter&)> draw;
  std::vector<Rect> damaged;
};

TEST(DisplayDamage, EachCallDamagesWhatItWrote) {
  // Rectangles hold x, y, width and height, while the drawing calls take corners that are both
  // included. fillBox(30, 25, 10, 20) therefore damages 30 - 10 + 1 = 21 by 25 - 20 + 1 = 6 pixels
  // from (10, 20). Text calls count rows and columns from 1: in 8 x 14 cells, rows 3 to 5 and
  // columns 2 to 4 start at (8, 28) and measure 24 x 42.
  const Rect vgaScreen{0, 0, 640, 480};
  const Rect cgaScreen{0, 0, 320, 200};
  // clang-format off
  const DamageCase cases[] = {
      {"setPixel", VideoMode::Vga12h, [](DisplayAdapter& d) { d.setPixel(3, 4, 1); }, {{3, 4, 1, 1}}},
      {"setPixel off screen", VideoMode::Vga12h, [](DisplayAdapter& d) { d.setPixel(640, 4, 1); }, {}},
      {"fillBox", VideoMode::Vga12h, [](DisplayAdapter& d) { d.fillBox(30, 25, 10, 20, 2); },
       {{10, 20, 21, 6}}},
      {"fillBox clipped", VideoMode::Vga12h, [](DisplayAdapter& d) { d.fillBox(-5, -5, 3, 3, 2); },
       {{0, 0, 4, 4}}},
      {"box outline", VideoMode::Vga12h, [](DisplayAdapter& d) { d.box(100, 100, 140, 120, 2); },
       {{100, 100, 41, 21}}},
      {"horizontal line", VideoMode::Ega10h, [](DisplayAdapter& d) { d.line(5, 349, 600, 349, 3); },
       {{5, 349, 596, 1}}},
      {"ellipse", VideoMode::Vga12h, [](DisplayAdapter& d) { d.ellipse(50, 60, 10, 5, 4); },
       {{40, 55, 21, 11}}},
      {"print: the cells written", VideoMode::Vga12h,
       [](DisplayAdapter& d) { d.locate(2, 3); d.print("AB"); }, {{16, 16, 16, 16}}},
      {"print past the last column", VideoMode::Vga12h,
       [](DisplayAdapter& d) { d.locate(1, 80); d.print("AB"); }, {{632, 0, 8, 16}, {0, 16, 8, 16}}},
      {"scrollUp: the window", VideoMode::Ega10h,
       [](DisplayAdapter& d) { d.scrollUp(3, 2, 5, 4, 1, 0); }, {{8, 28, 24, 42}}},
      {"scrollDown clipped to the grid", VideoMode::Cga04h,
       [](DisplayAdapter& d) { d.scrollDown(20, 38, 40, 60, 1, 0); }, {{296, 152, 24, 48}}},
      {"paint: the area filled", VideoMode::Vga12h,
       [](DisplayAdapter& d) {
         d.box(200, 200, 210, 205, 5);
         // Drops the outline's own damage, so what remains is the filled inside: x 201 to 209 and
         // y 201 to 204, or 9 x 4.
         d.takeDamage();
         d.paint(205, 202, 6, 5);
       },
       {{201, 201, 9, 4}}},
      {"paint on its border", VideoMode::Vga12h,
       [](DisplayAdapter& d) {
         d.box(200, 200, 210, 205, 5);
         d.takeDamage();
         // The starting point already has the border colour, so nothing is filled and nothing is
         // damaged.
         d.paint(200, 200, 6, 5);
       },
       {}},
      {"clearScreen", VideoMode::Vga12h, [](DisplayAdapter& d) { d.clearScreen(); }, {vgaScreen}},
      {"palette register", VideoMode::Vga12h, [](DisplayAdapter& d) { d.setAttributeColor(3, 9); },
       {vgaScreen}},
      {"border colour", VideoMode::Vga12h, [](DisplayAdapter& d) { d.setBorderColor(9); }, {vgaScreen}},
      {"palette register in CGA: ignored", VideoMode::Cga04h,
       [](DisplayAdapter& d) { d.setAttributeColor(3, 9); }, {}},
      {"CGA background", VideoMode::Cga04h, [](DisplayAdapter& d) { d.setCgaBackground(1); },
       {cgaScreen}},
      {"CGA palette", VideoMode::Cga04h, [](DisplayAdapter& d) { d.setCgaPalette(0); }, {cgaScreen}},
      {"mode set: the new screen", VideoMode::Vga12h,
       [](DisplayAdapter& d) { d.setMode(VideoMode::Cga04h); }, {cgaScreen}},
      {"refused mode", VideoMode::Vga12h,
       [](DisplayAdapter& d) {
         // The display from the loop accepts its modes, so a second adapter with VGA alone is
         // used. Its first mode set is taken out of the record, the EGA mode is refused, and the
         // assignment carries the resulting empty record over to `d`.
         DisplayAdapter refusing({.vga = true, .ega = false, .cga = false});
         refusing.setMode(VideoMode::Vga12h);
         refusing.takeDamage();
         refusing.setMode(VideoMode::Ega10h);
         d = refusing;
       },
       {}},
      {"two calls on the same rows: one span a row", VideoMode::Vga12h,
       [](DisplayAdapter& d) { d.setPixel(10, 7, 1); d.setPixel(20, 7, 1); }, {{10, 7, 11, 1}}},
      {"far apart: two rectangles", VideoMode::Vga12h,
       [](DisplayAdapter& d) { d.setPixel(10, 7, 1); d.setPixel(20, 300, 1); },
       {{10, 7, 1, 1}, {20, 300, 1, 1}}},
  };
  // clang-format on
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.call);
    DisplayAdapter display;
    display.setMode(c.mode);
    // A mode set damages the whole screen. Taking that damage here also empties the record;
    // otherwise it would cover whatever the case draws.
    EXPECT_EQ(describe(display.takeDamage()),
              describe({{0, 0, display.width(), display.height()}}));
    EXPECT_FALSE(display.damaged());
    c.draw(display);
    EXPECT_EQ(describe(display.takeDamage()), describe(c.damaged));
    EXPECT_EQ(describe(display.takeDamage()), "nothing");  // taking it starts a new record
  }
}

// A long slanted line is a few narrow rectangles that hold every pixel it set, not the screen.
TEST(DisplayDamage, SlantedLineStaysNarrow) {
  DisplayAdapter display;
  display.setMode(VideoMode::Vga12h);
  // Removes the full-screen damage of the mode set, which would make the area test below fail.
  display.takeDamage();
  display.line(0, 0, 639, 479, 7);
  const std::vector<Rect> rects = display.takeDamage();
  long long area = 0;
  for (const Rect& r : rects) area += static_cast<long long>(r.width) * r.height;
  // An eighth of the screen is 38400 pixels. A single rectangle around this line would have
  // 307200, so the record has to follow the slope in pieces.
  EXPECT_LT(area, 640 * 480 / 8);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // The mode set cleared the screen to 0 and the line is drawn in 7, so a pixel that isn't 0
      // belongs to the line.
      if (display.pixel(x, y) == 0) continue;
      bool covered = false;
      for (const Rect& r : rects) {
        // The right and bottom edges are excluded: x 10 with width 1 covers only column 10.
        covered |= x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
      }
      ASSERT_TRUE(covered) << x << "," << y;
    }
  }
}

}  // namespace
