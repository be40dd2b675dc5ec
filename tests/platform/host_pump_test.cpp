// The host pump: reads and beeps paid in real time, the wake-ups, the pointer and the presents,
// on a host whose clock, events and picture the test holds.
#include "platform/host_pump.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/pc.h"

namespace platform {
namespace {

constexpr TimeToPay kRead{TimeToPay::Reason::Read, Pc::kReadMicroseconds};

// A host of the test's: a clock that moves only when the pump sleeps or waits, events queued
// by the test, and a record of what the pump asked for.
class TestHost final : public HostPump {
 public:
  using Event = std::function<void(Pc&, TestHost&)>;

  std::int64_t clockUs = 5000000;             // the host's clock has its own origin
  std::vector<Event> queued;                  // taken at the next step
  std::int64_t playerComesAfterUs = 3000000;  // a wait without a deadline ends then
  std::optional<std::int64_t> ownDeadlineInUs;
  bool stale = false;

  std::int64_t sleptUs = 0;
  std::vector<std::optional<int>> waits;
  std::vector<std::optional<Point>> presents;
  std::vector<Point> placed;

  // The host's translation of an event: what a window or a page calls.
  using HostPump::padAxis;
  using HostPump::padButton;
  using HostPump::pointerTo;
  using HostPump::pressButtons;
  using HostPump::releaseAllButtons;
  using HostPump::releaseButtons;

 private:
  std::int64_t hostNowUs() override { return clockUs; }
  void takeHostEvents(Pc& pc) override {
    const std::vector<Event> events = std::move(queued);
    queued.clear();
    for (const Event& event : events) event(pc, *this);
  }
  void sleepFor(const Pc& /*pc*/, std::int64_t us) override {
    sleptUs += us;
    clockUs += us;
  }
  void waitForHostEvent(const Pc& /*pc*/, std::optional<int> timeoutMs) override {
    waits.push_back(timeoutMs);
    if (!queued.empty()) return;
    clockUs += timeoutMs ? std::int64_t{*timeoutMs} * 1000 : playerComesAfterUs;
  }
  bool presentPicture(Pc& pc, std::optional<Point> pointerTip) override {
    pc.display().takeDamage();
    presents.push_back(pointerTip);
    stale = false;
    return true;
  }
  bool pictureStale(const Pc& /*pc*/) const override { return stale; }
  void placeHostPointer(Pc& /*pc*/, Point modePixel) override { placed.push_back(modePixel); }
  std::optional<std::int64_t> hostWakeUpInUs() override { return ownDeadlineInUs; }
};

// A window of 640 x 480 over the mode: host positions are mode pixels.
PictureGeometry plainGeometry(VideoMode mode) {
  return PictureGeometry{{640, 480}, {640, 480}, {modeInfo(mode).width, modeInfo(mode).height}};
}

struct PumpedPc {
  PumpedPc() {
    pc.attach(&host);
    pc.setMode(VideoMode::Vga12h);
  }
  // A read with nothing done in between, as the game's polling loops make them.
  void reads(int count) {
    for (int i = 0; i < count; ++i) pc.readMouse();
  }

