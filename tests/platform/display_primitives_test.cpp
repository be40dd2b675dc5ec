// Lines, boxes, ellipses and paint of the display adapter, including clipping far off screen.
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <vector>

#include "platform/display_adapter.h"
#include "platform/pixel_index.h"

namespace {

using platform::DisplayAdapter;
using platform::VideoMode;

// Draws lines, boxes, ellipses and fills through the display adapter and judges them by the pixels
// left in its framebuffer. Nearly every test starts from a new adapter in the 640 by 480 mode,
// whose pixels begin at 0, so counting one non-zero attribute gives the size of a shape and a few
// probed points give its place. A second count on the same screen therefore needs an attribute not
// drawn yet. Paint also serves as a tool to show that ellipse outlines have no gaps, and is itself
// compared with a plain flood.
DisplayAdapter vgaDisplay() {
  DisplayAdapter display;
  display.setMode(VideoMode::Vga12h);
  return display;
}

int countAttribute(const DisplayAdapter& display, int attribute) {
  int count = 0;
  for (std::uint8_t p : display.framebuffer()) count += p == attribute;
  return count;
}

TEST(DisplayLine, DrawsBothEndsAndOnePixelPerStep) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{10, 10, 10, 10},  {10, 10, 20, 10},  {20, 10, 10, 10}, {10, 10, 10, 30},
                        {0, 0, 16, 16},    {16, 0, 0, 16},    {5, 7, 100, 31},  {100, 31, 5, 7},
                        {50, 50, 53, 120}, {53, 120, 50, 50}, {0, 479, 639, 0}};
  for (const Case& c : cases) {
    DisplayAdapter display = vgaDisplay();
    display.line(c.x1, c.y1, c.x2, c.y2, 4);
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    EXPECT_EQ(display.pixel(c.x1, c.y1), 4);
    EXPECT_EQ(display.pixel(c.x2, c.y2), 4);
    // The longer axis sets the number of steps: from 5,7 to 100,31 it is max(95, 24) = 95, so 96
    // pixels. A gap or a step drawn two pixels wide changes the count.
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    EXPECT_EQ(countAttribute(display, 4), steps + 1);
  }
}

TEST(DisplayLine, DiagonalIsExact) {
  DisplayAdapter display = vgaDisplay();
  display.line(16, 0, 0, 16, 4);
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(display.pixel(16 - i, i), 4) << i;
  EXPECT_EQ(countAttribute(display, 4), 17);
}

TEST(DisplayLine, FarOffEndsDrawOnlyTheVisiblePart) {
  DisplayAdapter display = vgaDisplay();
  display.line(-1000000, -1000000, 1000000, 1000000, 2);
  for (int i = 0; i < 480; ++i) EXPECT_EQ(display.pixel(i, i), 2) << i;
  EXPECT_EQ(countAttribute(display, 2), 480);

  display = vgaDisplay();
  display.line(INT_MIN, 5, INT_MAX, 5, 3);
  display.line(7, INT_MAX, 7, INT_MIN, 3);
  // The full row and the full column share the pixel 7,5, so 1119 are lit. Both lengths, INT_MAX -
  // INT_MIN, are too big for an int.
  EXPECT_EQ(countAttribute(display, 3), 640 + 480 - 1);

  display = vgaDisplay();
  display.line(INT_MIN, INT_MIN, INT_MAX, INT_MAX - 7, 5);  // mostly diagonal, through the screen
  display.line(-5000, 1000, 5000, 2000, 5);                 // wholly below it
  display.line(INT_MAX, INT_MIN, INT_MAX, INT_MAX, 5);      // wholly right of it
  // Only a bound is checked: the first line is 7 steps longer across than down, so it lights at
  // most one pixel in each of the 640 columns, and the other two add none.
  EXPECT_LE(countAttribute(display, 5), 640);
}

TEST(DisplayBox, OutlineAndFillWithCornersInAnyOrder) {
  DisplayAdapter display = vgaDisplay();
  display.box(30, 20, 10, 40, 1);
  // Rows 20 and 40 have 21 pixels each; columns 10 and 30 add 19 each, as their corners are
  // already counted with the rows: 80 in all.
  EXPECT_EQ(countAttribute(display, 1), 2 * 21 + 2 * 19);
  EXPECT_EQ(display.pixel(10, 20), 1);
  EXPECT_EQ(display.pixel(30, 40), 1);
  EXPECT_EQ(display.pixel(20, 30), 0);

  display.fillBox(30, 40, 10, 20, 6);
  EXPECT_EQ(countAttribute(display, 6), 21 * 21);
  EXPECT_EQ(display.pixel(9, 20), 0);
  EXPECT_EQ(display.pixel(31, 40), 0);
}

