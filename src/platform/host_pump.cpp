// The host pump: reads and beeps paid in real time, wake-ups, the pointer and the presents.
#include "platform/host_pump.h"

#include <algorithm>

#include "platform/pc.h"

namespace platform {
namespace {

// Runs the PC along the host's clock through two entry points: one pays for a read or a beep, the
// other blocks until input or a deadline, and both take events, show the picture and move PC time.
// Motions, clicks and controller output end as calls on the mouse driver and the keyboard, with
// button status kept in buttons_. knownDriverPosition_ tells moves the host's pointer made from
// those of the game or a controller, and only the latter place the host's pointer. A postponed
// pointer frame leaves a deadline that the next wait honours.
Point driverPosition(const Pc& pc) {
  return Point{pc.mouse().positionX(), pc.mouse().positionY()};
}

std::optional<std::int64_t> earliest(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

// Idle time earns no credit, since payment starts from the later of the two times. Paid until
// 13500 at 10000, a 1000 us read gives 14500: 4500 ahead, so it sleeps 500.
Pacing paceTime(std::int64_t paidUntilUs, std::int64_t nowUs, TimeToPay time) {
  const std::int64_t paid = std::max(paidUntilUs, nowUs) + std::max<std::int64_t>(time.us, 0);
  const std::int64_t aheadUs = paid - nowUs;
  return Pacing{paid, aheadUs > kReadAllowanceUs ? aheadUs - kReadAllowanceUs : 0};
}

std::optional<int> waitTimeoutMs(std::optional<std::int64_t> earliestDueUs, std::int64_t nowUs) {
  if (!earliestDueUs) return std::nullopt;
  const std::int64_t untilUs = *earliestDueUs - nowUs;
  if (untilUs <= 0) return 0;
  constexpr std::int64_t kLongestMs = 1 << 30;
  // Rounding down would turn 400 us into 0 and spin until the deadline; the cap keeps the result
  // inside an int.
  return static_cast<int>(std::min((untilUs + 999) / 1000, kLongestMs));
}

std::optional<Point> pointerOnPicture(const Pc& pc) {
  if (!pc.mouse().pointerVisible() || !pc.display().info().graphics) return std::nullopt;
  return modePixelOfDriver(driverPosition(pc), pc.display().mode());
}

std::int64_t HostPump::realNowUs(const Pc& pc) {
  const std::int64_t hostUs = hostNowUs();
  // The first call fixes the origin so that real time and PC time agree at that moment, which
  // makes their deadlines comparable.
  if (!launchHostUs_) launchHostUs_ = hostUs - pc.nowUs();
  return hostUs - *launchHostUs_;
}

void HostPump::letTimePass(Pc& pc, TimeToPay time) {
  takeEvents(pc);
  showPicture(pc);
  const Pacing pacing = paceTime(paidUntilUs_, realNowUs(pc), time);
  paidUntilUs_ = pacing.paidUntilUs;
  if (pacing.sleepUs > 0) {
    sleepFor(pc, pacing.sleepUs);
    takeEvents(pc);  // what came meanwhile is there for this read
  }
  // advanceTo sets the clock to whatever it is given, so the maximum is what keeps PC time from
  // going back.
  pc.advanceTo(std::max(pc.nowUs(), realNowUs(pc)));
}

void HostPump::waitForInput(Pc& pc) {
  // Comes before the timeout is worked out, because a postponed pointer frame adds a deadline to
  // it.
  showPicture(pc);
  const std::optional<int> timeoutMs = waitTimeoutMs(nextWakeUpUs(pc), realNowUs(pc));
  // A timeout of 0 means a deadline has already passed: the host is not asked to block, but its
  // events are still taken.
  if (!timeoutMs || *timeoutMs > 0) waitForHostEvent(pc, timeoutMs);
  takeEvents(pc);
  const std::int64_t nowUs = realNowUs(pc);
  paidUntilUs_ = nowUs;  // a wait pays for itself
  pc.advanceTo(std::max(pc.nowUs(), nowUs));
  showPicture(pc);
}

void HostPump::takeEvents(Pc& pc) {
  takeHostEvents(pc);
  const std::int64_t nowUs = realNowUs(pc);
  giveToGame(
      pc, pads_.update(nowUs, pc.pointerUse(), DriverRange{pc.mouse().maxX(), pc.mouse().maxY()}));
  buttons_.update(nowUs);
  pc.mouse().hostSetButtons(buttons_.status());
}

void HostPump::padButton(Pc& pc, int pad, PadButton button, bool down) {
  giveToGame(pc, pads_.button(pad, button, down, pc.pointerUse(), realNowUs(pc)));
}

void HostPump::padAxis(Pc& pc, int pad, PadAxis axis, double value) {
  giveToGame(pc, pads_.axis(pad, axis, value, realNowUs(pc)));
}

void HostPump::padGone(Pc& pc, int pad) {
  giveToGame(pc, pads_.gone(pad));
}

// The controllers' strokes and buttons go where the host's keys and mouse buttons go; their
// pointer moves the driver's, and the host's pointer follows it (followGamePointer).
void HostPump::giveToGame(Pc& pc, const PadOutput& out) {
  for (const KeyStroke stroke : out.strokes) pc.pressKey(stroke);
  // The press goes first, so output carrying both for one button ends with the release.
  if (out.press) pressButtons(pc, out.press);
  if (out.release) releaseButtons(pc, out.release);
  if (out.pointerBy != Point{0, 0}) {
    // knownDriverPosition_ stays as it was, so followGamePointer notices the move.
    pc.mouse().hostMoveTo(pc.mouse().positionX() + out.pointerBy.x,
                          pc.mouse().positionY() + out.pointerBy.y);
  }
}

void HostPump::pointerTo(Pc& pc, const PictureGeometry& geometry, Point hostPosition) {
  const VideoMode mode = pc.display().mode();
  const Point pixel = geometry.modePixelAt(hostPosition);
  if (const std::optional<Point> moved = driverMoveFor(pixel, driverPosition(pc), mode)) {
    pc.mouse().hostMoveTo(moved->x, moved->y);
  }
  // Recorded even when nothing moved, so followGamePointer does not pull the host's pointer back.
  knownDriverPosition_ = driverPosition(pc);
}

void HostPump::pressButtons(Pc& pc, std::uint16_t bits) {
  buttons_.press(bits, realNowUs(pc));
  pc.mouse().hostSetButtons(buttons_.status());
}

void HostPump::releaseButtons(Pc& pc, std::uint16_t bits) {
  buttons_.release(bits, realNowUs(pc));
  pc.mouse().hostSetButtons(buttons_.status());
}

void HostPump::releaseAllButtons(Pc& pc) {
  pads_.allGone();
  // Drops waiting releases too: the shortest press does not apply here.
  buttons_.clear();
  pc.mouse().hostSetButtons(0);
}

void HostPump::showPicture(Pc& pc) {
  followGamePointer(pc);
  presentIfChanged(pc);
}

// The driver's position is the truth: where the game put it, the host's pointer follows.
void HostPump::followGamePointer(Pc& pc) {
  const Point driver = driverPosition(pc);
  // The initial -1, -1 lies outside the driver's range, so without an earlier host motion the
  // first call places the host's pointer.
  if (driver == knownDriverPosition_) return;
  knownDriverPosition_ = driver;
  placeHostPointer(pc, modePixelOfDriver(driver, pc.display().mode()));
}

void HostPump::presentIfChanged(Pc& pc) {
  const std::optional<Point> pointer = pointerOnPicture(pc);
  const bool onlyThePointer = !pictureStale(pc) && !pc.display().damaged();
  if (onlyThePointer && shown_ && pointer == shownPointer_) {
    pointerDueUs_.reset();
    return;
  }
  // The last place of a pointer that moved within the frame is shown when the frame is over.
  const std::int64_t nowUs = realNowUs(pc);
  // Stale or damaged pictures skip this limit.
  if (onlyThePointer && nowUs - presentedAtUs_ < kPointerFrameUs) {
    pointerDueUs_ = nowUs + kPointerFrameUs;
    return;
  }
  pointerDueUs_.reset();
  shown_ = presentPicture(pc, pointer);
  // The old pointer and time stay recorded, and shown_ being false keeps the early return above
  // from taking the picture as done.
  if (!shown_) return;
  shownPointer_ = pointer;
  presentedAtUs_ = nowUs;
}

std::optional<std::int64_t> HostPump::nextWakeUpUs(const Pc& pc) {
  std::optional<std::int64_t> dueUs =
      earliest(pc.clock().nextEventDueUs(), buttons_.nextReleaseUs());
  dueUs = earliest(dueUs, pointerDueUs_);
  dueUs = earliest(dueUs, pads_.nextDueUs());
  if (const std::optional<std::int64_t> hostUs = hostWakeUpInUs()) {
    // The host's deadline counts from now, the others are absolute.
    dueUs = earliest(dueUs, realNowUs(pc) + *hostUs);
  }
  return dueUs;
}

}  // namespace platform
