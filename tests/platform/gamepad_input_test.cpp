// The controllers' table and their input over time: what each button gives with and without a
// mouse, the chords, the repeats of a held cursor key, the sticks and the pointer's motion.
#include "platform/gamepad_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/bios_keys.h"
#include "platform/mouse_driver.h"

namespace platform {
namespace {

constexpr KeyStroke kSpace{32, scan::Space};
constexpr KeyStroke key(char c) {
  return KeyStroke{static_cast<std::uint8_t>(c), 0};
}
constexpr DriverRange kVgaRange{639, 479};

// One button pressed and released alone: what the game gets at each.
struct Press {
  PadOutput down;
  PadOutput up;
};

Press pressAlone(PadButton button, PointerUse use) {
  GamepadInput pads;
  Press got;
  got.down = pads.button(0, button, true, use, 1000);
  got.up = pads.button(0, button, false, use, 90000);
  return got;
}

PadOutput strokes(std::vector<KeyStroke> keys) {
  PadOutput out;
  out.strokes = std::move(keys);
  return out;
}
PadOutput mouse(std::uint16_t press, std::uint16_t release) {
  PadOutput out;
  out.press = press;
  out.release = release;
  return out;
}

TEST(GamepadTable, EachButtonAloneGivesWhatTheTableSays) {
  using B = PadButton;
  struct Case {
    PadButton button;
    Press withMouse;
    Press keyboardOnly;
  };
  const PadOutput none;
  const Case cases[] = {
      {B::A,
       {strokes({strokeOf(NamedKey::Enter)}), none},
       {strokes({strokeOf(NamedKey::Enter)}), none}},
      {B::B, {none, none}, {none, none}},
      // X marks: the right button at the pointer, held while X is; Space without a mouse.
      {B::X, {mouse(kRightButton, 0), mouse(0, kRightButton)}, {strokes({kSpace}), none}},
      {B::Y, {strokes({key('h')}), none}, {strokes({key('h')}), none}},
      {B::Back, {none, none}, {none, none}},
      {B::Guide, {none, none}, {none, none}},
      // Start is half of the Boss chord: its own key, Save, comes when it is let go.
      {B::Start, {none, strokes({key('s')})}, {none, strokes({key('s')})}},
      {B::LeftStick, {none, none}, {none, none}},
      {B::RightStick, {mouse(kLeftButton, 0), mouse(0, kLeftButton)}, {none, none}},
      {B::LeftShoulder,
       {strokes({strokeOf(NamedKey::PageUp)}), none},
       {strokes({strokeOf(NamedKey::PageUp)}), none}},
      {B::RightShoulder,
       {strokes({strokeOf(NamedKey::PageDown)}), none},
       {strokes({strokeOf(NamedKey::PageDown)}), none}},
      {B::LeftTrigger,
       {strokes({strokeOf(NamedKey::Home)}), none},
       {strokes({strokeOf(NamedKey::Home)}), none}},
      {B::RightTrigger,
       {strokes({strokeOf(NamedKey::End)}), none},
       {strokes({strokeOf(NamedKey::End)}), none}},
      {B::DpadUp,
       {strokes({strokeOf(NamedKey::Up)}), none},
       {strokes({strokeOf(NamedKey::Up)}), none}},
      {B::DpadDown,
       {strokes({strokeOf(NamedKey::Down)}), none},
       {strokes({strokeOf(NamedKey::Down)}), none}},
      {B::DpadLeft,
       {strokes({strokeOf(NamedKey::Left)}), none},
       {strokes({strokeOf(NamedKey::Left)}), none}},
      {B::DpadRight,
       {strokes({strokeOf(NamedKey::Right)}), none},
       {strokes({strokeOf(NamedKey::Right)}), none}},
  };
  ASSERT_EQ(std::size(cases), kPadButtonCount);
  for (const Case& c : cases) {
    const auto name = static_cast<int>(c.button);
    EXPECT_EQ(bindingOf(c.button).button, c.button) << "the table's rows are in order";
    const Press mouse = pressAlone(c.button, PointerUse::Mouse);
    EXPECT_EQ(mouse.down, c.withMouse.down) << "button " << name << " down, with a mouse";
    EXPECT_EQ(mouse.up, c.withMouse.up) << "button " << name << " up, with a mouse";
    const Press keys = pressAlone(c.button, PointerUse::KeyboardOnly);
    EXPECT_EQ(keys.down, c.keyboardOnly.down) << "button " << name << " down, keyboard only";
    EXPECT_EQ(keys.up, c.keyboardOnly.up) << "button " << name << " up, keyboard only";
  }
}

TEST(GamepadTable, NoSingleButtonEndsTheProgramTheChordsDoInEitherOrder) {
  const std::vector<KeyStroke> endings{kF12Stroke, key('b'), key('B'), key('e'),
                                       key('E'),   key('x'), key('X'), strokeOf(NamedKey::Escape)};
  for (const PadBinding& binding : kPadBindings) {
    for (const PointerUse use : {PointerUse::Mouse, PointerUse::KeyboardOnly}) {
      if (const std::optional<KeyStroke> stroke = strokeOfPress(binding, use)) {
        for (const KeyStroke ending : endings) EXPECT_NE(*stroke, ending);
      }
    }
  }

  struct Case {
    PadButton first;
    PadButton second;
    KeyStroke stroke;
  };
  using B = PadButton;
  for (const Case& c : {Case{B::Back, B::Start, key('b')}, Case{B::Start, B::Back, key('b')},
                        Case{B::Back, B::B, key('e')}, Case{B::B, B::Back, key('e')}}) {
    GamepadInput pads;
    PadOutput got = pads.button(0, c.first, true, PointerUse::Mouse, 0);
    EXPECT_EQ(got, PadOutput{}) << "the first half alone gives nothing yet";
    got = pads.button(0, c.second, true, PointerUse::Mouse, 30000);
    EXPECT_EQ(got, strokes({c.stroke}));
    // Neither half gives its own key when let go: Start saves nothing on the way out.
    EXPECT_EQ(pads.button(0, c.second, false, PointerUse::Mouse, 60000), PadOutput{});
    EXPECT_EQ(pads.button(0, c.first, false, PointerUse::Mouse, 90000), PadOutput{});
  }

  // Back held with a button of no chord leaves it as it is; each controller has its own Back.
  GamepadInput pads;
  pads.button(0, B::Back, true, PointerUse::Mouse, 0);
  EXPECT_EQ(pads.button(0, B::A, true, PointerUse::Mouse, 1), strokes({strokeOf(NamedKey::Enter)}));
  EXPECT_EQ(pads.button(1, B::Start, true, PointerUse::Mouse, 2), PadOutput{});
  EXPECT_EQ(pads.button(1, B::Start, false, PointerUse::Mouse, 3), strokes({key('s')}));
}

TEST(GamepadInput, AHeldCursorKeyRepeatsAsAKeyboardsDoesTheLastPressedOneOnly) {
  GamepadInput pads;
  const auto use = PointerUse::Mouse;
  const KeyStroke right = strokeOf(NamedKey::Right);
  const KeyStroke down = strokeOf(NamedKey::Down);
  EXPECT_EQ(pads.button(0, PadButton::DpadRight, true, use, 0), strokes({right}));
  EXPECT_EQ(pads.nextDueUs(), GamepadInput::kRepeatDelayUs);
  EXPECT_EQ(pads.update(GamepadInput::kRepeatDelayUs - 1, use, kVgaRange), PadOutput{});
  EXPECT_EQ(pads.update(GamepadInput::kRepeatDelayUs, use, kVgaRange), strokes({right}));
  const std::int64_t second = GamepadInput::kRepeatDelayUs + GamepadInput::kRepeatIntervalUs;
  EXPECT_EQ(pads.nextDueUs(), second);
  // A pause of the program gives one repeat, not a burst.
  EXPECT_EQ(pads.update(second + 10 * GamepadInput::kRepeatIntervalUs, use, kVgaRange),
            strokes({right}));
  // Another key pressed takes the repeat over; letting go of the first changes nothing then.
  EXPECT_EQ(pads.button(0, PadButton::DpadDown, true, use, 2000000), strokes({down}));
  pads.button(0, PadButton::DpadRight, false, use, 2100000);
  EXPECT_EQ(pads.nextDueUs(), 2000000 + GamepadInput::kRepeatDelayUs);
  // Letting go of the repeating key ends the repeat; a key still held does not take it up.
  pads.button(0, PadButton::DpadRight, true, use, 2200000);
  pads.button(0, PadButton::DpadRight, false, use, 2300000);
  EXPECT_EQ(pads.nextDueUs(), std::nullopt);
  EXPECT_EQ(pads.update(5000000, use, kVgaRange), PadOutput{});
  // A press of what is held already, or a release of what is not, does nothing.
  EXPECT_EQ(pads.button(0, PadButton::DpadDown, true, use, 5000001), PadOutput{});
  EXPECT_EQ(pads.button(0, PadButton::A, false, use, 5000002), PadOutput{});
  // Unplugged: the repeat stops and what the controller held is let go.
  pads.button(1, PadButton::X, true, use, 6000000);
  pads.button(1, PadButton::DpadUp, true, use, 6000000);
  EXPECT_EQ(pads.gone(1), mouse(0, kRightButton));
  EXPECT_EQ(pads.nextDueUs(), std::nullopt);
}

TEST(GamepadInput, TheLeftStickIsADpadWithAMarginAgainstChatter) {
  using B = PadButton;
  struct Case {
    double x;
    double y;
    std::optional<PadButton> was;
    std::optional<PadButton> direction;
  };
  const Case cases[] = {
      {0.3, 0.1, std::nullopt, std::nullopt},  // a little lean is no key
      {0.6, 0.1, std::nullopt, B::DpadRight},  // past half-way
      {-0.1, -0.7, std::nullopt, B::DpadUp},   // up is negative
      {0.1, 0.9, std::nullopt, B::DpadDown},
      {-0.8, 0.5, std::nullopt, B::DpadLeft},   // the way it leans most
      {0.45, 0.0, B::DpadRight, B::DpadRight},  // kept until it leans less than 0.4
      {0.35, 0.0, B::DpadRight, std::nullopt},
      {0.6, 0.65, B::DpadRight, B::DpadRight},  // round the diagonal: kept
      {0.3, 0.8, B::DpadRight, B::DpadDown},    // clearly another way: that key
      {0.45, 0.0, std::nullopt, std::nullopt},  // not yet pressed at 0.45
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stickDirection(c.x, c.y, c.was), c.direction) << c.x << ", " << c.y;
  }