TEST(DisplayBox, ClipsAtEveryEdge) {
  DisplayAdapter display = vgaDisplay();
  display.fillBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 9);
  EXPECT_EQ(countAttribute(display, 9), 640 * 480);

  display = vgaDisplay();
  display.box(-10, -10, 649, 489, 1);  // every side off the screen
  EXPECT_EQ(countAttribute(display, 1), 0);
  display.box(-10, 0, 639, 489, 1);  // only the top and the right side show
  // Row 0 gives 640 pixels and column 639 gives 479 more, its top pixel being part of the row
  // already.
  EXPECT_EQ(countAttribute(display, 1), 640 + 479);
  // These boxes stop or start one pixel outside the screen, at x = -1, x = 640 and y = 480, so a
  // clip that is off by one would show.
  display.fillBox(-50, -50, -1, 100, 2);
  display.fillBox(640, 0, 1000, 479, 2);
  display.fillBox(0, 480, 639, 10000, 2);
  EXPECT_EQ(countAttribute(display, 2), 0);
}

// Paints the inside of the outline and checks the paint stayed within its bounding box.
void expectClosedOutline(int cx, int cy, int rx, int ry) {
  DisplayAdapter display = vgaDisplay();
  display.ellipse(cx, cy, rx, ry, 1);
  SCOPED_TRACE(testing::Message() << "rx " << rx << " ry " << ry);
  EXPECT_EQ(display.pixel(cx + rx, cy), 1);
  EXPECT_EQ(display.pixel(cx - rx, cy), 1);
  EXPECT_EQ(display.pixel(cx, cy + ry), 1);
  EXPECT_EQ(display.pixel(cx, cy - ry), 1);
  const bool centreInside = display.pixel(cx, cy) == 0;
  // A gap in the outline would let the paint out, and the loop below demands 0 everywhere outside
  // the bounding box.
  if (centreInside) display.paint(cx, cy, 2, 1);
  for (int y = 0; y < display.height(); ++y) {
    for (int x = 0; x < display.width(); ++x) {
      const bool inBox = std::abs(x - cx) <= rx && std::abs(y - cy) <= ry;
      if (!inBox) {
        ASSERT_EQ(display.pixel(x, y), 0) << x << "," << y;
      }
      // Mirror images: the outline is symmetric about both axes.
      if (inBox && display.pixel(x, y) == 1) {
        ASSERT_EQ(display.pixel(2 * cx - x, y), 1);
        ASSERT_EQ(display.pixel(x, 2 * cy - y), 1);
      }
    }
  }
  if (centreInside) {
    EXPECT_EQ(display.pixel(cx, cy), 2);
  }
}

TEST(DisplayEllipse, OutlinesAreClosedForAnyRadii) {
  // With the centre at 320,240, the radii 319 and 239 are the largest whose far points, 639 and
  // 479, are still on the screen, where the probes need them.
  const std::pair<int, int> radii[] = {
      {1, 1}, {2, 2},  {3, 2},  {2, 3},     {5, 5},     {5, 4},   {1, 2},   {2, 1},     {1, 7},
      {7, 1}, {50, 3}, {3, 50}, {100, 100}, {239, 239}, {319, 5}, {4, 239}, {319, 239}, {13, 11}};
  for (auto [rx, ry] : radii) expectClosedOutline(320, 240, rx, ry);
}

TEST(DisplayEllipse, DegenerateRadii) {
  DisplayAdapter display = vgaDisplay();
  display.ellipse(100, 100, 0, 0, 3);
  EXPECT_EQ(countAttribute(display, 3), 1);
  EXPECT_EQ(display.pixel(100, 100), 3);

  display = vgaDisplay();
  display.ellipse(100, 100, 0, 4, 3);  // a vertical stroke
  // From 100 - 4 to 100 + 4 with both ends is 9 pixels, each drawn on the one column.
  EXPECT_EQ(countAttribute(display, 3), 9);
  for (int y = 96; y <= 104; ++y) EXPECT_EQ(display.pixel(100, y), 3);

  display = vgaDisplay();
  display.ellipse(100, 100, 4, 0, 3);
  EXPECT_EQ(countAttribute(display, 3), 9);

  display = vgaDisplay();
  display.ellipse(100, 100, -1, 5, 3);
  EXPECT_EQ(countAttribute(display, 3), 0);
}

TEST(DisplayEllipse, CircleOfRadiusFiveIsTheFamiliarShape) {
  DisplayAdapter display = vgaDisplay();
  display.ellipse(10, 10, 5, 5, 1);
  // One quadrant, from the top going right.
  const std::pair<int, int> quadrant[] = {{0, 5}, {1, 5}, {2, 5}, {3, 4},
                                          {4, 3}, {5, 2}, {5, 1}, {5, 0}};
  for (auto [dx, dy] : quadrant) EXPECT_EQ(display.pixel(10 + dx, 10 - dy), 1) << dx << "," << dy;
  // The quadrant has eight points, and the two on the axes are each shared with a neighbouring
  // quadrant, so the whole is 6 * 4 + 4 = 28.
  EXPECT_EQ(countAttribute(display, 1), 28);
}

