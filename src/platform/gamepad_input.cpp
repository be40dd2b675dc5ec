// The controllers over time: presses, chords, repeats, the sticks and the pointer's motion.
#include "platform/gamepad_input.h"

#include <algorithm>
#include <cmath>

#include "platform/mouse_driver.h"

namespace platform {
namespace {

// Turns the button changes and axis values of several controllers into key strokes, mouse button
// edges and pointer motion. button and axis update a controller's entry in pads_ and return what
// follows at once; update gives what only time brings, the repeat that is due and the pointer's
// step, and nextDueUs tells the host when to call it. The repeat, the mouse bits already given and
// the pointer's remainder belong to all controllers together, so one key repeats at a time and the
// right sticks add up.
constexpr std::uint32_t bitOf(PadButton button) {
  return std::uint32_t{1} << static_cast<unsigned>(button);
}

// A step after a long pause (the program was busy) moves the pointer no further than this.
constexpr std::int64_t kLongestPointerStepUs = 50000;
// A stick keeps its cursor key while it leans that way at least this much of its lean.
constexpr double kKeepDirectionShare = 0.7;
// The monitor is 4:3: a screen's height is three quarters of its width.
constexpr double kHeightsPerWidth = 4.0 / 3.0;

// How far (x, y) leans towards a d-pad direction.
double leanTowards(PadButton direction, double x, double y) {
  // Down is positive on the y axis, so leaning up is -y. A negative result means leaning the other
  // way.
  switch (direction) {
    case PadButton::DpadUp:
      return -y;
    case PadButton::DpadDown:
      return y;
    case PadButton::DpadLeft:
      return -x;
    default:
      return x;
  }
}

// An empty time means nothing is due, so it never wins over a real one.
std::optional<std::int64_t> earliest(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

// With maxX 639, a stick at (0.6, 0) is half-way past the dead zone: 0.5 squared times 0.75 is
// 0.1875 widths a second, or 120 units.
PointerSpeed pointerSpeed(double stickX, double stickY, DriverRange range) {
  const double lean = std::hypot(stickX, stickY);
  // Also keeps a centred stick, whose lean is 0, from the division below.
  if (lean <= kStickDeadZone) return {0, 0};
  // The axes are limited one by one, so a diagonal can reach a lean of about 1.41; it counts as 1.
  const double past = (std::min(lean, 1.0) - kStickDeadZone) / (1 - kStickDeadZone);
  const double widthsASecond = kScreenWidthsASecond * past * past;
  return {widthsASecond * (range.maxX + 1) * stickX / lean,
          widthsASecond * kHeightsPerWidth * (range.maxY + 1) * stickY / lean};
}

// Leaning right with x at 0.5, the stick keeps Right while y is 0.6 (0.5 is above 0.7 × 0.6 =
// 0.42) and turns to Down at y 0.8 (0.7 × 0.8 = 0.56).
std::optional<PadButton> stickDirection(double x, double y, std::optional<PadButton> was) {
  const double lean = std::max(std::abs(x), std::abs(y));
  if (was) {
    const double towards = leanTowards(*was, x, y);
    if (towards >= kReleasedBelow && towards >= kKeepDirectionShare * lean) return was;
  }
  // A lean from 0.4 up to 0.5 can keep a direction but not start one.
  if (lean < kPressedFrom) return std::nullopt;
  // An exact diagonal goes to the horizontal key.
  if (std::abs(x) >= std::abs(y)) return x > 0 ? PadButton::DpadRight : PadButton::DpadLeft;
  return y > 0 ? PadButton::DpadDown : PadButton::DpadUp;
}

PadOutput GamepadInput::button(int pad, PadButton button, bool down, PointerUse use,
                               std::int64_t nowUs) {
  PadOutput out;
  // The index makes an entry, with nothing held, for a controller met for the first time.
  const Pad& state = pads_[pad];
  if (((state.held & bitOf(button)) != 0) == down) return out;
  if (down) {
    buttonDown(out, pad, button, use, nowUs);
  } else {
    buttonUp(out, pad, button, use);
  }
  return out;
}

void GamepadInput::buttonDown(PadOutput& out, int pad, PadButton button, PointerUse use,
                              std::int64_t nowUs) {
  Pad& state = pads_[pad];
  const std::uint32_t bit = bitOf(button);
  const PadBinding& binding = bindingOf(button);
  state.held |= bit;
  // The button's own bit is masked out, so the chord is sought among the buttons that were down
  // before it.
  if (const std::optional<KeyStroke> chord = chordWith(button, state.held & ~bit)) {
    out.strokes.push_back(*chord);
    // Marks both buttons of the chord, so that after Back and Start neither release gives a key:
    // no 's' follows the 'b'.
    state.chorded = state.held;
    return;
  }
  switch (binding.effect) {
    case PadEffect::RepeatingKey:
      pressDirection(out, pad, button, false, nowUs);
      break;
    case PadEffect::Mark:
    case PadEffect::Click:
      // With the mouse the button holds a bit instead of giving a key; without it, strokeOfPress
      // gives Space for Mark and nothing for Click.
      if (use == PointerUse::Mouse) {
        state.mouseBits |= binding.effect == PadEffect::Mark ? kRightButton : kLeftButton;
        settleMouseButtons(out);
        break;
      }
      [[fallthrough]];
    default:
      if (inAnyChord(button)) break;  // its key waits for its release
      if (const std::optional<KeyStroke> stroke = strokeOfPress(binding, use))
        out.strokes.push_back(*stroke);
      break;
  }
}

void GamepadInput::buttonUp(PadOutput& out, int pad, PadButton button, PointerUse use) {
  Pad& state = pads_[pad];
  const std::uint32_t bit = bitOf(button);
  const PadBinding& binding = bindingOf(button);
  state.held &= ~bit;
  // Read before the bit is cleared; clearing it lets the next press give its own key again.
  const bool chorded = (state.chorded & bit) != 0;
  state.chorded &= ~bit;
  switch (binding.effect) {
    case PadEffect::RepeatingKey:
      releaseDirection(pad, button, false);
      break;
    case PadEffect::Mark:
    case PadEffect::Click:
      // Cleared whatever `use` says now, so a mouse button pressed earlier cannot stay down. If
      // the bit was not set, settling gives nothing.
      state.mouseBits &= static_cast<std::uint16_t>(
          ~(binding.effect == PadEffect::Mark ? kRightButton : kLeftButton));
      settleMouseButtons(out);
      break;
    default:
      // A button outside the chords gave its key when it went down; one that made a chord has
      // already had its effect.
      if (!inAnyChord(button) || chorded) break;
      if (const std::optional<KeyStroke> stroke = strokeOfPress(binding, use))
        out.strokes.push_back(*stroke);
      break;
  }
}

PadOutput GamepadInput::axis(int pad, PadAxis axis, double value, std::int64_t nowUs) {
  PadOutput out;
  Pad& state = pads_[pad];
  state.axes[static_cast<std::size_t>(axis)] = std::clamp(value, -1.0, 1.0);
  if (axis == PadAxis::LeftX || axis == PadAxis::LeftY) {
    const std::optional<PadButton> direction =
        stickDirection(state.axes[0], state.axes[1], state.stickDirection);
    // A turn from one direction to another gives one stroke and starts the repeat delay anew; a
    // return to the centre gives none and ends the repeat if it is still this stick's.
    if (direction != state.stickDirection) {
      if (state.stickDirection) releaseDirection(pad, *state.stickDirection, true);
      state.stickDirection = direction;
      if (direction) pressDirection(out, pad, *direction, true, nowUs);
    }
    return out;
  }
  // The pointer starts from here, its first step a frame later.
  if (pointerMoving()) {
    // Set only when motion begins: moving the stamp at each axis value would lose the time since
    // the last step.
    if (!pointerSteppedUs_) pointerSteppedUs_ = nowUs;
  } else {
    pointerSteppedUs_.reset();
    pointerRemainderX_ = pointerRemainderY_ = 0;
  }
  return out;
}

PadOutput GamepadInput::gone(int pad) {
  PadOutput out;
  // Erased before the buttons are settled, so that a mouse button stays down only if another
  // controller holds it.
  pads_.erase(pad);
  if (repeat_ && repeat_->pad == pad) repeat_.reset();
  if (!pointerMoving()) pointerSteppedUs_.reset();
  settleMouseButtons(out);
  return out;
}

PadOutput GamepadInput::allGone() {
  PadOutput out;
  pads_.clear();
  repeat_.reset();
  pointerSteppedUs_.reset();
  // With no controllers left, every mouse button still given as down is released.
  settleMouseButtons(out);
  return out;
}

PadOutput GamepadInput::update(std::int64_t nowUs, PointerUse use, DriverRange range) {
  PadOutput out;
  // At most one repeat a call, however late the call comes.
  if (repeat_ && nowUs >= repeat_->nextUs) {
    out.strokes.push_back(repeat_->stroke);
    // After a pause of the program, one repeat, and the next an interval on: no burst.
    repeat_->nextUs = std::max(repeat_->nextUs + kRepeatIntervalUs, nowUs + 1);
  }
  if (use == PointerUse::KeyboardOnly) {
    pointerSteppedUs_.reset();  // no pointer to move: no step to wake for
  } else if (pointerSteppedUs_ && nowUs > *pointerSteppedUs_) {
    // Time beyond the 50 ms limit is dropped, not made up later, because the stamp moves on to
    // now.
    const double seconds =
        static_cast<double>(std::min(nowUs - *pointerSteppedUs_, kLongestPointerStepUs)) / 1e6;
    pointerSteppedUs_ = nowUs;
    const PointerSpeed v = speed(range);
    pointerRemainderX_ += v.x * seconds;
    pointerRemainderY_ += v.y * seconds;
    // Whole units go out and the fraction is carried: at 120 units a second a 16 ms step is 1.92,
    // so it moves 1 and keeps 0.92; the next makes 2.84 and moves 2. Truncating towards zero
    // treats both directions alike.
    const double wholeX = std::trunc(pointerRemainderX_);
    const double wholeY = std::trunc(pointerRemainderY_);
    pointerRemainderX_ -= wholeX;
    pointerRemainderY_ -= wholeY;
    out.pointerBy = Point{static_cast<int>(wholeX), static_cast<int>(wholeY)};
  }
  return out;
}

// A time already past means that update is overdue; empty means the host can wait for the next
// input.
std::optional<std::int64_t> GamepadInput::nextDueUs() const {
  std::optional<std::int64_t> due;
  if (repeat_) due = repeat_->nextUs;
  if (pointerSteppedUs_) due = earliest(due, *pointerSteppedUs_ + kPointerStepUs);
  return due;
}

void GamepadInput::pressDirection(PadOutput& out, int pad, PadButton direction, bool fromStick,
                                  std::int64_t nowUs) {
  // The stick borrows the d-pad's bindings, so both give the same strokes.
  const KeyStroke stroke = bindingOf(direction).stroke;
  out.strokes.push_back(stroke);
  // Replaces any repeat in progress, from whichever controller: the last press wins.
  repeat_ = Repeat{pad, direction, fromStick, stroke, nowUs + kRepeatDelayUs};
}

void GamepadInput::releaseDirection(int pad, PadButton direction, bool fromStick) {
  // As on a keyboard, letting go of the key that repeats ends the repeat; another key still
  // held does not take it up.
  if (repeat_ && repeat_->pad == pad && repeat_->direction == direction &&
      repeat_->fromStick == fromStick)
    repeat_.reset();
}

// Compares the bits held by all controllers with those last given and reports only the difference.
// If two controllers hold Click, the second press gives nothing, and the release comes when both
// have let go.
void GamepadInput::settleMouseButtons(PadOutput& out) {
  std::uint16_t wanted = 0;
  for (const auto& [number, pad] : pads_) wanted |= pad.mouseBits;
  out.press |= static_cast<std::uint16_t>(wanted & ~mouseBitsGiven_);
  out.release |= static_cast<std::uint16_t>(mouseBitsGiven_ & ~wanted);
  mouseBitsGiven_ = wanted;
}

// Uses the same dead zone as pointerSpeed, so a stick counted as moving has a speed.
bool GamepadInput::pointerMoving() const {
  return std::any_of(pads_.begin(), pads_.end(), [](const auto& entry) {
    const Pad& pad = entry.second;
    return std::hypot(pad.axes[2], pad.axes[3]) > kStickDeadZone;
  });
}

// Opposite sticks cancel out, and two leaning the same way go faster than one at full tilt.
PointerSpeed GamepadInput::speed(DriverRange range) const {
  PointerSpeed total{0, 0};
  for (const auto& [number, pad] : pads_) {
    const PointerSpeed v = pointerSpeed(pad.axes[2], pad.axes[3], range);
    total.x += v.x;
    total.y += v.y;
  }
  return total;
}

}  // namespace platform
