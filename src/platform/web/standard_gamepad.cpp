// The Gamepad API's standard mapping on the core's names.
#include "platform/web/standard_gamepad.h"

#include <array>
#include <cstddef>

namespace platform::web {
namespace {

// In the standard mapping's order of buttons.
constexpr std::array<PadButton, 17> kStandardButtons{{
    PadButton::A,
    PadButton::B,
    PadButton::X,
    PadButton::Y,
    PadButton::LeftShoulder,
    PadButton::RightShoulder,
    PadButton::LeftTrigger,
    PadButton::RightTrigger,
    PadButton::Back,
    PadButton::Start,
    PadButton::LeftStick,
    PadButton::RightStick,
    PadButton::DpadUp,
    PadButton::DpadDown,
    PadButton::DpadLeft,
    PadButton::DpadRight,
    PadButton::Guide,
}};

constexpr std::array<PadAxis, 4> kStandardAxes{
    {PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX, PadAxis::RightY}};

// The enumerator's value is the bit's place (5 gives 0x20), so it must stay below 32 to fit the
// word in held_.
constexpr std::uint32_t bitOf(PadButton button) {
  return std::uint32_t{1} << static_cast<unsigned>(button);
}

}  // namespace

std::optional<PadButton> standardButton(int index) {
  // A controller may report more buttons than the mapping names: 16 is the last one known, 17
  // gives none.
  if (index < 0 || static_cast<std::size_t>(index) >= kStandardButtons.size()) return std::nullopt;
  return kStandardButtons[static_cast<std::size_t>(index)];
}

std::optional<PadAxis> standardAxis(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kStandardAxes.size()) return std::nullopt;
  return kStandardAxes[static_cast<std::size_t>(index)];
}

// Compares the new state with the remembered one and reports only a difference, so the page may
// repeat itself freely.
std::optional<StandardButtonChange> StandardGamepads::button(int pad, int index, bool pressed,
                                                             double value) {
  const std::optional<PadButton> button = standardButton(index);
  if (!button) return std::nullopt;
  // A controller not seen before, or erased by gone, gets a new entry of 0: nothing held.
  std::uint32_t& held = held_[pad];
  const bool was = (held & bitOf(*button)) != 0;
  const bool trigger = *button == PadButton::LeftTrigger || *button == PadButton::RightTrigger;
  // For a trigger `pressed` is not used; its value and whether it was held decide. Going from 0.7
  // to 0.9 it stays held and gives no change.
  const bool now = trigger ? analogueHeld(value, was) : pressed;
  if (now == was) return std::nullopt;
  // Flipping the bit is right only because the line above has left when the state is the same.
  held ^= bitOf(*button);
  return StandardButtonChange{*button, now};
}

}  // namespace platform::web