TEST(DisplayEllipse, ClipsFarOffCentresAndHugeRadii) {
  DisplayAdapter display = vgaDisplay();
  display.ellipse(320, 240 + 1000000, 1000000, 1000000, 1);  // its top arc crosses the screen
  EXPECT_EQ(display.pixel(320, 240), 1);
  // Between the middle and the side of the screen the arc sinks by only 320 * 320 / 2000000, about
  // 0.05 of a row, so roughly one pixel per column is lit.
  EXPECT_GT(countAttribute(display, 1), 600);
  EXPECT_LT(countAttribute(display, 1), 700);

  display = vgaDisplay();
  // INT_MIN + INT_MAX is -1, so this ellipse ends just outside the screen, while the right end of
  // the next one, INT_MAX + 5, does not fit in an int.
  display.ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1);
  display.ellipse(INT_MAX, 0, 5, 5, 1);
  display.ellipse(-6, -6, 5, 5, 1);
  EXPECT_EQ(countAttribute(display, 1), 0);
  display.ellipse(0, 0, INT_MAX, INT_MAX, 1);  // far beyond every corner
  EXPECT_EQ(countAttribute(display, 1), 0);
}

// A plain 4-connected flood from the seed, to hold the scanline paint against.
std::vector<std::uint8_t> referencePaint(const DisplayAdapter& display, int x, int y, int fill,
                                         int border) {
  std::vector<std::uint8_t> out = display.framebuffer();
  const int w = display.width();
  const int h = display.height();
  if (out[platform::pixelIndex(x, y, w)] == border) return out;
  std::vector<bool> seen(out.size(), false);
  std::deque<std::pair<int, int>> queue{{x, y}};
  seen[platform::pixelIndex(x, y, w)] = true;
  while (!queue.empty()) {
    auto [px, py] = queue.front();
    queue.pop_front();
    out[platform::pixelIndex(px, py, w)] = static_cast<std::uint8_t>(fill);
    const std::pair<int, int> next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (auto [nx, ny] : next) {
      if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
      const std::size_t at = platform::pixelIndex(nx, ny, w);
      // The border is looked up in the untouched framebuffer, not in the output, where painted
      // pixels could look like border. Marking a pixel as it is queued lets it enter only once,
      // and pixels already in the fill colour are still passed through.
      if (seen[at] || display.framebuffer()[at] == border) continue;
      seen[at] = true;
      queue.emplace_back(nx, ny);
    }
  }
  return out;
}

TEST(DisplayPaint, MatchesAPlainFloodOnAClutteredScreen) {
  DisplayAdapter display = vgaDisplay();
  std::uint32_t state = 12345;
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int i = 0; i < 60000; ++i) {
    display.setPixel(static_cast<int>(next() % 640), static_cast<int>(next() % 480),
                     static_cast<int>(next() % 4));
  }
  for (int i = 0; i < 40; ++i) {
    display.ellipse(static_cast<int>(next() % 640), static_cast<int>(next() % 480),
                    static_cast<int>(next() % 80), static_cast<int>(next() % 80), 1);
  }
  // Attributes on the screen run from 0 to 3, so the pairs cover a fill not yet present, a fill
  // equal to the border, one already scattered about, and the background colour.
  for (auto [fill, border] : {std::pair{5, 1}, {1, 1}, {2, 1}, {0, 3}}) {
    DisplayAdapter copy = display;
    const auto expected = referencePaint(copy, 320, 240, fill, border);
    copy.paint(320, 240, fill, border);
    EXPECT_EQ(copy.framebuffer(), expected) << "fill " << fill << " border " << border;
  }
}

TEST(DisplayPaint, StopsAtTheBorderAndNeverStartsOnIt) {
  DisplayAdapter display = vgaDisplay();
  display.box(10, 10, 50, 40, 1);
  display.setPixel(30, 25, 5);  // already in the fill colour inside
  display.paint(30, 20, 5, 1);
  // Inside the outline lie columns 11 to 49 and rows 11 to 39, 1131 pixels. The one set beforehand
  // is among them and must not stop the paint.
  EXPECT_EQ(countAttribute(display, 5), 39 * 29);
  EXPECT_EQ(display.pixel(9, 9), 0);
  EXPECT_EQ(display.pixel(51, 25), 0);

  const auto before = display.framebuffer();
  display.paint(10, 10, 7, 1);  // on the border itself
  display.paint(-1, 20, 7, 1);  // off the screen
  display.paint(640, 20, 7, 1);
  EXPECT_EQ(display.framebuffer(), before);

  display.paint(0, 0, 1, 1);  // fill equal to the border: the outside becomes border colour
  EXPECT_EQ(countAttribute(display, 0), 0);
  EXPECT_EQ(countAttribute(display, 5), 39 * 29);
}

TEST(DisplayPaint, MasksAttributesInCga) {
  DisplayAdapter display;
  display.setMode(VideoMode::Cga04h);
  display.box(0, 0, 20, 20, 5);  // 5 AND 3 = 1
  EXPECT_EQ(display.pixel(0, 0), 1);
  display.paint(10, 10, 6, 1);
  // The fill is masked as the box's attribute was: 6 AND 3 = 2.
  EXPECT_EQ(display.pixel(10, 10), 2);
  EXPECT_EQ(display.pixel(21, 10), 0);
}

}  // namespace
