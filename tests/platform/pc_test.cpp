// The virtual PC: the clock event, reads that take time, the F12 trap, beeps and the trace.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc.h"
#include "support/test_machine.h"

namespace {

using platform::KeyStroke;
using platform::Pc;
using platform::SystemClock;
using testing_support::runUntilEnd;
using testing_support::TestMachine;

// Checks the virtual PC's time and input, first on SystemClock alone and then through a whole Pc.
// Time is a count of microseconds that tests set directly or that PC calls use up, so due times
// can be compared exactly. The clock handler runs from inside the calls that move time on.
// runUntilEnd gives the exit status of a body that ended the program, or -1 when the body simply
// returned. TestMachine joins a Pc to a scripted front end whose keys arrive at set milliseconds;
// a bare Pc has none.
constexpr std::int64_t kSecond = 1000000;

TEST(SystemClock, TimeOfDayCountsWholeTicks) {
  SystemClock clock(0);
  EXPECT_EQ(clock.ticksSinceMidnight(), 0);
  clock.setNow(54925);  // just short of one tick
  EXPECT_EQ(clock.ticksSinceMidnight(), 0);
  // A tick lasts 54925.4932 us, so 54925 still belongs to tick 0 and 54926 is the first whole
  // microsecond of tick 1.
  clock.setNow(54926);
  EXPECT_EQ(clock.ticksSinceMidnight(), 1);
  EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 0.0549254932);
  clock.setNow(10);  // never backwards
  EXPECT_EQ(clock.nowUs(), 54926);

  SystemClock noon;  // 12:00:00
  EXPECT_EQ(noon.ticksSinceMidnight(), 786520);
  EXPECT_NEAR(noon.secondsSinceMidnight(), 43200.0, 0.055);
}

TEST(SystemClock, WrapsAtMidnight) {
  const std::int64_t lastTickStartUs = 86399942898;  // tick 1,573,039 starts at 86399.94 s
  SystemClock clock(lastTickStartUs);
  EXPECT_EQ(clock.ticksSinceMidnight(), SystemClock::kTicksPerDay - 1);
  // This is 86399.997822 s, about 1 us before the day's 1,573,040 ticks are complete.
  clock.setNow(54924);
  EXPECT_EQ(clock.ticksSinceMidnight(), SystemClock::kTicksPerDay - 1);
  clock.setNow(60000);
  EXPECT_EQ(clock.ticksSinceMidnight(), 0);
  EXPECT_EQ(clock.secondsSinceMidnight(), 0.0);
  clock.setNow(60000 + 24LL * 3600 * kSecond);
  EXPECT_LT(clock.ticksSinceMidnight(), 5);
}

TEST(SystemClock, EventRunsAtTheFirstTickOfEachWholeSecond) {
  SystemClock clock(0);
  clock.enableEvent();
  std::vector<std::int64_t> dueTimes;
  for (int run = 0; run < 3; ++run) {
    // The due time is asked for afresh on each pass, because countEventRun moves it on to the next
    // whole second. 18 ticks are only 0.9887 s, so the first run waits for the 19th.
    dueTimes.push_back(*clock.nextEventDueUs());
    clock.setNow(dueTimes.back());
    clock.countEventRun();
  }
  // 19 ticks (1.0436 s) for the first second, 37 for the second, 55 for the third.
  EXPECT_EQ(dueTimes, (std::vector<std::int64_t>{1043585, 2032244, 3020903}));
  clock.disableEvent();
  EXPECT_FALSE(clock.nextEventDueUs());
}

