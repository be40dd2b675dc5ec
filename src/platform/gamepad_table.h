// A game controller's buttons and sticks, named once for every front end, and the one table of
// what each gives the game: the keys and mouse buttons it already reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/bios_keys.h"
#include "platform/keyboard_buffer.h"

namespace platform {

// The buttons of a controller laid out as the common ones are (A at the bottom of the four face
// buttons, B on the right, X on the left, Y at the top). Each front end maps its host's names
// onto these: SDL's game-controller buttons in the window, the Gamepad API's "standard" mapping
// in the page. The triggers count as buttons: a host with analogue triggers presses them past
// half-way (analogueHeld).
enum class PadButton : std::uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,  // the sticks pressed in
  RightStick,
  LeftShoulder,
  RightShoulder,
  LeftTrigger,
  RightTrigger,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};
inline constexpr std::size_t kPadButtonCount = 17;

// The sticks' axes, each from -1 to 1: right and down are positive.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY };
inline constexpr std::size_t kPadAxisCount = 4;

// What a button gives the game.
enum class PadEffect : std::uint8_t {
  Nothing,
  Key,           // one key stroke
  RepeatingKey,  // a cursor key, repeated while held as a PC keyboard repeats a held key
  Mark,          // the right mouse button while held, where the game plays with the mouse;
                 // Space without
  Click,         // the left mouse button while held, where the game plays with the mouse
  Modifier,      // nothing alone: held, it makes the chords of kPadChords with other buttons
};

struct PadBinding {
  PadButton button;
  PadEffect effect;
  KeyStroke stroke{0, 0};  // for Key and RepeatingKey
};

// One row a button, in PadButton's order. Nothing that ends the program (F12, Boss, EXIT) is on
// one button that can be hit by accident: those are chords.
// clang-format off
inline constexpr std::array<PadBinding, kPadButtonCount> kPadBindings{{
    {PadButton::A,             PadEffect::Key,          strokeOf(NamedKey::Enter)},
    {PadButton::B,             PadEffect::Nothing},
    {PadButton::X,             PadEffect::Mark},
    {PadButton::Y,             PadEffect::Key,          {'h', 0}},  // the Help move
    {PadButton::Back,          PadEffect::Modifier},
    {PadButton::Guide,         PadEffect::Nothing},               // the system's own
    {PadButton::Start,         PadEffect::Key,          {'s', 0}},  // Save, Save Set-Up
    {PadButton::LeftStick,     PadEffect::Nothing},
    {PadButton::RightStick,    PadEffect::Click},
    {PadButton::LeftShoulder,  PadEffect::Key,          strokeOf(NamedKey::PageUp)},
    {PadButton::RightShoulder, PadEffect::Key,          strokeOf(NamedKey::PageDown)},
    {PadButton::LeftTrigger,   PadEffect::Key,          strokeOf(NamedKey::Home)},
    {PadButton::RightTrigger,  PadEffect::Key,          strokeOf(NamedKey::End)},
    {PadButton::DpadUp,        PadEffect::RepeatingKey, strokeOf(NamedKey::Up)},
    {PadButton::DpadDown,      PadEffect::RepeatingKey, strokeOf(NamedKey::Down)},
    {PadButton::DpadLeft,      PadEffect::RepeatingKey, strokeOf(NamedKey::Left)},
    {PadButton::DpadRight,     PadEffect::RepeatingKey, strokeOf(NamedKey::Right)},
}};
// clang-format on

// Two buttons held together: the key goes when the second of them goes down, whichever it is.
// A button of a chord gives its own key when it is released instead, and only when no chord
// was made while it was held.
struct PadChord {
  PadButton first;
  PadButton second;
  KeyStroke stroke;
};
inline constexpr std::array<PadChord, 2> kPadChords{{
    {PadButton::Back, PadButton::Start, {'b', 0}},  // Boss
    {PadButton::Back, PadButton::B, {'e', 0}},      // Exit, the help pages' return, EXIT
}};

constexpr const PadBinding& bindingOf(PadButton button) {
  return kPadBindings[static_cast<std::size_t>(button)];
}

// The chord `button` makes with one of the buttons `held` (a bit a PadButton), if any.
std::optional<KeyStroke> chordWith(PadButton button, std::uint32_t held);
// Whether `button` is part of any chord, so that its own key waits for its release.
bool inAnyChord(PadButton button);

// Whether the game plays with the mouse: it found a driver and the command tail kept it.
enum class PointerUse : std::uint8_t { Mouse, KeyboardOnly };

// The stroke a Mark or Key button gives without a mouse, if any (the mouse buttons of Mark and
// Click are the input's own).
std::optional<KeyStroke> strokeOfPress(const PadBinding& binding, PointerUse use);

// An analogue control (a trigger, or a stick's deflection) from 0 to 1 counts as held from
// kPressedFrom on and lets go below kReleasedBelow, so a value near the edge does not chatter.
inline constexpr double kPressedFrom = 0.5;
inline constexpr double kReleasedBelow = 0.4;
bool analogueHeld(double value, bool wasHeld);

}  // namespace platform
