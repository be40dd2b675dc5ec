// The virtual PC: the devices the game talks to, and the one place where time moves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display_adapter.h"
#include "platform/front_end.h"
#include "platform/gamepad_table.h"
#include "platform/keyboard_buffer.h"
#include "platform/mouse_driver.h"
#include "platform/speaker.h"
#include "platform/system_clock.h"
#include "platform/text_files.h"

namespace platform {

namespace exit_status {
inline constexpr int Ended = 0;      // the game ended itself (EXIT, Boss, F12, window closed)
inline constexpr int CannotRun = 1;  // no usable graphics mode, unreadable setup file
inline constexpr int Usage = 2;      // bad command line or script
inline constexpr int ScriptRanOut = 3;
// Ended by TERM, INT or HUP (after its clean-up the program ends by that signal again).
inline constexpr int bySignal(int signal) {
  return 128 + signal;
}
}  // namespace exit_status

// How the program came to its end, as a front end may tell the player (the page blanks itself
// for Boss, as the screen is, and says the others).
enum class EndCause : std::uint8_t {
  Ended,         // the game ended itself otherwise (the window was closed)
  F12,           // the F12 key, anywhere
  Exit,          // EXIT, then a key on the exit screen
  Boss,          // the Boss button: the screen blanked
  CannotRun,     // the game could not run (status 1)
  ScriptRanOut,  // headless: the script ran out while the game waited (status 3)
  Signal,        // TERM, INT or HUP
};

// The cause a status alone tells: 0 is the game's own end, whichever way it came.
EndCause causeOfStatus(int status);

// Thrown by Pc::endProgram and caught only in main: the one way out of the program.
struct ProgramEnd {
  // A status alone: its cause is what the status tells.
  ProgramEnd(int endStatus) : status(endStatus), cause(causeOfStatus(endStatus)) {}  // NOLINT
  ProgramEnd(int endStatus, EndCause endCause) : status(endStatus), cause(endCause) {}
  int status;
  EndCause cause;
};

struct PcConfig {
  AcceptedModes acceptedModes;
  bool mouseDriverInstalled = true;
  std::int64_t launchMicrosecondsSinceMidnight = kHeadlessLaunchTimeUs;
  std::filesystem::path dataDirectory = ".";
};

class Pc {
 public:
  explicit Pc(const PcConfig& config = {});

  DisplayAdapter& display() { return display_; }
  const DisplayAdapter& display() const { return display_; }
  MouseDriver& mouse() { return mouse_; }
  const MouseDriver& mouse() const { return mouse_; }
  KeyboardBuffer& keyboard() { return keyboard_; }
  const KeyboardBuffer& keyboard() const { return keyboard_; }
  SystemClock& clock() { return clock_; }
  const SystemClock& clock() const { return clock_; }
  FileStore& files() { return *files_; }
  void setFileStore(std::unique_ptr<FileStore> files) { files_ = std::move(files); }

  void attach(FrontEnd* frontEnd) {
    frontEnd_ = frontEnd;
    if (frontEnd_) frontEnd_->attached(*this);
  }
  FrontEnd* frontEnd() const { return frontEnd_; }
  void setTrace(std::function<void(std::string_view)> trace) { trace_ = std::move(trace); }
  void trace(std::string_view line) const {
    if (trace_) trace_(line);
  }
  // Where messages for the player go (a save that failed, a file that was not loaded): one
  // line each, without the program's name. The launcher sends them to standard error.
  void setErrorSink(std::function<void(std::string_view)> sink) { errorSink_ = std::move(sink); }
  void reportError(std::string_view message) const {
    if (errorSink_) errorSink_(message);
  }

  // Tells the front end of a moment the picture gives no sign of (platform/front_end.h).
  void notify(Notice notice) {
    if (frontEnd_) frontEnd_->notify(*this, notice);
  }

  // Tells the front end that a game was won or lost (platform/front_end.h).
  void reportGameResult(const GameResult& result) {
    if (frontEnd_) frontEnd_->gameEnded(*this, result);
  }

  // Whether the game plays with the mouse (start-up decides): a controller's X then holds the
  // right button and its right stick moves the pointer; without, X is Space.
  void setPointerUse(PointerUse use) { pointerUse_ = use; }
  PointerUse pointerUse() const { return pointerUse_; }

  // --- video BIOS ------------------------------------------------------------------
  // Sets the mode (traced as "mode 12h" or "refused 12h") and the mouse driver's range.
  bool setMode(VideoMode mode);

  // --- reads: each takes 1 ms of PC time and checks the F12 binding, the interrupt signals
  // (platform/interrupt_signals.h) and the clock ---------------------------------------
  std::optional<KeyStroke> readKey();
  MouseState readMouse();  // mouse driver function 3
  // Nothing was there to read: block until there may be (see FrontEnd::waitForInput).
  void waitForInput();

  // --- speaker: the program goes on after the tone, as after a BIOS beep ---------------
  void beep(int frequencyHz, int durationMs);

  // --- the keyboard trap -------------------------------------------------------------
  // The front ends hand every key stroke here. F12 is caught when it is pressed, ahead of
  // keys still waiting in the buffer; it ends the program at the next read once bound.
  void pressKey(KeyStroke stroke);
  void bindF12() { f12Bound_ = true; }
  bool f12Bound() const { return f12Bound_; }

  // --- the one-second clock event ------------------------------------------------------
  void setClockHandler(std::function<void()> handler) { clockHandler_ = std::move(handler); }
  void enableClock() { clock_.enableEvent(); }
  void disableClock() { clock_.disableEvent(); }
  // Moves PC time forward to `us`, running each due run of the clock event at its time.
  void advanceTo(std::int64_t us);
  std::int64_t nowUs() const { return clock_.nowUs(); }
  double timeOfDay() const { return clock_.secondsSinceMidnight(); }

  // Ends the program: unwinds to main, which restores the launch mode and returns `status`;
  // `cause` says which way it came, where the status alone does not tell.
  [[noreturn]] void endProgram(int status);
  [[noreturn]] void endProgram(int status, EndCause cause);

  static constexpr std::int64_t kReadMicroseconds = 1000;

 private:
  void serviceRead();
  void endOnF12OrSignal();

  DisplayAdapter display_;
  MouseDriver mouse_;
  KeyboardBuffer keyboard_;
  SystemClock clock_;
  std::unique_ptr<FileStore> files_;
  FrontEnd* frontEnd_ = nullptr;
  std::function<void(std::string_view)> trace_;
  std::function<void(std::string_view)> errorSink_;
  std::function<void()> clockHandler_;
  bool f12Pending_ = false;
  bool f12Bound_ = false;
  bool inClockHandler_ = false;
  PointerUse pointerUse_ = PointerUse::KeyboardOnly;
};

}  // namespace platform