// The n-th run comes at the first tick by which n whole seconds of ticks have passed since the
// tick the event was switched on in, so five runs take 5.053 s less the part of that first tick
// already gone: never more than one tick past five seconds.
TEST(PcClock, FiveSecondsRunTheHandlerFiveTimesWithQuantisedElapsedTime) {
  // The last launch is just over a second before midnight, so the time of day wraps during the
  // five seconds.
  for (std::int64_t launch : {0LL, 12LL * 3600 * kSecond, 7654321LL, 86399LL * kSecond - 3}) {
    for (std::int64_t enabledAt : {0LL, 123457LL, 54000LL}) {
      platform::PcConfig config;
      config.launchMicrosecondsSinceMidnight = launch;
      Pc pc(config);
      pc.advanceTo(enabledAt);
      pc.enableClock();
      const double start = pc.timeOfDay();
      const std::int64_t enabledUs = pc.nowUs();
      std::vector<double> elapsed;
      pc.setClockHandler([&] {
        double seconds = pc.timeOfDay() - start;
        // After midnight timeOfDay() is below start. Adding a day of ticks, rather than 86400 s,
        // keeps the difference a whole number of ticks.
        if (seconds < 0) seconds += SystemClock::kTicksPerDay * SystemClock::kTickSeconds;
        elapsed.push_back(seconds);
      });
      SCOPED_TRACE(testing::Message() << "launch " << launch << " enabled at " << enabledAt);
      // The fifth run needs 92 ticks, 5.0531 s, less at most one tick: 4.998 s at the earliest, so
      // at 4.99 s there are still four.
      pc.advanceTo(enabledUs + 4 * kSecond + 990000);
      EXPECT_EQ(elapsed.size(), 4u);
      pc.advanceTo(enabledUs + 5 * kSecond + 54926);
      ASSERT_EQ(elapsed.size(), 5u);
      for (std::size_t n = 1; n <= elapsed.size(); ++n) {
        EXPECT_GE(elapsed[n - 1], static_cast<double>(n));
        EXPECT_LT(elapsed[n - 1], static_cast<double>(n) + 0.06);
        EXPECT_EQ(static_cast<int>(elapsed[n - 1]), static_cast<int>(n));
      }
    }
  }
}

TEST(PcClock, DisablingDropsWhatIsPendingAndEnablingStartsAfresh) {
  Pc pc;
  int runs = 0;
  pc.setClockHandler([&] { ++runs; });
  pc.enableClock();
  pc.advanceTo(900000);
  pc.disableClock();
  pc.advanceTo(10 * kSecond);
  EXPECT_EQ(runs, 0);
  pc.enableClock();
  // If the 0.9 s from before the switch-off still counted, a run would come after about 0.1 s.
  pc.advanceTo(pc.nowUs() + 999999);
  EXPECT_EQ(runs, 0);
  pc.advanceTo(pc.nowUs() + 60000);
  EXPECT_EQ(runs, 1);
}

TEST(PcClock, HandlerThatDisablesOrReadsIsNotReentered) {
  TestMachine machine;
  Pc& pc = machine.pc;
  int depth = 0;
  int runs = 0;
  pc.setClockHandler([&] {
    ++depth;
    ++runs;
    EXPECT_EQ(depth, 1);
    for (int i = 0; i < 2000; ++i) pc.readKey();  // two seconds of reads inside the handler
    --depth;
  });
  pc.enableClock();
  pc.advanceTo(3 * kSecond);
  EXPECT_EQ(depth, 0);
  // The second run falls due while the first handler is still reading. It is held until that
  // handler returns, and is not lost.
  EXPECT_GE(runs, 2);

  pc.setClockHandler([&] { pc.disableClock(); });
  pc.enableClock();
  pc.advanceTo(pc.nowUs() + 10 * kSecond);
  EXPECT_FALSE(pc.clock().eventEnabled());
}

// A read with nothing waiting returns empty instead of blocking; the millisecond it costs is what
// carries a polling loop on to the next scripted key.
TEST(PcReads, EachReadTakesOneMillisecond) {
  TestMachine machine;
  Pc& pc = machine.pc;
  machine.charAt(3, 'x');
  EXPECT_FALSE(pc.readKey());
  EXPECT_EQ(pc.nowUs(), 1000);
  pc.readMouse();
  EXPECT_EQ(pc.nowUs(), 2000);
  EXPECT_EQ(pc.readKey(), (KeyStroke{'x', 0}));  // the key arrives at 3 ms
  EXPECT_EQ(pc.nowUs(), 3000);

  Pc bare;  // without a front end time still moves
  bare.readKey();
  bare.readMouse();
  EXPECT_EQ(bare.nowUs(), 2000);
}

