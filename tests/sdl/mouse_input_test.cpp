// The window mouse's decisions: the button bits and the click that only brings the window forward.
#include "platform/sdl/mouse_input.h"

#include <SDL_mouse.h>
#include <gtest/gtest.h>

#include "platform/mouse_driver.h"

namespace platform::sdl {
namespace {

// Checks which mouse clicks merely bring the window forward, and which bit each button sets. The
// cases pin both edges of the time window after focus arrives.
TEST(MouseInput, OnlyTheClickThatBringsTheWindowForwardIsKept) {
  struct Case {
    const char* name;
    FocusState focus;
    std::uint32_t clickAtMs;
    bool kept;
  };
  // Focus at 1000 and a click at 1050 are 50 ms apart and still count as one act; 1051 is too
  // late. In the last row focus never comes, so holding clicks back would lose them all.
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
  // The middle button has no bit, so it adds nothing to the button state.
  EXPECT_EQ(buttonBit(SDL_BUTTON_MIDDLE), 0);
}

}  // namespace
}  // namespace platform::sdl
