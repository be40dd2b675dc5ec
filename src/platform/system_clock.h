// The system clock: the time of day in timer ticks, and the one-second periodic event.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// 12:00:00, in microseconds since midnight: the time of day a headless run starts at unless
// told otherwise (--clock), so that its runs repeat; also a PC's when none is given.
inline constexpr std::int64_t kHeadlessLaunchTimeUs = 12LL * 3600 * 1000000;

// One timer tick is 0.0549254932 s; the count wraps at midnight after 1,573,040 ticks.
// PC time runs in microseconds since launch; only the PC (through its front end) moves it.
class SystemClock {
 public:
  static constexpr std::int64_t kTickLengthTenthsOfNanoseconds = 549254932;  // 1e-10 s units
  static constexpr double kTickSeconds = 0.0549254932;
  static constexpr std::int64_t kTicksPerDay = 1573040;

  explicit SystemClock(std::int64_t launchMicrosecondsSinceMidnight = kHeadlessLaunchTimeUs);

  std::int64_t nowUs() const { return nowUs_; }
  void setNow(std::int64_t us);  // never moves backwards

  std::int64_t ticksSinceMidnight() const;  // wrapped
  double secondsSinceMidnight() const;      // ticks * kTickSeconds

  // The periodic event. Its n-th run is due at the first timer tick at which at least
  // n whole seconds have passed since it was switched on; switching it off drops what is
  // pending.
  void enableEvent();
  void disableEvent();
  bool eventEnabled() const { return enabled_; }
  std::optional<std::int64_t> nextEventDueUs() const;  // PC time of the next run
  void countEventRun() { ++runs_; }

 private:
  std::int64_t absoluteTicks(std::int64_t us) const;  // not wrapped
  std::int64_t launchUs_;
  std::int64_t nowUs_ = 0;
  bool enabled_ = false;
  std::int64_t enabledAtTick_ = 0;
  std::int64_t runs_ = 0;
};

}  // namespace platform
