// The game controllers SDL knows: opened as they come, read when the window looks, named as
// the core names them.
#include "platform/sdl/game_controllers.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/sdl/device_watch.h"

namespace platform::sdl {
namespace {

// Turns SDL's controller events into PadChange values and decides how often SDL reads the devices.
// SDL's automatic updates are switched off, so events arise when look() asks for them; the window
// then passes each one to handle(), which keeps open_ in step with what is plugged in.
// nextLookInUs() tells the window how long it may sleep before the next look. handle() sets
// lookAgainUntilUs_ when the device watch reports a change, and both look() and nextLookInUs()
// quicken their pace by it.
struct ButtonRow {
  SDL_GameControllerButton sdl;
  PadButton pad;
};
// SDL's extra buttons (the share or capture button, the paddles, the touchpad) give nothing.
constexpr std::array<ButtonRow, 15> kButtons{{
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::Guide},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
}};

struct AxisRow {
  SDL_GameControllerAxis sdl;
  PadAxis pad;
};
// The triggers are missing on purpose: padTriggerOf turns them into buttons, and handle() asks it
// before padAxisOf.
constexpr std::array<AxisRow, 4> kSticks{{
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
}};

}  // namespace

std::optional<PadButton> padButtonOf(SDL_GameControllerButton button) {
  for (const ButtonRow& row : kButtons) {
    if (row.sdl == button) return row.pad;
  }
  return std::nullopt;
}

std::optional<PadAxis> padAxisOf(SDL_GameControllerAxis axis) {
  for (const AxisRow& row : kSticks) {
    if (row.sdl == axis) return row.pad;
  }
  return std::nullopt;
}

std::optional<PadButton> padTriggerOf(SDL_GameControllerAxis axis) {
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return PadButton::LeftTrigger;
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return PadButton::RightTrigger;
  return std::nullopt;
}

// Dividing by 32767 makes the positive end exactly 1; -32768 would then come to about -1.00003, so
// the lower end is clamped to -1.
double axisValue(std::int16_t value) {
  return std::max(static_cast<double>(value) / 32767.0, -1.0);
}

GameControllers::GameControllers() {
  // Read only when looked at (look): see the class.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) {
    std::fprintf(stderr, "karnolith: no game controllers: %s\n", SDL_GetError());
    return;
  }
  // Stays empty when the folder cannot be watched; new controllers are then found only by the
  // looks the window makes while it is awake.
  deviceEventType_ = watchInputDevices();
}

GameControllers::~GameControllers() {
  if (!started_) return;
  // The watch stops first, because its thread pushes into SDL's queue; the controllers are closed
  // while their subsystem still runs.
  if (deviceEventType_) stopWatchingInputDevices();
  for (const auto& [instance, open] : open_) SDL_GameControllerClose(open.controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<PadChange> GameControllers::handle(const SDL_Event& event, std::int64_t nowUs) {
  // This type is registered at run time, so it cannot be a case label below. Each notice restarts
  // the period: one at 5,000,000 us keeps the looks going until 7,000,000.
  if (deviceEventType_ && event.type == *deviceEventType_) {
    lookAgainUntilUs_ = nowUs + kLookAfterChangeForUs;
    return std::nullopt;
  }
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // Here `which` is a device index, good for opening only; in the other controller events it
      // is the instance number that keys open_.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) return std::nullopt;
      const SDL_JoystickID instance =
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (open_.count(instance) != 0) {
        SDL_GameControllerClose(controller);  // opened twice: SDL counts, one close is ours
        return std::nullopt;
      }
      open_[instance] = Open{controller};
      return std::nullopt;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto found = open_.find(event.cdevice.which);
      if (found == open_.end()) return std::nullopt;
      SDL_GameControllerClose(found->second.controller);
      open_.erase(found);
      // One Gone stands for the whole controller; its trigger states went with the entry, and
      // later events bearing this number are ignored.
      return PadChange{PadChange::Kind::Gone, event.cdevice.which};
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::optional<PadButton> button =
          padButtonOf(static_cast<SDL_GameControllerButton>(event.cbutton.button));
      if (!button || open_.count(event.cbutton.which) == 0) return std::nullopt;
      PadChange change{PadChange::Kind::Button, event.cbutton.which, *button};
      change.down = event.type == SDL_CONTROLLERBUTTONDOWN;
      return change;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // Must come before triggerChange, whose open_.at() throws for a controller that is not open.
      if (open_.count(event.caxis.which) == 0) return std::nullopt;
      const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
      const double value = axisValue(event.caxis.value);
      if (const std::optional<PadButton> trigger = padTriggerOf(axis))
        return triggerChange(event.caxis.which, *trigger, value);
      const std::optional<PadAxis> stick = padAxisOf(axis);
      if (!stick) return std::nullopt;
      PadChange change{PadChange::Kind::Axis, event.caxis.which};
      change.axis = *stick;
      change.value = value;
      return change;
    }
    default:
      return std::nullopt;
  }
}

// Makes a button out of a trigger's travel. The last state is passed to analogueHeld and compared
// with its answer, so a slow pull with many motion events gives one press, not one for each event.
std::optional<PadChange> GameControllers::triggerChange(int pad, PadButton trigger, double value) {
  Open& open = open_.at(pad);
  bool& held = trigger == PadButton::LeftTrigger ? open.leftTriggerHeld : open.rightTriggerHeld;
  const bool now = analogueHeld(value, held);
  if (now == held) return std::nullopt;
  held = now;
  PadChange change{PadChange::Kind::Button, pad, trigger};
  change.down = now;
  return change;
}

void GameControllers::look(std::int64_t nowUs) {
  // With nothing open and no recent change, looks are 250,000 us apart, otherwise 1,000. After a
  // look at 10,000,000 with none open, a call at 10,100,000 does nothing and one at 10,250,000
  // reads. The first call finds lookedAtUs_ empty and always reads if the subsystem started.
  const std::int64_t everyUs =
      open_.empty() && !lookAgainUntilUs_ ? kLookForNewAtMostEveryUs : kLookAtMostEveryUs;
  if (!started_ || (lookedAtUs_ && nowUs - *lookedAtUs_ < everyUs)) return;
  lookedAtUs_ = nowUs;
  // The period ends here, after the pace was chosen, so this look still happens; with no
  // controller open, nextLookInUs() then asks for no more.
  if (lookAgainUntilUs_ && nowUs >= *lookAgainUntilUs_) lookAgainUntilUs_.reset();
  SDL_GameControllerUpdate();
}

std::optional<std::int64_t> GameControllers::nextLookInUs(std::int64_t nowUs) const {
  std::optional<std::int64_t> everyUs;
  if (lookAgainUntilUs_) everyUs = kLookAfterChangeEveryUs;
  // Overrides the slower pace above: an open controller needs its 16 ms even during the period
  // after a change.
  if (!open_.empty()) everyUs = kLookEveryUs;
  if (!started_ || !everyUs) return std::nullopt;
  // Counted from the last look: after one at 1,000,000, the answer at 1,010,000 is 6,000, and at
  // 1,020,000 it is 0, not negative. Before any look, the whole interval is given.
  return std::max<std::int64_t>(lookedAtUs_.value_or(nowUs) + *everyUs - nowUs, 0);
}

}  // namespace platform::sdl
