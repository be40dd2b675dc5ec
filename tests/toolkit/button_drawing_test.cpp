// Raised buttons, faces, panels, value windows, focus rings, arrows and the press animation.
#include <gtest/gtest.h>

#include "toolkit/button_drawing.h"
#include "toolkit_rig.h"

namespace {

using platform::Adapter;
using platform::kLeftButton;
using toolkit::ButtonRecord;
using toolkit_testing::inkOf;
using toolkit_testing::ToolkitRig;
using Picture = std::vector<std::string>;

// A small record, 10 columns by 8 rows, for whole pictures of the bevels.
constexpr ButtonRecord kSmall{20, 30, 29, 37};

// Reads the record's own pixels, both edges included, one string per row and one digit per pixel:
// kSmall gives eight strings of ten digits.
Picture pictureOf(ToolkitRig& rig, const ButtonRecord& r) {
  return rig.picture(r.x1, r.y1, r.x2, r.y2);
}

// Spot checks from the outside in. The ring of attribute 1 covers the two pixels beyond each edge,
// the bevel the three pixels within, and the face starts at (103, 103). The fill of 5 shows where
// the drawing stops.
TEST(DrawButton, VgaPixelsOfTheRingBevelAndFace) {
  ToolkitRig rig(Adapter::Vga);
  rig.fill(5);
  toolkit::drawButton(rig.screen, ButtonRecord{100, 100, 200, 140});
  struct Case {
    int x, y, attribute;
  };
  // The points around (200, 100) and (100, 140) follow the diagonals on which light meets shadow:
  // (198, 102) is already shadow, while (198, 101), one row higher, is still light.
  const Case cases[] = {
      {98, 98, 1},   {201, 141, 1}, {202, 142, 1}, {99, 120, 1},  {150, 99, 1},
      {100, 100, 3}, {101, 138, 3}, {103, 103, 2}, {197, 137, 2}, {200, 100, 8},
      {100, 140, 8}, {101, 139, 8}, {102, 139, 8}, {102, 138, 8}, {199, 101, 8},
      {198, 102, 8}, {198, 101, 3}, {203, 120, 5}, {150, 143, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rig.display().pixel(c.x, c.y), c.attribute) << c.x << "," << c.y;
  }
}

// The bevel is three pixels thick all round in VGA, three columns by two rows in EGA and two by
// two in CGA. CGA also has its own colours and gives the top right corner to the light side.
TEST(DrawButtonFace, WholePicturesPerAdapter) {
  struct Case {
    Adapter adapter;
    Picture face;
  };
  const Case cases[] = {
      {Adapter::Vga,
       {"3333333338", "3333333388", "3333333888", "3332222888", "3332222888", "3388888888",
        "3888888888", "8888888888"}},
      {Adapter::Ega,
       {"3333333338", "3333333388", "3332222888", "3332222888", "3332222888", "3332222888",
        "3888888888", "8888888888"}},
      {Adapter::Cga,
       {"3333333333", "3333333332", "3311111122", "3311111122", "3311111122", "3311111122",
        "3222222222", "2222222222"}},
  };
  for (const Case& c : cases) {
    ToolkitRig rig(c.adapter);
    toolkit::drawButtonFace(rig.screen, kSmall);
    EXPECT_EQ(pictureOf(rig, kSmall), c.face) << static_cast<int>(c.adapter);
    const int screenPixels = rig.display().width() * rig.display().height();
    // The record has 10 * 8 = 80 pixels and none of them is 0 in the pictures above, so every
    // pixel beyond them must still have the 0 of the fresh screen.
    EXPECT_EQ(inkOf(rig.display(), 0).count, screenPixels - 80) << "drawn outside the record";
  }
}

// These are the pictures of the raised face with two attributes swapped: 3 and 8 in VGA, 3 and 2
// in CGA. The corner pixels change sides with them.
TEST(DrawSunkenPanel, LightAndShadowExchanged) {
  struct Case {
    Adapter adapter;
    Picture panel;
  };
  const Case cases[] = {
      {Adapter::Vga,
       {"8888888883", "8888888833", "8888888333", "8882222333", "8882222333", "8833333333",
        "8333333333", "3333333333"}},
      {Adapter::Cga,
       {"2222222222", "2222222223", "2211111133", "2211111133", "2211111133", "2211111133",
        "2333333333", "3333333333"}},
  };
  for (const Case& c : cases) {
    ToolkitRig rig(c.adapter);
    toolkit::drawSunkenPanel(rig.screen, kSmall);
    EXPECT_EQ(pictureOf(rig, kSmall), c.panel);
  }
}

// The window takes up the area inside the bevel, so its insets equal the bevel's thickness on each
// adapter. For VGA that is 43 to 56 both ways, for EGA 43 to 56 across and 42 to 57 down.
TEST(DrawValueWindow, ClearsTheFaceWithABorderExceptInCga) {
  const ButtonRecord r{40, 40, 59, 59};
  struct Case {
    Adapter adapter;
    int insetX, insetY;
    bool border;
  };
  const Case cases[] = {
      {Adapter::Vga, 3, 3, true}, {Adapter::Ega, 3, 2, true}, {Adapter::Cga, 2, 2, false}};
  for (const Case& c : cases) {
    ToolkitRig rig(c.adapter);
    rig.fill(2);
    toolkit::drawValueWindow(rig.screen, r);
    const int x1 = r.x1 + c.insetX, y1 = r.y1 + c.insetY, x2 = r.x2 - c.insetX,
              y2 = r.y2 - c.insetY;
    // The scan goes one pixel beyond the record, so that a window drawn too large shows up; the
    // fill of 2 must survive everywhere outside the window.
    for (int y = r.y1 - 1; y <= r.y2 + 1; ++y) {
      for (int x = r.x1 - 1; x <= r.x2 + 1; ++x) {
        const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        const bool edge = inside && (x == x1 || x == x2 || y == y1 || y == y2);
        // Outside the window the fill stays; its outermost pixels are 1 where the adapter has a
        // border, and the rest is cleared to 0.
        const int expected = !inside ? 2 : (edge && c.border ? 1 : 0);
        ASSERT_EQ(rig.display().pixel(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST(DrawFocusFrame, VgaRingTwoPixelsAllRoundInsideUntouched) {
  ToolkitRig rig(Adapter::Vga);
  rig.fill(5);
  const ButtonRecord r{100, 100, 200, 140};
  toolkit::drawButton(rig.screen, r);
  // Taken before the focus frame is drawn: the ring lies wholly outside the record, so the
  // button's own pixels must come out the same.
  const Picture inside = pictureOf(rig, r);
  toolkit::drawFocusFrame(rig.screen, r, 0);
  EXPECT_EQ(pictureOf(rig, r), inside);
  for (int y = 98; y <= 142; ++y) {
    for (int x = 98; x <= 202; ++x) {
      // Columns 98, 99, 201 and 202 and rows 98, 99, 141 and 142 make up the ring. Pixels within
      // it were compared as a picture above.
      const bool ring = x <= 99 || x >= 201 || y <= 99 || y >= 141;
      if (ring) {
        ASSERT_EQ(rig.display().pixel(x, y), 0) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(rig.display().pixel(97, 120), 5);
  EXPECT_EQ(rig.display().pixel(150, 143), 5);
}

TEST(DrawFocusFrame, EgaRingIsTwoColumnsWideButOneRowHigh) {
  ToolkitRig rig(Adapter::Ega);
  rig.fill(5);
  const ButtonRecord r{100, 100, 200, 140};
  toolkit::drawFocusFrame(rig.screen, r, 0);
  // Rows y1 - 1 and y2 + 1 and columns x1 - 2, x1 - 1, x2 + 1, x2 + 2; not rows y1 - 2, y2 + 2.
  for (int y = 96; y <= 144; ++y) {
    for (int x = 96; x <= 204; ++x) {
      // The area and its ring span columns 98 to 202 but only rows 99 to 141. The loops start two
      // columns and three rows further out, so rows 98 and 142 are shown to keep the fill.
      const bool around = x >= 98 && x <= 202 && y >= 99 && y <= 141;
      const bool ring = around && (x <= 99 || x >= 201 || y == 99 || y == 141);
      ASSERT_EQ(rig.display().pixel(x, y), ring ? 0 : 5) << x << "," << y;
    }
  }
}

// In CGA drawButton leaves the pixels around the record alone, and the frame is one pixel thick on
// each side: column 99 is drawn, column 98 is not. A second call with another attribute recolours
// the same ring, which is how the focus can be shown and taken away.
TEST(DrawFocusFrame, CgaButtonGetsItsRingOnlyFromTheFocusFrame) {
  ToolkitRig rig(Adapter::Cga);
  rig.fill(2);
  const ButtonRecord r{100, 100, 200, 140};
  toolkit::drawButton(rig.screen, r);
  EXPECT_EQ(rig.display().pixel(99, 99), 2);
  EXPECT_EQ(rig.display().pixel(150, 141), 2);
  toolkit::drawFocusFrame(rig.screen, r, 0);
  EXPECT_EQ(rig.display().pixel(99, 99), 0);
  EXPECT_EQ(rig.display().pixel(201, 141), 0);
  EXPECT_EQ(rig.display().pixel(98, 120), 2);
  toolkit::drawFocusFrame(rig.screen, r, 1);
  EXPECT_EQ(rig.display().pixel(99, 99), 1);
  EXPECT_EQ(rig.display().pixel(150, 141), 1);
}

TEST(Arrows, CentredWithHalvesToTheEvenNeighbour) {
  struct Case {
    Adapter adapter;
    bool up;
    ButtonRecord record;
    int ax, ay;  // the top-left point of the triangle
  };
  // The corner is half of x1 + x2 less the width, and half of y1 + y2 less the height. For VGA and
  // 10 to 20 that is (30 - 9) / 2 = 10.5 and (30 - 5) / 2 = 12.5. The CGA up arrow is the
  // exception: it is four rows high, yet its top is worked out with 3.
  const Case cases[] = {
      {Adapter::Vga, true, {10, 10, 20, 20}, 10, 12},  // 10.5 -> 10, 12.5 -> 12
      {Adapter::Vga, true, {10, 10, 22, 22}, 12, 14},  // 11.5 -> 12, 13.5 -> 14
      {Adapter::Ega, false, {10, 10, 20, 20}, 10, 12},
      {Adapter::Ega, false, {11, 10, 20, 21}, 11, 13},  // 11 exactly, 13 exactly
      {Adapter::Cga, true, {10, 10, 20, 20}, 12, 14},   // 11.5 -> 12, (30 - 3) / 2 = 13.5 -> 14
      {Adapter::Cga, false, {10, 10, 20, 20}, 12, 13},  // (30 - 4) / 2 = 13
      {Adapter::Cga, false, {10, 10, 22, 21}, 12, 14},  // 12.5 -> 12, 13.5 -> 14
  };
  for (const Case& c : cases) {
    ToolkitRig rig(c.adapter);
    const bool cga = c.adapter == Adapter::Cga;
    const int attribute = cga ? 0 : 1;
    const int width = cga ? 7 : 9;
    const int height = cga ? 4 : 5;
    // The background must differ from the arrow's attribute, or inkOf would count the whole
    // screen.
    rig.fill(cga ? 3 : 5);
    if (c.up) {
      toolkit::drawUpArrow(rig.screen, c.record);
    } else {
      toolkit::drawDownArrow(rig.screen, c.record);
    }
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.adapter) << (c.up ? " up" : " down")
                                    << " " << c.record.x1 << ".." << c.record.x2);
    const toolkit_testing::Ink ink = inkOf(rig.display(), attribute);
    EXPECT_EQ(ink.x1, c.ax);
    EXPECT_EQ(ink.y1, c.ay);
    EXPECT_EQ(ink.x2, c.ax + width - 1);
    EXPECT_EQ(ink.y2, c.ay + height - 1);
    // Each row is two pixels wider than the one before, so five rows hold 1 + 3 + 5 + 7 + 9 = 25
    // pixels and CGA's four hold 16.
    EXPECT_EQ(ink.count, height * height);  // 1 + 3 + 5 + ... rows
    const int apexRow = c.up ? c.ay : c.ay + height - 1;
    const int baseRow = c.up ? c.ay + height - 1 : c.ay;
    EXPECT_EQ(rig.display().pixel(c.ax + width / 2, apexRow), attribute);
    // Bounds and count are the same for both directions. A single inked pixel in the apex row,
    // with the full width in the opposite row, is what tells up from down.
    EXPECT_NE(rig.display().pixel(c.ax + width / 2 - 1, apexRow), attribute);
    EXPECT_EQ(rig.display().pixel(c.ax, baseRow), attribute);
  }
}

TEST(PressButton, ShowsThePressedLookWhileHeldThenTheRaisedOneAgain) {
  struct Case {
    Adapter adapter;
    Picture pressed;
  };
  // The pressed look has a dark band along the top and left only, as thick as the adapter's bevel,
  // and the face runs on to the right and bottom edges. In CGA those two edges have a band of 3
  // instead.
  const Case cases[] = {
      {Adapter::Vga,
       {"8888888888", "8888888888", "8888888888", "8882222222", "8882222222", "8882222222",
        "8882222222", "8882222222"}},
      {Adapter::Ega,
       {"8888888888", "8888888888", "8882222222", "8882222222", "8882222222", "8882222222",
        "8882222222", "8882222222"}},
      {Adapter::Cga,
       {"0000000000", "0000000000", "0011111133", "0011111133", "0011111133", "0011111133",
        "0033333333", "0033333333"}},
  };
  for (const Case& c : cases) {
    ToolkitRig rig(c.adapter);
    toolkit::drawButton(rig.screen, kSmall);
    const Picture raised = pictureOf(rig, kSmall);
    Picture duringHold;
    bool pointerShownDuringHold = false;
    // All user input is scheduled before the call, because pressButton does not return until the
    // button is released; the actions run while it lets PC time pass.
    rig.machine.mouseAt(0, 5, 5, kLeftButton);
    // This time is in microseconds, those of mouseAt in milliseconds: the look is taken at 10 ms,
    // halfway between the press at 0 and the release at 20.
    rig.machine.frontEnd.at(10000, [&](platform::Pc& pc) {
      duringHold = pictureOf(rig, kSmall);
      pointerShownDuringHold = pc.mouse().pointerVisible();
    });
    rig.machine.mouseAt(20, 5, 5, 0);
    // The pointer's counter must come back to this value: each hiding during the animation needs
    // its matching showing, or the pointer would be left hidden or shown once too often.
    const int counter = rig.machine.pc.mouse().visibilityCounter();

    toolkit::pressButton(rig.screen, kSmall);

    EXPECT_EQ(duringHold, c.pressed);
    EXPECT_TRUE(pointerShownDuringHold);
    EXPECT_EQ(rig.machine.pc.mouse().visibilityCounter(), counter);
    // The call returns at the moment of release, with no further waiting.
    EXPECT_EQ(rig.machine.pc.nowUs(), 20000);
    EXPECT_EQ(pictureOf(rig, kSmall), raised);
  }
}

// Without a held button there is no animation, and the clock moves on by a single read of the
// mouse. The captions are part of the check: redrawing the plain face would wipe them out, and the
// framebuffers would differ.
TEST(PressButton, NothingHeldReturnsAfterOneReadAndLeavesTheButtonAsItWas) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
    ToolkitRig rig(adapter);
    const ButtonRecord r{30, 40, 129, 79};
    toolkit::drawButton(rig.screen, r);
    toolkit::drawButtonCaptions(rig.screen, r, "Play", "Game");
    const std::vector<std::uint8_t> before = rig.display().framebuffer();
    toolkit::pressButton(rig.screen, r);
    EXPECT_EQ(rig.machine.pc.nowUs(), platform::Pc::kReadMicroseconds);
    EXPECT_TRUE(rig.display().framebuffer() == before) << static_cast<int>(adapter);
  }
}

}  // namespace
