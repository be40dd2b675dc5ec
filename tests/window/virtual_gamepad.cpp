// The game with a virtual controller plugged in (SDL's virtual joystick), played from a pad
// script by a thread of its own while the game runs in the window, for the real-window tests.
// Usage: virtual_gamepad PAD_SCRIPT [KARNOLITH OPTION]...      or: virtual_gamepad --guid
// The pad script holds one command a line (blank lines and lines starting with # are skipped):
//   wait SECONDS          press NAME      release NAME      tap NAME [TIMES] (a trigger too)
//   axis NAME VALUE       (VALUE from -1 to 1; a trigger from 0 to 1)
//   raw INDEX down|up     (the joystick's own button INDEX, below any mapping)
//   plug                  unplug          (the controller comes and goes)
// NAME is SDL's name of a controller button or axis (a, b, x, y, back, start, dpup, dpdown,
// dpleft, dpright, leftshoulder, rightstick, ..., leftx, righty, lefttrigger, ...). The
// controller is plugged in when the script starts, once the game has started its controllers.
// --guid prints the GUID SDL gives the virtual controller (for SDL_GAMECONTROLLERCONFIG).
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "launcher/launch.h"

namespace {

constexpr int kButtons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
constexpr int kAxes = SDL_CONTROLLER_AXIS_MAX;
constexpr auto kTapHeld = std::chrono::milliseconds(60);
constexpr auto kBetweenTaps = std::chrono::milliseconds(140);

std::atomic<bool> scriptDone{false};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "virtual_gamepad: %s\n", message.c_str());
  std::_Exit(2);
}

// A controller whose buttons and axes are SDL's own in SDL's order, so that SDL maps it as a
// game controller by itself.
int plugIn() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = kAxes;
  desc.nbuttons = kButtons;
  desc.vendor_id = 0x1209;
  desc.product_id = 0x4b4c;
  desc.button_mask = (1u << kButtons) - 1;
  desc.axis_mask = (1u << kAxes) - 1;
  desc.name = "Karnolith test controller";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) fail(std::string("cannot attach the virtual controller: ") + SDL_GetError());
  return index;
}

class Pad {
 public:
  void plug() {
    index_ = plugIn();
    joystick_ = SDL_JoystickOpen(index_);
    if (!joystick_) fail(std::string("cannot open the virtual controller: ") + SDL_GetError());
  }
  void unplug() {
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
  }
  // A button, or a trigger pulled all the way and let go.
  void button(const std::string& name, bool down) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID && button < kButtons) {
      raw(button, down);
    } else if (name == "lefttrigger" || name == "righttrigger") {
      axis(name, down ? 1.0 : 0.0);
    } else {
      fail("no button named " + name);
    }
  }
  void raw(int index, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, index, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void axis(const std::string& name, double value) {
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) fail("no axis named " + name);
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value * 32767));
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

void sleepSeconds(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void play(const std::vector<std::string>& lines) {
  // The game starts its controllers once its window is open.
  while (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) sleepSeconds(0.01);
  Pad pad;
  pad.plug();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (i + 1 == lines.size()) scriptDone = true;  // the game may end with this command
    std::istringstream words(line);
    std::string command;
    std::string name;
    words >> command;
    if (command.empty() || command[0] == '#') continue;
    if (command == "wait") {
      double seconds = 0;
      words >> seconds;
      sleepSeconds(seconds);
    } else if (command == "press" || command == "release") {
      words >> name;
      pad.button(name, command == "press");
    } else if (command == "tap") {
      int times = 1;
      words >> name >> times;
      for (int tap = 0; tap < times; ++tap) {
        pad.button(name, true);
        std::this_thread::sleep_for(kTapHeld);
        pad.button(name, false);
        std::this_thread::sleep_for(kBetweenTaps);
      }
    } else if (command == "axis") {
      double value = 0;
      words >> name >> value;
      pad.axis(name, value);
    } else if (command == "raw") {
      int index = 0;
      std::string state;
      words >> index >> state;
      pad.raw(index, state == "down");
    } else if (command == "plug") {
      pad.plug();
    } else if (command == "unplug") {
      pad.unplug();
    } else {
      fail("unknown command: " + line);
    }
  }
  scriptDone = true;
}

int printGuid() {
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  if (SDL_Init(SDL_INIT_JOYSTICK) != 0) fail(SDL_GetError());
  const int index = plugIn();
  char guid[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  std::printf("%s\n", guid);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--guid") return printGuid();
  if (argc < 2) fail("usage: virtual_gamepad PAD_SCRIPT [KARNOLITH OPTION]...");
  std::ifstream script(argv[1]);
  if (!script) fail(std::string("cannot read ") + argv[1]);
  std::vector<std::string> lines;
  for (std::string line; std::getline(script, line);) lines.push_back(line);

  std::thread(play, lines).detach();
  // The game's own command line: the program's name, then the options after the pad script.
  std::vector<char*> arguments{argv[0]};
  for (int i = 2; i < argc; ++i) arguments.push_back(argv[i]);
  const int status = launcher::runKarnolith(static_cast<int>(arguments.size()), arguments.data());
  if (!scriptDone) std::fprintf(stderr, "virtual_gamepad: the game ended before the pad script\n");
  std::fflush(nullptr);
  std::_Exit(status);  // the script's thread may still hold SDL: no clean-up after the game's
}
