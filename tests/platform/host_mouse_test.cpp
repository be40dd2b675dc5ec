// The host mouse as the front ends hand it on: motions that move the driver, held buttons.
#include "platform/host_mouse.h"

#include <gtest/gtest.h>

#include "platform/mouse_driver.h"

namespace platform {
namespace {

TEST(HostMouse, MotionsWithinTheDriversPixelLeaveItsPositionAlone) {
  // The game set an odd CGA x: the host pointer warped onto its pixel reports that pixel.
  EXPECT_EQ(driverMoveFor({110, 50}, {221, 50}, VideoMode::Cga04h), std::nullopt);
  EXPECT_EQ(driverMoveFor({111, 50}, {221, 50}, VideoMode::Cga04h), (Point{222, 50}));
  EXPECT_EQ(driverMoveFor({300, 200}, {300, 200}, VideoMode::Vga12h), std::nullopt);
  EXPECT_EQ(driverMoveFor({300, 201}, {300, 200}, VideoMode::Vga12h), (Point{300, 201}));
}

TEST(HostMouse, ATapIsHeldLongEnoughForTheGameToSeeIt) {
  HeldButtons buttons;
  buttons.press(kLeftButton, 1000);
  buttons.release(kLeftButton, 1500);  // press and release in one batch of events
  EXPECT_EQ(buttons.status(), kLeftButton);
  EXPECT_EQ(buttons.nextReleaseUs(), 1000 + HeldButtons::kShortestPressUs);
  buttons.update(1000 + HeldButtons::kShortestPressUs - 1);
  EXPECT_EQ(buttons.status(), kLeftButton);
  buttons.update(1000 + HeldButtons::kShortestPressUs);
  EXPECT_EQ(buttons.status(), 0);
  EXPECT_EQ(buttons.nextReleaseUs(), std::nullopt);
}

TEST(HostMouse, ALongPressIsReleasedAtOnceAndButtonsAreApart) {
  HeldButtons buttons;
  buttons.press(kLeftButton, 0);
  buttons.press(kRightButton, 30000);
  EXPECT_EQ(buttons.status(), kLeftButton | kRightButton);
  buttons.release(kLeftButton, 40000);
  EXPECT_EQ(buttons.status(), kRightButton);  // the right one is still too young
  buttons.release(kRightButton, 40000);
  EXPECT_EQ(buttons.status(), kRightButton);
  buttons.press(kRightButton, 45000);  // pressed again before its release went through
  buttons.update(60000);
  EXPECT_EQ(buttons.status(), kRightButton);
  buttons.release(kRightButton, 60000);
  EXPECT_EQ(buttons.status(), 0);
  buttons.release(kLeftButton, 70000);  // a release of what is not held changes nothing
  EXPECT_EQ(buttons.status(), 0);
}

}  // namespace
}  // namespace platform
