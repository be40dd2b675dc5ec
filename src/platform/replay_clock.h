// The pace of a replay: where PC time may stand at each moment of real time, at the viewer's
// speed, paused or going on, and the status line that tells it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ReplaySpeed {
  int numerator;
  int denominator;
  std::string_view name;  // "¼×"
};

// The speeds + and - step through; a replay starts at 1×.
inline constexpr std::array<ReplaySpeed, 7> kReplaySpeeds{{
    {1, 4, "¼×"},
    {1, 2, "½×"},
    {1, 1, "1×"},
    {2, 1, "2×"},
    {4, 1, "4×"},
    {8, 1, "8×"},
    {16, 1, "16×"},
}};
inline constexpr std::size_t kNormalReplaySpeed = 2;

// PC time follows real time at the speed from an anchor (the last change), or stands still
// while paused. Pure: every answer is a function of the real times it is given.
class ReplayClock {
 public:
  // PC time `pcUs` stands at real time `realUs`, going on at the speed kReplaySpeeds[speed].
  ReplayClock(std::int64_t realUs, std::int64_t pcUs, std::size_t speed = kNormalReplaySpeed)
      : anchorRealUs_(realUs),
        anchorPcUs_(pcUs),
        speedIndex_(std::min(speed, kReplaySpeeds.size() - 1)) {}

  // How far PC time may have come by real time `realUs`.
  std::int64_t pcTimeAt(std::int64_t realUs) const;
  // The real time at which PC time reaches `pcUs` (at once when it has); none while paused.
  std::optional<std::int64_t> realTimeOf(std::int64_t pcUs) const;
  // The PC time that stands for `realUs` of real time at the speed.
  std::int64_t pcSpanOf(std::int64_t realUs) const;

  void togglePause(std::int64_t realUs);
  // One step faster or slower; false at the end of the table.
  bool faster(std::int64_t realUs);
  bool slower(std::int64_t realUs);
  // PC time stands at `pcUs` now (a step to an input); paused or going on as before.
  void jumpTo(std::int64_t realUs, std::int64_t pcUs);

  bool paused() const { return paused_; }
  const ReplaySpeed& speed() const { return kReplaySpeeds[speedIndex_]; }
  std::size_t speedIndex() const { return speedIndex_; }

 private:
  void anchor(std::int64_t realUs);

  std::int64_t anchorRealUs_;
  std::int64_t anchorPcUs_;
  std::size_t speedIndex_;
  bool paused_ = false;
};

// "M:SS" (or "H:MM:SS" from an hour on) of a PC time, whole seconds.
std::string replayTimeText(std::int64_t us);

// The status line: "Replay 0:42 / 2:31 · 1×", then " · paused" or " · end" where it applies.
enum class ReplayState : std::uint8_t { Playing, Paused, Ended };
std::string replayStatusText(std::int64_t atUs, std::int64_t lengthUs, const ReplaySpeed& speed,
                             ReplayState state);

}  // namespace platform
