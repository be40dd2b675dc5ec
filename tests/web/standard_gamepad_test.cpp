// The Gamepad API's standard mapping on the core's buttons: every button and axis of the
// mapping named, the triggers held from half-way with a margin, a change given once.
#include "platform/web/standard_gamepad.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::PadAxis;
using platform::PadButton;
using platform::web::StandardButtonChange;
using platform::web::StandardGamepads;

TEST(StandardGamepad, TheMappingsButtonsAndAxesAreTheCoresOnes) {
  const struct {
    int index;
    PadButton button;
  } buttons[] = {
      {0, PadButton::A},
      {1, PadButton::B},
      {2, PadButton::X},
      {3, PadButton::Y},
      {4, PadButton::LeftShoulder},
      {5, PadButton::RightShoulder},
      {6, PadButton::LeftTrigger},
      {7, PadButton::RightTrigger},
      {8, PadButton::Back},
      {9, PadButton::Start},
      {10, PadButton::LeftStick},
      {11, PadButton::RightStick},
      {12, PadButton::DpadUp},
      {13, PadButton::DpadDown},
      {14, PadButton::DpadLeft},
      {15, PadButton::DpadRight},
      {16, PadButton::Guide},
  };
  for (const auto& row : buttons) EXPECT_EQ(platform::web::standardButton(row.index), row.button);
  for (const int beyond : {-1, 17, 40}) {
    EXPECT_EQ(platform::web::standardButton(beyond), std::nullopt) << beyond;
    EXPECT_EQ(platform::web::standardAxis(beyond + 5), std::nullopt) << beyond;
  }
  EXPECT_EQ(platform::web::standardAxis(0), PadAxis::LeftX);
  EXPECT_EQ(platform::web::standardAxis(1), PadAxis::LeftY);
  EXPECT_EQ(platform::web::standardAxis(2), PadAxis::RightX);
  EXPECT_EQ(platform::web::standardAxis(3), PadAxis::RightY);
}

bool same(const std::optional<StandardButtonChange>& got,
          std::optional<StandardButtonChange> wanted) {
  if (!got || !wanted) return !got && !wanted;
  return got->button == wanted->button && got->down == wanted->down;
}

TEST(StandardGamepad, AChangeComesOnceATriggerFromHalfWayEachControllerItsOwn) {
  StandardGamepads pads;
  // A button: pressed as the browser says, whatever its value; again changes nothing.
  EXPECT_TRUE(same(pads.button(0, 0, true, 0.0), StandardButtonChange{PadButton::A, true}));
  EXPECT_TRUE(same(pads.button(0, 0, true, 1.0), std::nullopt));
  EXPECT_TRUE(same(pads.button(1, 0, true, 1.0), StandardButtonChange{PadButton::A, true}));
  EXPECT_TRUE(same(pads.button(0, 0, false, 0.0), StandardButtonChange{PadButton::A, false}));
  // A trigger the browser calls pressed at a touch: held from 0.5, let go below 0.4.
  const struct {
    double value;
    std::optional<StandardButtonChange> change;
  } trigger[] = {
      {0.2, std::nullopt},  {0.5, StandardButtonChange{PadButton::RightTrigger, true}},
      {0.42, std::nullopt}, {0.39, StandardButtonChange{PadButton::RightTrigger, false}},
      {0.45, std::nullopt},
  };
  for (const auto& step : trigger)
    EXPECT_TRUE(same(pads.button(0, 7, true, step.value), step.change)) << step.value;
  // A controller gone holds nothing: its buttons go down again.
  pads.gone(1);
  EXPECT_TRUE(same(pads.button(1, 0, true, 1.0), StandardButtonChange{PadButton::A, true}));
  pads.allGone();
  EXPECT_TRUE(same(pads.button(1, 0, true, 1.0), StandardButtonChange{PadButton::A, true}));
  EXPECT_TRUE(same(pads.button(0, 99, true, 1.0), std::nullopt));
}

}  // namespace
