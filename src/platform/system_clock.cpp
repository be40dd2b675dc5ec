// The system clock: timer ticks since midnight and the due times of the periodic event.
#include "platform/system_clock.h"

namespace platform {

namespace {

constexpr std::int64_t kUnitsPerMicrosecond = 10000;  // 1e-10 s units
constexpr std::int64_t kUnitsPerSecond = 10000000000;

constexpr std::int64_t ceilDivide(std::int64_t numerator, std::int64_t denominator) {
  return numerator >= 0 ? (numerator + denominator - 1) / denominator : -(-numerator / denominator);
}

constexpr std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator) {
  return numerator >= 0 ? numerator / denominator : -ceilDivide(-numerator, denominator);
}

}  // namespace

SystemClock::SystemClock(std::int64_t launchMicrosecondsSinceMidnight)
    : launchUs_(launchMicrosecondsSinceMidnight) {}

void SystemClock::setNow(std::int64_t us) {
  if (us > nowUs_) nowUs_ = us;
}

std::int64_t SystemClock::absoluteTicks(std::int64_t us) const {
  return floorDivide((launchUs_ + us) * kUnitsPerMicrosecond, kTickLengthTenthsOfNanoseconds);
}

std::int64_t SystemClock::ticksSinceMidnight() const {
  const std::int64_t ticks = absoluteTicks(nowUs_) % kTicksPerDay;
  return ticks < 0 ? ticks + kTicksPerDay : ticks;
}

double SystemClock::secondsSinceMidnight() const {
  return static_cast<double>(ticksSinceMidnight()) * kTickSeconds;
}

void SystemClock::enableEvent() {
  enabled_ = true;
  enabledAtTick_ = absoluteTicks(nowUs_);
  runs_ = 0;
}

void SystemClock::disableEvent() {
  enabled_ = false;
  runs_ = 0;
}

// The run is due at the first tick k with (k - k0) ticks >= (runs + 1) seconds, and it runs
// at the first microsecond of that tick.
std::optional<std::int64_t> SystemClock::nextEventDueUs() const {
  if (!enabled_) return std::nullopt;
  const std::int64_t ticksNeeded =
      ceilDivide((runs_ + 1) * kUnitsPerSecond, kTickLengthTenthsOfNanoseconds);
  const std::int64_t dueTick = enabledAtTick_ + ticksNeeded;
  return ceilDivide(dueTick * kTickLengthTenthsOfNanoseconds, kUnitsPerMicrosecond) - launchUs_;
}

}  // namespace platform
