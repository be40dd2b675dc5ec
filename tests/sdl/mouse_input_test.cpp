// The host mouse's decisions: motions that move the driver, held buttons, the focus click.
#include "platform/sdl/mouse_input.h"

#include <SDL_mouse.h>
#include <gtest/gtest.h>

#include "platform/mouse_driver.h"

namespace platform::sdl {
namespace {

TEST(MouseInput, MotionsWithinTheDriversPixelLeaveItsPositionAlone) {
  // The game set an odd CGA x: the host pointer warped onto its pixel reports that pixel.
  EXPECT_EQ(driverMoveFor({110, 50}, {221, 50}, VideoMode::Cga04h), std::nullopt);
  EXPECT_EQ(driverMoveFor({111, 50}, {221, 50}, VideoMode::Cga04h), (Point{222, 50}));
  EXPECT_EQ(driverMoveFor({300, 200}, {300, 200}, VideoMode::Vga12h), std::nullopt);
  EXPECT_EQ(driverMoveFor({300, 201}, {300, 200}, VideoMode::Vga12h), (Point{300, 201}));
}

TEST(MouseInput, OnlyTheClickThatBringsTheWindowForwardIsKept) {
  struct Case {
    const char* name;
    FocusState focus;
    std::uint32_t clickAtMs;
    bool kept;
  };
  const Case cases[] = {
      {"focused long ago", {true, true, 1000}, 5000, false},
      {"focus came with the click", {true, true, 1000}, 1030, true},
      {"focus came just before", {true, true, 1000}, 1050, true},
      {"focus came a while before", {true, true, 1000}, 1051, false},
      {"no focus yet, the manager gives it next", {false, true, 1000}, 4000, true},
      {"no window manager gives focus at all", {false, false, std::nullopt}, 4000, false},
  };
  for (const Case& c : cases) EXPECT_EQ(clickOnlyFocuses(c.focus, c.clickAtMs), c.kept) << c.name;
  EXPECT_EQ(buttonBit(SDL_BUTTON_LEFT), 1);
  EXPECT_EQ(buttonBit(SDL_BUTTON_RIGHT), 2);
  EXPECT_EQ(buttonBit(SDL_BUTTON_MIDDLE), 0);
}

TEST(MouseInput, ATapIsHeldLongEnoughForTheGameToSeeIt) {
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

TEST(MouseInput, ALongPressIsReleasedAtOnceAndButtonsAreApart) {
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
}  // namespace platform::sdl
