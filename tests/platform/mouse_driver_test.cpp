// The mouse driver's show/hide counter, reset, range and the no-driver answers.
#include <gtest/gtest.h>

#include "platform/mouse_driver.h"
#include "platform/pc.h"

namespace {

using platform::MouseDriver;
using platform::MouseState;

// The pointer shows only while the counter is 0, and showing never raises it further. Two shows
// are thus undone by one hide. The last hide goes from -1 to -2, so the show after it gets back
// only to -1.
TEST(MouseDriver, ShowShowHideLeavesThePointerHidden) {
  MouseDriver mouse;
  EXPECT_EQ(mouse.reset(), -1);
  EXPECT_FALSE(mouse.pointerVisible());
  mouse.showPointer();
  EXPECT_TRUE(mouse.pointerVisible());
  mouse.showPointer();  // no effect at 0
  EXPECT_EQ(mouse.visibilityCounter(), 0);
  mouse.hidePointer();
  EXPECT_FALSE(mouse.pointerVisible());
  EXPECT_EQ(mouse.visibilityCounter(), -1);
  mouse.hidePointer();
  mouse.showPointer();  // nested hide and show
  EXPECT_EQ(mouse.visibilityCounter(), -1);
}

// The pointer is shown and moved first, so that the reset has something to undo. The centre is
// half the driver's range, not half the picture: CGA is 320 pixels wide, yet its x centre is 320,
// since the driver counts x to 639.
TEST(MouseDriver, ResetHidesAndCentresInEachMode) {
  struct Case {
    platform::VideoMode mode;
    int x, y;
  };
  for (Case c :
       {Case{platform::VideoMode::Vga12h, 320, 240}, Case{platform::VideoMode::Ega10h, 320, 175},
        Case{platform::VideoMode::Cga04h, 320, 100},
        Case{platform::VideoMode::Text03h, 320, 100}}) {
    platform::Pc pc;
    pc.setMode(c.mode);
    platform::MouseDriver& mouse = pc.mouse();
    mouse.showPointer();
    mouse.hostMoveTo(5, 6);
    EXPECT_EQ(mouse.reset(), -1);
    EXPECT_EQ(mouse.visibilityCounter(), -1);
    EXPECT_EQ(mouse.read(), (MouseState{0, c.x, c.y}));
  }
}

// Positions from the game and from the host are both clamped to the mode's range, each axis by
// itself: (-20, 1000) becomes (0, 349).
TEST(MouseDriver, PositionsStayInsideTheRange) {
  platform::Pc pc;
  pc.setMode(platform::VideoMode::Ega10h);
  platform::MouseDriver& mouse = pc.mouse();
  EXPECT_EQ(mouse.maxX(), 639);
  EXPECT_EQ(mouse.maxY(), 349);
  mouse.setPosition(-20, 1000);
  EXPECT_EQ(mouse.read(), (MouseState{0, 0, 349}));
  mouse.hostMoveTo(700, -1);
  mouse.hostSetButtons(platform::kRightButton);
  EXPECT_EQ(mouse.read(), (MouseState{platform::kRightButton, 639, 0}));
  pc.setMode(platform::VideoMode::Cga04h);  // a smaller range pulls the pointer in
  EXPECT_EQ(mouse.read(), (MouseState{platform::kRightButton, 639, 0}));
  // Row 349 was the last one in the EGA mode, but here y ends at 199.
  mouse.hostMoveTo(639, 349);
  EXPECT_EQ(mouse.read().y, 199);
}

// Reset answers 0 here, against -1 with a driver. Position and buttons are set beforehand, so the
// zeros show that they are withheld.
TEST(MouseDriver, WithoutADriverEverythingAnswersZero) {
  MouseDriver mouse(false);
  mouse.hostMoveTo(100, 100);
  mouse.hostSetButtons(platform::kLeftButton);
  EXPECT_EQ(mouse.reset(), 0);
  mouse.showPointer();
  mouse.setPosition(50, 50);
  EXPECT_FALSE(mouse.pointerVisible());
  EXPECT_EQ(mouse.read(), MouseState{});
}

}  // namespace
