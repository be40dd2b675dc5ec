// A recording played at its own pace to a viewer: the script player's events and virtual time,
// paced by a host's real clock, shown and heard through the host; the viewer's keys steer it.
#include "platform/headless/replay_player.h"

#include <algorithm>

#include "platform/host_pump.h"
#include "platform/interrupt_signals.h"
#include "platform/pc.h"

namespace platform::headless {

ReplayPlayer::ReplayPlayer(Script script, ReplayHost& host, std::size_t speed)
    : player_(std::move(script)), host_(host), speed_(speed) {}

std::int64_t ReplayPlayer::allowedUs(std::int64_t realUs) const {
  if (step_) return step_->limitUs;
  return clock_->pcTimeAt(realUs) + clock_->pcSpanOf(kReadAllowanceUs);
}

void ReplayPlayer::letTimePass(Pc& pc, TimeToPay time) {
  if (!clock_) clock_.emplace(host_.hostNowUs(), pc.nowUs(), speed_);
  const std::int64_t targetUs = pc.nowUs() + std::max<std::int64_t>(time.us, 0);
  while (true) {
    takeControls(pc);
    const std::int64_t realUs = host_.hostNowUs();
    // A step that reached the next input without the game waiting ends there.
    if (step_ && targetUs > step_->limitUs) endStepAt(realUs, std::max(pc.nowUs(), step_->limitUs));
    if (allowedUs(realUs) >= targetUs) break;
    showPicture(pc, true);
    showStatus(pc, clock_->paused() ? ReplayState::Paused : ReplayState::Playing);
    waitUntil(targetUs);
  }
  showPicture(pc, false);
  showStatus(pc, clock_->paused() && !step_ ? ReplayState::Paused : ReplayState::Playing);
  player_.letTimePass(pc, time);
}

void ReplayPlayer::waitForInput(Pc& pc) {
  if (!clock_) clock_.emplace(host_.hostNowUs(), pc.nowUs(), speed_);
  while (true) {
    takeControls(pc);
    const std::int64_t realUs = host_.hostNowUs();
    // The game waits once it has had the input of a step: the step is over.
    if (step_ && pc.nowUs() >= step_->inputUs) endStepAt(realUs, pc.nowUs());
    const std::optional<std::int64_t> nextUs = player_.nextEventUs();
    if (!nextUs || allowedUs(realUs) >= *nextUs) {
      player_.waitForInput(pc);  // no input left: the recording is over
      return;
    }
    // Meanwhile PC time follows the replay's clock, so the clock event runs on time.
    const std::int64_t mayUs = std::min(allowedUs(realUs), *nextUs);
    if (mayUs > pc.nowUs()) pc.advanceTo(mayUs);
    showPicture(pc, true);
    showStatus(pc, clock_->paused() && !step_ ? ReplayState::Paused : ReplayState::Playing);
    const std::optional<std::int64_t> tickUs = pc.clock().nextEventDueUs();
    waitUntil(tickUs ? std::min(*tickUs, *nextUs) : *nextUs);
  }
}

void ReplayPlayer::beep(const Beep& beep) {
  // The tone keeps pace with the picture: at 2x it lasts half as long.
  const ReplaySpeed& speed = kReplaySpeeds[speedIndex()];
  host_.beep(Beep{beep.frequencyHz, beep.durationMs * speed.denominator / speed.numerator});
}

void ReplayPlayer::takeControls(Pc& pc) {
  if (const int signal = interruptSignal()) {
    viewerEnded_ = true;
    pc.endProgram(exit_status::bySignal(signal));
  }
  for (const ReplayControl asked : host_.takeControls()) control(pc, asked);
}

void ReplayPlayer::control(Pc& pc, ReplayControl asked) {
  const std::int64_t realUs = host_.hostNowUs();
  switch (asked) {
    case ReplayControl::PauseOrGoOn:
      if (step_) endStepAt(realUs, pc.nowUs());
      clock_->togglePause(realUs);
      break;
    case ReplayControl::StepToNextInput:
      if (const std::optional<std::int64_t> inputUs = player_.nextEventUs()) {
        const std::optional<std::int64_t> afterUs = player_.nextEventAfter(*inputUs);
        step_ = Step{*inputUs, afterUs ? *afterUs - 1 : kLongestScriptUs};
      }
      break;
    case ReplayControl::Faster:
      clock_->faster(realUs);
      break;
    case ReplayControl::Slower:
      clock_->slower(realUs);
      break;
    case ReplayControl::StartAgain:
    case ReplayControl::Leave:
      outcome_ =
          asked == ReplayControl::StartAgain ? ReplayOutcome::StartAgain : ReplayOutcome::Left;
      viewerEnded_ = true;
      pc.endProgram(exit_status::Ended);
  }
}

void ReplayPlayer::endStepAt(std::int64_t realUs, std::int64_t pcUs) {
  clock_->jumpTo(realUs, pcUs);
  step_.reset();
}

void ReplayPlayer::showPicture(Pc& pc, bool now) {
  const std::optional<Point> pointer = pointerOnPicture(pc);
  if (!host_.pictureStale() && !pc.display().damaged() && pointer == shownPointer_) return;
  const std::int64_t realUs = host_.hostNowUs();
  if (!now && realUs - presentedAtUs_ < kPointerFrameUs) return;
  host_.present(pc.display(), pointer);
  shown_ = pc.display();
  shownPointer_ = pointer;
  presentedAtUs_ = realUs;
}

void ReplayPlayer::showStatus(const Pc& pc, ReplayState state) {
  const ReplaySpeed& speed = kReplaySpeeds[speedIndex()];
  std::string text = replayStatusText(pc.nowUs(), lengthUs(), speed, state);
  if (text == status_) return;
  status_ = std::move(text);
  host_.showStatus(status_);
}

void ReplayPlayer::waitUntil(std::int64_t pcUs) {
  if (step_) return;  // a step runs on without waiting for the clock
  std::optional<int> timeoutMs;
  if (const std::optional<std::int64_t> realUs = clock_->realTimeOf(pcUs)) {
    timeoutMs = waitTimeoutMs(*realUs, host_.hostNowUs());
    if (*timeoutMs == 0) return;
  }
  host_.waitForViewer(timeoutMs);  // paused: until the viewer acts
}

void ReplayPlayer::programEnding(Pc& /*pc*/, const ProgramEnd& /*end*/) {
  if (viewerEnded_) return;
  // The recording is over: its last picture stays until the viewer leaves or starts again.
  waitForTheViewerAtTheEnd();
}

void ReplayPlayer::waitForTheViewerAtTheEnd() {
  showEndStatus();
  while (!interruptSignalled()) {
    for (const ReplayControl asked : host_.takeControls()) {
      if (asked == ReplayControl::Leave || asked == ReplayControl::StartAgain) {
        outcome_ =
            asked == ReplayControl::StartAgain ? ReplayOutcome::StartAgain : ReplayOutcome::Left;
        return;
      }
      // The speed can still be chosen, for the replay that Home starts again.
      if (clock_ && asked == ReplayControl::Faster) clock_->faster(host_.hostNowUs());
      if (clock_ && asked == ReplayControl::Slower) clock_->slower(host_.hostNowUs());
    }
    showEndStatus();
    if (host_.pictureStale()) host_.present(shown_, shownPointer_);
    host_.waitForViewer(std::nullopt);
  }
}

void ReplayPlayer::showEndStatus() {
  std::string text =
      replayStatusText(lengthUs(), lengthUs(), kReplaySpeeds[speedIndex()], ReplayState::Ended);
  if (text == status_) return;
  status_ = std::move(text);
  host_.showStatus(status_);
}

}  // namespace platform::headless