TEST(PcReads, F12IsCaughtAheadOfWaitingKeys) {
  TestMachine machine;
  Pc& pc = machine.pc;
  pc.bindF12();
  pc.pressKey({'a', 30});
  pc.pressKey({'b', 48});
  pc.pressKey(platform::kF12Stroke);
  // Once bound, F12 stays out of the key buffer. It ends the program at the next read, before that
  // read can take the 'a'.
  EXPECT_EQ(pc.keyboard().size(), 2u);
  EXPECT_EQ(runUntilEnd([&] { pc.readKey(); }), platform::exit_status::Ended);
  EXPECT_EQ(pc.keyboard().size(), 2u);

  // A key still waiting would make waitForInput return at once, before the F12 at 10 ms.
  pc.keyboard().clear();
  machine.keyAt(10, platform::kF12Stroke);
  EXPECT_EQ(testing_support::endingOf([&] { pc.waitForInput(); })->cause, platform::EndCause::F12);
  EXPECT_EQ(runUntilEnd([&] { pc.readMouse(); }), -1);  // taken once only
}

TEST(PcEnd, AStatusAloneTellsItsCause) {
  // F12 has no row: a read that it ends gives the status Ended too, so the status alone cannot
  // tell the two apart.
  const std::vector<std::pair<int, platform::EndCause>> cases = {
      {platform::exit_status::Ended, platform::EndCause::Ended},
      {platform::exit_status::CannotRun, platform::EndCause::CannotRun},
      {platform::exit_status::ScriptRanOut, platform::EndCause::ScriptRanOut},
      {platform::exit_status::bySignal(15), platform::EndCause::Signal},
  };
  for (const auto& [status, cause] : cases) {
    EXPECT_EQ(platform::ProgramEnd{status}.cause, cause) << status;
    EXPECT_EQ(platform::causeOfStatus(status), cause) << status;
  }
}

TEST(PcReads, AWaitWithAKeyAlreadyWaitingReturnsAtOnce) {
  TestMachine machine;
  Pc& pc = machine.pc;
  pc.pressKey({'a', 30});
  machine.keyAt(500, {'b', 48});
  EXPECT_EQ(runUntilEnd([&] { pc.waitForInput(); }), -1);
  // The wait used no time and left the key in the buffer for a later readKey.
  EXPECT_EQ(pc.nowUs(), 0);
  EXPECT_EQ(pc.keyboard().size(), 1u);
}

TEST(PcReads, F12BeforeBindingIsAnOrdinaryKey) {
  TestMachine machine;
  Pc& pc = machine.pc;
  pc.pressKey(platform::kF12Stroke);
  pc.bindF12();
  EXPECT_EQ(pc.readKey(), platform::kF12Stroke);
}

TEST(PcReads, WaitingWithNothingLeftEndsTheRun) {
  TestMachine machine;
  // With no input left to come the wait could not return, so it ends the program with a status of
  // its own.
  EXPECT_EQ(runUntilEnd([&] { machine.pc.waitForInput(); }), platform::exit_status::ScriptRanOut);
  Pc bare;
  EXPECT_EQ(runUntilEnd([&] { bare.waitForInput(); }), platform::exit_status::ScriptRanOut);
  bare.pressKey({'q', 16});
  EXPECT_EQ(runUntilEnd([&] { bare.waitForInput(); }), -1);
}

TEST(PcTrace, ModesAndBeepsAreTraced) {
  platform::PcConfig config;
  config.acceptedModes = {.vga = false, .ega = true, .cga = true};
  TestMachine machine(config);
  Pc& pc = machine.pc;
  std::vector<std::string> lines;
  pc.setTrace([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_FALSE(pc.setMode(platform::VideoMode::Vga12h));
  EXPECT_TRUE(pc.setMode(platform::VideoMode::Ega10h));
  pc.beep(800, 250);
  EXPECT_TRUE(pc.setMode(platform::VideoMode::Text03h));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"refused 12h", "mode 10h", "beep 800 250", "mode 03h"}));
  EXPECT_EQ(machine.frontEnd.beeps, 1);
  EXPECT_EQ(machine.frontEnd.lastBeep.frequencyHz, 800);
  EXPECT_EQ(pc.nowUs(), 250000);  // the program goes on after the tone
}

TEST(PcTrace, MouseRangeFollowsTheMode) {
  Pc pc;
  pc.setMode(platform::VideoMode::Vga12h);
  EXPECT_EQ(pc.mouse().maxY(), 479);
  pc.setMode(platform::VideoMode::Cga04h);
  // Mode 04h has 320 columns, but the mouse driver counts two for each, so x runs to 639 while y
  // keeps the mode's 200 rows.
  EXPECT_EQ(pc.mouse().maxX(), 639);
  EXPECT_EQ(pc.mouse().maxY(), 199);
}

}  // namespace
