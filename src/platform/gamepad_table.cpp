// The controller's table: chords, the strokes of a press, analogue controls held past half-way.
#include "platform/gamepad_table.h"

namespace platform {
namespace {

// Finds the chords of kPadChords and turns a button's binding into its key stroke. It keeps no
// state: the caller passes in the buttons held, or whether an analogue control was held before.
constexpr std::uint32_t bitOf(PadButton button) {
  return std::uint32_t{1} << static_cast<unsigned>(button);
}

}  // namespace

std::optional<KeyStroke> chordWith(PadButton button, std::uint32_t held) {
  for (const PadChord& chord : kPadChords) {
    // Both orders are tried, so it does not matter which button went down first.
    if (chord.first == button && (held & bitOf(chord.second)) != 0) return chord.stroke;
    if (chord.second == button && (held & bitOf(chord.first)) != 0) return chord.stroke;
  }
  return std::nullopt;
}

bool inAnyChord(PadButton button) {
  for (const PadChord& chord : kPadChords) {
    if (chord.first == button || chord.second == button) return true;
  }
  return false;
}

std::optional<KeyStroke> strokeOfPress(const PadBinding& binding, PointerUse use) {
  switch (binding.effect) {
    case PadEffect::Key:
    case PadEffect::RepeatingKey:
      return binding.stroke;
    case PadEffect::Mark:
      // Only Mark has a keyboard substitute; Click gives no key.
      if (use == PointerUse::KeyboardOnly) return strokeOfCharacter(' ');
      return std::nullopt;
    case PadEffect::Nothing:
    case PadEffect::Click:
    case PadEffect::Modifier:
      return std::nullopt;
  }
  return std::nullopt;
}

bool analogueHeld(double value, bool wasHeld) {
  // At 0.45 a held trigger stays held, but a released one stays released.
  return value >= (wasHeld ? kReleasedBelow : kPressedFrom);
}

}  // namespace platform
