// The game controllers SDL knows, as the window reads them: opened as they are plugged in,
// their buttons and axes named as the core names them (platform/gamepad_table.h).
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <cstdint>
#include <map>
#include <optional>

#include "platform/gamepad_table.h"

namespace platform::sdl {

// SDL's names on the core's: a pure table each. SDL's triggers are axes, the core's buttons.
std::optional<PadButton> padButtonOf(SDL_GameControllerButton button);
std::optional<PadAxis> padAxisOf(SDL_GameControllerAxis axis);
std::optional<PadButton> padTriggerOf(SDL_GameControllerAxis axis);
// An axis of SDL's (-32768 to 32767; a trigger 0 to 32767) from -1 to 1.
double axisValue(std::int16_t value);

// What one of SDL's events does to a controller, for the core's input.
struct PadChange {
  enum class Kind : std::uint8_t { Button, Axis, Gone };
  Kind kind = Kind::Button;
  int pad = 0;  // SDL's instance number of the controller
  PadButton button = PadButton::A;
  bool down = false;
  PadAxis axis = PadAxis::LeftX;
  double value = 0;
};

// SDL's game-controller subsystem, with every controller its database knows (and those that
// SDL_GAMECONTROLLERCONFIG maps; SDL reads it itself). The controllers are read only when the
// window looks at them: left to itself, SDL would read them every millisecond once one is
// plugged in, and a game waiting for the player would wake a thousand times a second. With
// none plugged in, nothing wakes the window for them but a new input device (device_watch.h).
class GameControllers {
 public:
  // How often an open controller is read: once a display frame.
  static constexpr std::int64_t kLookEveryUs = 16000;
  // After a change of the input devices, the system names a new device a moment later: they
  // are looked at again this often for this long.
  static constexpr std::int64_t kLookAfterChangeEveryUs = 100000;
  static constexpr std::int64_t kLookAfterChangeForUs = 2000000;

  // A look comes at most this often, however often the window asks: with a controller open,
  // a millisecond, as SDL reads them itself; with none, a new one is looked for a few times a
  // second while the window is busy anyway (the device watch wakes an idle one).
  static constexpr std::int64_t kLookAtMostEveryUs = 1000;
  static constexpr std::int64_t kLookForNewAtMostEveryUs = 250000;

  // Starts the subsystem and the device watch (SDL's video is started already); without it,
  // no controller works and the window goes on.
  GameControllers();
  ~GameControllers();
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  // The controllers' part of an event: opens a controller that came, closes one that went, and
  // names what its buttons and axes did; an input device that came or went makes the window
  // look again for a while. Nothing for other events, or ones that change nothing. `nowUs` on
  // any steady clock, here and below.
  std::optional<PadChange> handle(const SDL_Event& event, std::int64_t nowUs);
  // Reads the controllers, and finds those plugged in since: their events come into SDL's
  // queue.
  void look(std::int64_t nowUs);
  // How long until the controllers should be looked at again, if at all.
  std::optional<std::int64_t> nextLookInUs(std::int64_t nowUs) const;

 private:
  struct Open {
    SDL_GameController* controller;
    bool leftTriggerHeld = false;
    bool rightTriggerHeld = false;
  };
  std::optional<PadChange> triggerChange(int pad, PadButton trigger, double value);

  bool started_ = false;
  std::optional<std::uint32_t> deviceEventType_;
  std::map<int, Open> open_;  // by instance number
  std::optional<std::int64_t> lookedAtUs_;
  std::optional<std::int64_t> lookAgainUntilUs_;
};

}  // namespace platform::sdl