  GamepadInput pads;
  EXPECT_EQ(pads.axis(0, PadAxis::LeftX, 0.9, 0), strokes({strokeOf(NamedKey::Right)}));
  EXPECT_EQ(pads.axis(0, PadAxis::LeftX, 0.8, 1000), PadOutput{});
  EXPECT_EQ(pads.update(GamepadInput::kRepeatDelayUs, PointerUse::KeyboardOnly, kVgaRange),
            strokes({strokeOf(NamedKey::Right)}));
  EXPECT_EQ(pads.axis(0, PadAxis::LeftY, 0.95, 600000), PadOutput{});  // round the diagonal
  EXPECT_EQ(pads.axis(0, PadAxis::LeftX, 0.1, 700000), strokes({strokeOf(NamedKey::Down)}));
  pads.axis(0, PadAxis::LeftY, 0.0, 800000);
  EXPECT_EQ(pads.nextDueUs(), std::nullopt);
}

TEST(GamepadInput, TheRightStickMovesThePointerSmoothlyOnlyWithAMouse) {
  EXPECT_EQ(pointerSpeed(0.15, 0.1, kVgaRange).x, 0.0);  // the dead zone
  const PointerSpeed full = pointerSpeed(1.0, 0.0, kVgaRange);
  EXPECT_DOUBLE_EQ(full.x, kScreenWidthsASecond * 640);
  EXPECT_DOUBLE_EQ(full.y, 0.0);
  // Half-way past the dead zone goes a quarter as fast; down is as fast on the monitor.
  const double halfway = kStickDeadZone + (1 - kStickDeadZone) / 2;
  EXPECT_NEAR(pointerSpeed(0, halfway, kVgaRange).y, kScreenWidthsASecond * 480 / 3, 1e-9);
  EXPECT_NEAR(pointerSpeed(0, 1, DriverRange{639, 349}).y, kScreenWidthsASecond * 350 * 4 / 3,
              1e-9);

  GamepadInput pads;
  pads.axis(0, PadAxis::RightX, 1.0, 0);
  EXPECT_EQ(pads.nextDueUs(), GamepadInput::kPointerStepUs);
  int moved = 0;
  for (std::int64_t us = 16000; us <= 1000000; us += 16000) {
    const PadOutput out = pads.update(us, PointerUse::Mouse, kVgaRange);
    EXPECT_GE(out.pointerBy.x, 7);  // 480 a second, in steps of 7 or 8
    EXPECT_LE(out.pointerBy.x, 8);
    moved += out.pointerBy.x;
  }
  EXPECT_NEAR(moved, 0.992 * 480, 1);
  // After a long pause, one step of at most 50 ms: no leap across the screen.
  EXPECT_EQ(pads.update(3000000, PointerUse::Mouse, kVgaRange).pointerBy, (Point{24, 0}));
  // Without a mouse it moves nothing and wakes nobody.
  EXPECT_EQ(pads.update(3100000, PointerUse::KeyboardOnly, kVgaRange), PadOutput{});
  EXPECT_EQ(pads.nextDueUs(), std::nullopt);
  // Back in the middle, the motion ends.
  pads.axis(0, PadAxis::RightX, 1.0, 4000000);
  pads.axis(0, PadAxis::RightX, 0.1, 4010000);
  EXPECT_EQ(pads.nextDueUs(), std::nullopt);
}

TEST(GamepadInput, TriggersAndSticksCountAsHeldPastHalfWayAndLetGoBelowFourTenths) {
  EXPECT_FALSE(analogueHeld(0.49, false));
  EXPECT_TRUE(analogueHeld(0.5, false));
  EXPECT_TRUE(analogueHeld(0.41, true));
  EXPECT_FALSE(analogueHeld(0.39, true));
}

}  // namespace
}  // namespace platform