  TestHost host;
  Pc pc;
};

TEST(HostPump, ReadsAndBeepsArePaidInRealTimeWithAnAllowance) {
  struct Case {
    std::int64_t paidUntilUs;
    std::int64_t nowUs;
    TimeToPay time;
    Pacing pacing;
  };
  const Case cases[] = {
      {0, 0, kRead, {1000, 0}},         // within the allowance: no sleep
      {4000, 0, kRead, {5000, 1000}},   // ahead by the allowance: the read sleeps
      {2000, 9000, kRead, {10000, 0}},  // a wait since: paid from now on
      {0, 0, {TimeToPay::Reason::Beep, 250000}, {250000, 246000}},
      {0, 0, {TimeToPay::Reason::Beep, -5}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paceTime(c.paidUntilUs, c.nowUs, c.time), c.pacing)
        << c.paidUntilUs << " at " << c.nowUs << " + " << c.time.us;
  }
  // A loop of reads cannot spin: a thousand reads take a second but the allowance, and PC
  // time is real time.
  PumpedPc run;
  run.reads(1000);
  EXPECT_EQ(run.host.sleptUs, 1000000 - kReadAllowanceUs);
  EXPECT_EQ(run.pc.nowUs(), run.host.sleptUs);
}

TEST(HostPump, AWaitLastsUntilTheEarliestDeadlineInWholeMilliseconds) {
  EXPECT_EQ(waitTimeoutMs(std::nullopt, 100), std::nullopt);
  EXPECT_EQ(waitTimeoutMs(100, 100), 0);
  EXPECT_EQ(waitTimeoutMs(99, 100), 0);
  EXPECT_EQ(waitTimeoutMs(101, 100), 1);
  EXPECT_EQ(waitTimeoutMs(1100, 100), 1);
  EXPECT_EQ(waitTimeoutMs(1101, 100), 2);
  EXPECT_EQ(waitTimeoutMs(std::int64_t{1} << 50, 0), 1 << 30);

  PumpedPc run;
  run.pc.waitForInput();  // nothing can come but the player
  run.pc.enableClock();
  run.pc.waitForInput();
  run.host.ownDeadlineInUs = 150000;  // the window's sound device, say
  run.pc.waitForInput();
  run.host.ownDeadlineInUs.reset();
  run.pc.disableClock();
  // A tap: press and release in one batch. The release waits until the press was seen.
  run.host.queued.push_back([](Pc& pc, TestHost& host) {
    host.pressButtons(pc, kLeftButton);
    host.releaseButtons(pc, kLeftButton);
  });
  run.pc.readMouse();
  EXPECT_EQ(run.pc.mouse().hostButtons(), kLeftButton);
  run.pc.waitForInput();
  EXPECT_EQ(run.pc.mouse().hostButtons(), 0);
  ASSERT_EQ(run.host.waits.size(), 4u);
  EXPECT_EQ(run.host.waits[0], std::nullopt);
  // The clock was switched on 3 s into the run: its first run is due at the first timer tick
  // one second later.
  const std::int64_t firstRunUs = 4000000;
  EXPECT_GE(*run.host.waits[1], (firstRunUs - 3000000) / 1000);
  EXPECT_LE(*run.host.waits[1], (firstRunUs - 3000000) / 1000 + 55);
  EXPECT_LE(*run.host.waits[2], 150);
  EXPECT_EQ(run.host.waits[3], HeldButtons::kShortestPressUs / 1000);
}

TEST(HostPump, APointerThatOnlyMovesIsShownOnceAFrameAndItsLastPlaceAtTheFramesEnd) {
  PumpedPc run;
  run.pc.mouse().setPosition(320, 100);
  run.pc.mouse().showPointer();
  run.pc.readMouse();  // the first picture
  ASSERT_EQ(run.host.presents.size(), 1u);
  EXPECT_EQ(run.host.presents.back(), (Point{320, 100}));
  for (int x = 10; x <= 50; x += 10) {
    run.host.queued.push_back([x](Pc& pc, TestHost& host) {
      host.pointerTo(pc, plainGeometry(VideoMode::Vga12h), Point{x, 20});
    });
    run.pc.readMouse();
  }
  EXPECT_EQ(run.host.presents.size(), 1u);  // all within a frame of the first picture
  run.pc.waitForInput();
  ASSERT_EQ(run.host.waits.size(), 1u);
  EXPECT_EQ(run.host.waits[0], kPointerFrameUs / 1000);
  ASSERT_EQ(run.host.presents.size(), 2u);
  EXPECT_EQ(run.host.presents.back(), (Point{50, 20}));
  // A change of the screen, or a host picture to draw again, is shown at once.
  run.pc.display().setPixel(1, 1, 3);
  run.pc.readMouse();
  run.host.stale = true;
  run.pc.readMouse();
  run.pc.readMouse();  // nothing new
  EXPECT_EQ(run.host.presents.size(), 4u);
}

TEST(HostPump, AControllerGivesKeysButtonsAndPointerAndWakesTheWaitForItsRepeats) {
  PumpedPc run;
  run.pc.setPointerUse(PointerUse::Mouse);
  run.pc.mouse().setPosition(100, 100);
  run.host.queued.push_back([](Pc& pc, TestHost& host) {
    host.padButton(pc, 0, PadButton::DpadDown, true);
    host.padButton(pc, 0, PadButton::X, true);
  });
  run.pc.readMouse();
  EXPECT_EQ(run.pc.readKey(), strokeOf(NamedKey::Down));
  EXPECT_EQ(run.pc.mouse().hostButtons(), kRightButton);
  // Nothing else to read: the wait lasts until the repeat is due, and the repeat is there.
  run.pc.waitForInput();
  ASSERT_EQ(run.host.waits.size(), 1u);
  EXPECT_GE(*run.host.waits[0], GamepadInput::kRepeatDelayUs / 1000 - 10);
  EXPECT_LE(*run.host.waits[0], GamepadInput::kRepeatDelayUs / 1000);
  EXPECT_EQ(run.pc.readKey(), strokeOf(NamedKey::Down));
  // The right stick moves the driver's pointer, and the host's follows.
  run.host.queued.push_back([](Pc& pc, TestHost& host) {
    host.padButton(pc, 0, PadButton::DpadDown, false);
    host.padAxis(pc, 0, PadAxis::RightX, 1.0);
  });
  run.pc.readMouse();
  run.host.placed.clear();
  run.pc.waitForInput();
  EXPECT_EQ(run.host.waits.back(), GamepadInput::kPointerStepUs / 1000);
  EXPECT_GT(run.pc.mouse().positionX(), 100);
  run.pc.readMouse();
  EXPECT_EQ(run.host.placed.size(), 1u);
  // Losing the focus lets go of everything: nothing is due any more.
  run.host.queued.push_back([](Pc& pc, TestHost& host) { host.releaseAllButtons(pc); });
  run.pc.readMouse();
  EXPECT_EQ(run.pc.mouse().hostButtons(), 0);
  run.pc.waitForInput();
  EXPECT_EQ(run.host.waits.back(), std::nullopt);
}

TEST(HostPump, ThePictureShowsThePointerOnlyWhereTheDriverShowsIt) {
  Pc pc;
  pc.setMode(VideoMode::Cga04h);
  pc.mouse().setPosition(301, 50);
  EXPECT_EQ(pointerOnPicture(pc), std::nullopt);  // the driver hides it until it is shown
  pc.mouse().showPointer();
  EXPECT_EQ(pointerOnPicture(pc), (Point{150, 50}));  // CGA's driver x counts double
  pc.setMode(VideoMode::Text03h);
  EXPECT_EQ(pointerOnPicture(pc), std::nullopt);  // text modes have no pointer
}

TEST(HostPump, TheHostPointerFollowsWhereTheGamePutsTheDriverAndOnlyThere) {
  PumpedPc run;
  run.pc.readMouse();
  run.host.placed.clear();
  run.pc.mouse().setPosition(100, 50);
  run.pc.readMouse();
  EXPECT_EQ(run.host.placed, (std::vector<Point>{{100, 50}}));
  run.host.queued.push_back([](Pc& pc, TestHost& host) {
    host.pointerTo(pc, plainGeometry(VideoMode::Vga12h), Point{200, 70});
  });
  run.pc.readMouse();
  run.pc.waitForInput();
  EXPECT_EQ(run.pc.readMouse(), (MouseState{0, 200, 70}));
  EXPECT_EQ(run.host.placed.size(), 1u);  // the host's own motion is not echoed back
}

}  // namespace
}  // namespace platform
