// The virtual PC: mode sets, reads that let time pass, the F12 trap, the beep and the clock event.
#include "platform/pc.h"

#include <string>

#include "platform/interrupt_signals.h"

namespace platform {

Pc::Pc(const PcConfig& config)
    : display_(config.acceptedModes),
      mouse_(config.mouseDriverInstalled),
      clock_(config.launchMicrosecondsSinceMidnight),
      files_(std::make_unique<FileStore>(config.dataDirectory)) {}

bool Pc::setMode(VideoMode mode) {
  const bool accepted = display_.setMode(mode);
  trace(std::string(accepted ? "mode " : "refused ") + std::string(modeInfo(mode).name));
  if (accepted) {
    const ModeInfo& info = display_.info();
    mouse_.setRange(info.width * info.driverScaleX - 1, info.driverHeight - 1);
  }
  return accepted;
}

void Pc::serviceRead() {
  if (frontEnd_) {
    frontEnd_->letTimePass(*this, TimeToPay{TimeToPay::Reason::Read, kReadMicroseconds});
  } else {
    advanceTo(nowUs() + kReadMicroseconds);
  }
  endOnF12OrSignal();
}

std::optional<KeyStroke> Pc::readKey() {
  serviceRead();
  return keyboard_.pop();
}

MouseState Pc::readMouse() {
  serviceRead();
  return mouse_.read();
}

void Pc::waitForInput() {
  // A key that came during the reads just before is already there to read.
  const bool somethingWaits = !keyboard_.empty() || f12Pending_ || interruptSignalled();
  if (!somethingWaits) {
    if (!frontEnd_) endProgram(exit_status::ScriptRanOut);  // nothing could ever arrive
    frontEnd_->waitForInput(*this);
  }
  endOnF12OrSignal();
}

void Pc::endOnF12OrSignal() {
  // TERM, INT or HUP end the program at once, F12 bound or not.
  if (interruptSignalled()) endProgram(exit_status::bySignal(interruptSignal()));
  if (f12Pending_ && f12Bound_) {
    f12Pending_ = false;
    endProgram(exit_status::Ended, EndCause::F12);
  }
}

void Pc::beep(int frequencyHz, int durationMs) {
  trace("beep " + std::to_string(frequencyHz) + " " + std::to_string(durationMs));
  const std::int64_t us = std::int64_t{durationMs > 0 ? durationMs : 0} * 1000;
  if (frontEnd_) {
    frontEnd_->beep(Beep{frequencyHz, durationMs});
    frontEnd_->letTimePass(*this, TimeToPay{TimeToPay::Reason::Beep, us});
  } else {
    advanceTo(nowUs() + us);
  }
}

void Pc::pressKey(KeyStroke stroke) {
  if (stroke == kF12Stroke && f12Bound_) {
    f12Pending_ = true;
  } else {
    keyboard_.push(stroke);
  }
}

void Pc::advanceTo(std::int64_t us) {
  // A handler that itself lets time pass only moves the clock; its due runs are taken up by
  // the outer loop when the handler returns.
  while (!inClockHandler_) {
    const std::optional<std::int64_t> due = clock_.nextEventDueUs();
    if (!due || *due > us) break;
    clock_.setNow(*due);
    clock_.countEventRun();
    if (clockHandler_) {
      struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
      } guard{inClockHandler_};
      inClockHandler_ = true;
      clockHandler_();
    }
  }
  clock_.setNow(us);
}

void Pc::endProgram(int status) {
  throw ProgramEnd{status};
}

void Pc::endProgram(int status, EndCause cause) {
  throw ProgramEnd{status, cause};
}

EndCause causeOfStatus(int status) {
  switch (status) {
    case exit_status::Ended:
      return EndCause::Ended;
    case exit_status::ScriptRanOut:
      return EndCause::ScriptRanOut;
    default:
      return status >= exit_status::bySignal(1) ? EndCause::Signal : EndCause::CannotRun;
  }
}

}  // namespace platform
