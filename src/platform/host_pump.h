// The host pump: what every front end with a real clock does for the PC, once. It pays the
// PC time of each read and beep in real time, decides when a waiting program is woken, which
// pointer the picture shows and when a picture is presented. A front end built on it (the
// window, the page) only translates its host's events into the devices' entry points and
// presents pictures.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/front_end.h"
#include "platform/gamepad_input.h"
#include "platform/host_mouse.h"
#include "platform/picture_geometry.h"

namespace platform {

// Reads are paced to about 1 ms each, as on the PC, but may run ahead of real time by this
// much: the two or three reads between a wake-up and the next wait then cost no sleep (and no
// wake-up; a browser's suspension lasts a few ms at least), while a loop of reads (a held
// button) still cannot spin.
inline constexpr std::int64_t kReadAllowanceUs = 4000;
// A pointer that only moved is shown at most once a display frame (about 60 a second): a
// mouse may report far more often than a screen can show.
inline constexpr std::int64_t kPointerFrameUs = 16000;

// --- the pump's decisions, as pure functions ---------------------------------------------

// Time to pay from `nowUs` on: the real time the reads and beeps are paid until, and how long
// to sleep first to stay within the allowance.
struct Pacing {
  std::int64_t paidUntilUs;
  std::int64_t sleepUs;  // 0: none
  friend constexpr bool operator==(Pacing, Pacing) = default;
};
Pacing paceTime(std::int64_t paidUntilUs, std::int64_t nowUs, TimeToPay time);

// How long a wait for host events may last, in whole milliseconds rounded up, until the
// earliest of the deadlines (real time); none: until an event, however long; 0: no wait.
std::optional<int> waitTimeoutMs(std::optional<std::int64_t> earliestDueUs, std::int64_t nowUs);

// The mode pixel the pointer's tip is shown on, or none when the picture shows no pointer
// (the driver hides it, or a text mode is set).
std::optional<Point> pointerOnPicture(const Pc& pc);

// --- the pump ---------------------------------------------------------------------------

// PC time runs as real time since launch: each step moves it to the host's clock (never back).
// A read takes the host's queued events, presents what changed, then pays its millisecond; a
// wait presents, blocks in the host until an event or the next deadline (the clock event's
// run, a held button's release, a pointer frame, a deadline of the host's own), then takes
// the events. With the clock event off and nothing held, nothing but the player wakes the
// program.
class HostPump : public FrontEnd {
 public:
  void letTimePass(Pc& pc, TimeToPay time) final;
  void waitForInput(Pc& pc) final;

 protected:
  // --- what the host gives the pump -----------------------------------------------------
  // A monotonic clock, in microseconds from any origin.
  virtual std::int64_t hostNowUs() = 0;
  // Translates every event the host has queued into the devices' entry points (Pc::pressKey,
  // pointerTo, pressButtons...). Runs at every step.
  virtual void takeHostEvents(Pc& pc) = 0;
  // The program is suspended here: sleep `us` whatever comes (the host may round it up).
  virtual void sleepFor(const Pc& pc, std::int64_t us) = 0;
  // The program is suspended here: block until the host has an event queued, or until
  // `timeoutMs` has passed when given (never 0).
  virtual void waitForHostEvent(const Pc& pc, std::optional<int> timeoutMs) = 0;
  // Shows the screen with the pointer's tip on `pointerTip` (a mode pixel) when given. False
  // when nothing could be shown; the pump asks again at a later step.
  virtual bool presentPicture(Pc& pc, std::optional<Point> pointerTip) = 0;
  // The host's picture must be drawn again whatever the screen did (a new size, an exposure).
  virtual bool pictureStale(const Pc& /*pc*/) const { return false; }
  // The game placed the pointer (or a reset centred it): put the host's pointer over that mode
  // pixel, where the host allows it.
  virtual void placeHostPointer(Pc& /*pc*/, Point /*modePixel*/) {}
  // A deadline of the host's own, from now (a sound device to close once it has played, a
  // title to restore).
  virtual std::optional<std::int64_t> hostWakeUpInUs() { return std::nullopt; }

  // --- what the host's translation calls --------------------------------------------------
  // Real time since launch, in the PC's microseconds.
  std::int64_t realNowUs(const Pc& pc);
  // The host's pointer over `hostPosition` of a picture laid out by `geometry`: the driver
  // follows, unless it already lies on that mode pixel.
  void pointerTo(Pc& pc, const PictureGeometry& geometry, Point hostPosition);
  // Presses and releases of driver button bits; a press is held long enough for the game to
  // see it (HeldButtons).
  void pressButtons(Pc& pc, std::uint16_t bits);
  void releaseButtons(Pc& pc, std::uint16_t bits);
  // The host lost the focus: nothing stays held (the controllers' buttons neither).
  void releaseAllButtons(Pc& pc);
  // A controller's button or stick (platform/gamepad_table.h), `pad` the host's number for the
  // controller; what it gives the game follows at once, its repeats and the pointer's motion
  // at the steps after.
  void padButton(Pc& pc, int pad, PadButton button, bool down);
  void padAxis(Pc& pc, int pad, PadAxis axis, double value);
  // The controller was unplugged: what it held is let go.
  void padGone(Pc& pc, int pad);
  // Brings the host's pointer and picture up to date now (before a message box, at the end).
  void showPicture(Pc& pc);

 private:
  void takeEvents(Pc& pc);
  void giveToGame(Pc& pc, const PadOutput& out);
  void followGamePointer(Pc& pc);
  void presentIfChanged(Pc& pc);
  std::optional<std::int64_t> nextWakeUpUs(const Pc& pc);

  std::optional<std::int64_t> launchHostUs_;  // the host's clock at PC time 0
  std::int64_t paidUntilUs_ = 0;
  HeldButtons buttons_;
  GamepadInput pads_;
  Point knownDriverPosition_{-1, -1};  // where the host's pointer last put the driver's
  bool shown_ = false;                 // a picture has been presented
  std::optional<Point> shownPointer_;
  std::int64_t presentedAtUs_ = std::numeric_limits<std::int64_t>::min() / 2;
  std::optional<std::int64_t> pointerDueUs_;  // a pointer move waits to be shown until then
};

}  // namespace platform
