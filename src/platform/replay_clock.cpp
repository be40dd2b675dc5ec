// The pace of a replay: where PC time may stand at each moment of real time, at the viewer's
// speed, paused or going on, and the status line that tells it.
#include "platform/replay_clock.h"

#include <algorithm>
#include <cstdio>

namespace platform {

// Derives PC time from an anchor, a pair of real and PC time that belong together, plus the real
// time since then scaled by the speed. Changing the speed or the pause state first moves the
// anchor to the present, so the new setting applies only from there on; a jump sets the PC side
// directly. Real times before the anchor count as the anchor itself.
std::int64_t ReplayClock::pcTimeAt(std::int64_t realUs) const {
  if (paused_ || realUs <= anchorRealUs_) return anchorPcUs_;
  return anchorPcUs_ + pcSpanOf(realUs - anchorRealUs_);
}

std::optional<std::int64_t> ReplayClock::realTimeOf(std::int64_t pcUs) const {
  if (pcUs <= anchorPcUs_) return anchorRealUs_;
  if (paused_) return std::nullopt;
  const ReplaySpeed& s = speed();
  // Rounded up: at that real time PC time has got there.
  const std::int64_t span = pcUs - anchorPcUs_;
  // At 16×, a span of 100 needs (100 + 15) / 16 = 7: pcSpanOf(7) is 112, while 6 would give only
  // 96.
  return anchorRealUs_ + (span * s.denominator + s.numerator - 1) / s.numerator;
}

std::int64_t ReplayClock::pcSpanOf(std::int64_t realUs) const {
  return realUs * speed().numerator / speed().denominator;
}

void ReplayClock::anchor(std::int64_t realUs) {
  // Must come before the real side moves, since pcTimeAt measures from the old anchorRealUs_.
  anchorPcUs_ = pcTimeAt(realUs);
  anchorRealUs_ = std::max(anchorRealUs_, realUs);
}

void ReplayClock::togglePause(std::int64_t realUs) {
  // Also drops the paused stretch: paused at 10 s and resumed at 25 s, PC time goes on from where
  // it stood.
  anchor(realUs);
  paused_ = !paused_;
}

bool ReplayClock::faster(std::int64_t realUs) {
  if (speedIndex_ + 1 == kReplaySpeeds.size()) return false;
  // Anchored at the old speed; otherwise 10 s played at 1× would become 20 s on the step to 2×.
  anchor(realUs);
  ++speedIndex_;
  return true;
}

bool ReplayClock::slower(std::int64_t realUs) {
  if (speedIndex_ == 0) return false;
  anchor(realUs);
  --speedIndex_;
  return true;
}

void ReplayClock::jumpTo(std::int64_t realUs, std::int64_t pcUs) {
  anchorRealUs_ = std::max(anchorRealUs_, realUs);
  anchorPcUs_ = pcUs;
}

std::string replayTimeText(std::int64_t us) {
  // Negative times show as 0:00.
  const std::int64_t seconds = us < 0 ? 0 : us / 1000000;
  char text[32];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(seconds / 60),
                  static_cast<int>(seconds % 60));
  }
  return text;
}

std::string replayStatusText(std::int64_t atUs, std::int64_t lengthUs, const ReplaySpeed& speed,
                             ReplayState state) {
  // A position past the end shows as the length.
  std::string text = "Replay " + replayTimeText(std::min(atUs, lengthUs)) + " / " +
                     replayTimeText(lengthUs) + " · " + std::string(speed.name);
  if (state == ReplayState::Paused) text += " · paused";
  if (state == ReplayState::Ended) text += " · end";
  return text;
}

}  // namespace platform
