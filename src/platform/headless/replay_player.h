// A recording played at its own pace to a viewer: the script player's events and virtual time,
// paced by a host's real clock, shown and heard through the host; the viewer's keys steer it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/display_adapter.h"
#include "platform/front_end.h"
#include "platform/headless/headless_front_end.h"
#include "platform/headless/script.h"
#include "platform/replay_clock.h"
#include "platform/replay_host.h"

namespace platform::headless {

// How a replay ended for its viewer.
enum class ReplayOutcome : std::uint8_t {
  Left,        // Esc, the window closed, or a signal
  StartAgain,  // Home: the launcher plays it again from the start
};

// The game sees exactly the input the headless player gives it, at the same PC times: only
// when they come in real time is the host's business. PC time follows the replay's clock
// (platform/replay_clock.h) and may run ahead of it by the host pump's read allowance; while
// the game waits, its clock event runs on time, so the Time counter ticks as it did. Space
// pauses and goes on; Right steps to the next input and plays on until the game waits after it
// (paused, or going on as before); + and - change the speed; Home and Esc end the run at once
// (outcome()). When the recording is over the last picture stays, and programEnding waits for
// Home or Esc.
class ReplayPlayer final : public FrontEnd {
 public:
  // It starts at the speed kReplaySpeeds[speed] (a replay started again keeps its speed).
  ReplayPlayer(Script script, ReplayHost& host, std::size_t speed = kNormalReplaySpeed);

  void letTimePass(Pc& pc, TimeToPay time) override;
  void waitForInput(Pc& pc) override;
  void beep(const Beep& beep) override;
  void programEnding(Pc& pc, const ProgramEnd& end) override;
  // The program is about to leave the screen (the launch mode comes back next): what it shows
  // last is shown, and stays.
  void keepLastPicture(Pc& pc) { showPicture(pc, true); }

  ReplayOutcome outcome() const { return outcome_; }
  std::size_t speedIndex() const { return clock_ ? clock_->speedIndex() : speed_; }
  // The PC time of the recording's last input.
  std::int64_t lengthUs() const { return player_.lengthUs(); }

 private:
  // A step to the next input: PC time may run on freely to just before the input after it,
  // until the game waits once it has come.
  struct Step {
    std::int64_t inputUs;
    std::int64_t limitUs;
  };

  std::int64_t allowedUs(std::int64_t realUs) const;
  void takeControls(Pc& pc);
  void control(Pc& pc, ReplayControl control);
  void endStepAt(std::int64_t realUs, std::int64_t pcUs);
  // Presents what changed: `now` whatever the time, else at most once a display frame.
  void showPicture(Pc& pc, bool now);
  void showStatus(const Pc& pc, ReplayState state);
  // Waits for the viewer until the replay's clock reaches `pcUs`.
  void waitUntil(std::int64_t pcUs);
  void waitForTheViewerAtTheEnd();
  void showEndStatus();  // the title at the end, at the speed chosen

  HeadlessFrontEnd player_;
  ReplayHost& host_;
  std::size_t speed_;
  std::optional<ReplayClock> clock_;  // set at the first call, when PC time is known
  std::optional<Step> step_;
  ReplayOutcome outcome_ = ReplayOutcome::Left;
  bool viewerEnded_ = false;  // Home or Esc ended the run (programEnding need not wait)
  // The picture last shown, kept for the host once the program has left it (a new size).
  DisplayAdapter shown_;
  std::optional<Point> shownPointer_;
  std::int64_t presentedAtUs_ = 0;
  std::string status_;
};

}  // namespace platform::headless
