// The pointer operations and the input waits, driven by scheduled keys and mouse states.
#include <gtest/gtest.h>

#include "toolkit/pointer.h"
#include "toolkit_rig.h"

namespace {

using platform::Adapter;
using platform::kLeftButton;
using platform::kRightButton;
using testing_support::runUntilEnd;
using toolkit::ButtonRecord;
using toolkit::KeyCode;
using toolkit::LeftClickCode;
using toolkit::RightClickCode;
using toolkit_testing::ToolkitRig;

// Runs the toolkit's pointer calls and input waits against a simulated mouse, keyboard and clock.
// Each test builds a ToolkitRig, sets or schedules the input by its time in milliseconds, makes
// the call and then checks the returned code, the driver's state or the clock in microseconds. The
// clock tells how long a wait lasted and how many reads it made, which the returned code alone
// can't show.
constexpr std::uint16_t kBothButtons = kLeftButton | kRightButton;

TEST(CenterPointerOn, HalvesGoToTheEvenNeighbour) {
  struct Case {
    Adapter adapter;
    ButtonRecord record;
    int x, y;
  };
  // A half goes to the even number, not always up: 15.5 and 16.5 both become 16, which neither
  // plain rounding up (17) nor cutting off (15) would give. In CGA only y is halved; x is the bare
  // sum, so 0 + 1 stays 1.
  const Case cases[] = {
      {Adapter::Vga, {33, 191, 189, 281}, 111, 236},
      {Adapter::Vga, {33, 10, 190, 21}, 112, 16},  // 111.5 -> 112, 15.5 -> 16
      {Adapter::Ega, {10, 10, 13, 23}, 12, 16},    // 11.5 -> 12, 16.5 -> 16
      {Adapter::Cga, {33, 10, 189, 21}, 222, 16},  // x1 + x2, the doubled centre
      {Adapter::Cga, {0, 10, 1, 23}, 1, 16},
  };
  for (const Case& c : cases) {
    ToolkitRig rig(c.adapter);
    toolkit::centerPointerOn(rig.screen, c.record);
    EXPECT_EQ(rig.machine.pc.mouse().positionX(), c.x);
    EXPECT_EQ(rig.machine.pc.mouse().positionY(), c.y);
  }
}

TEST(PointerWithoutMouse, NothingReachesTheDriverButTimeMoves) {
  ToolkitRig rig(Adapter::Vga, /*mousePresent=*/false);
  platform::MouseDriver& driver = rig.machine.pc.mouse();
  driver.hostMoveTo(300, 200);
  driver.hostSetButtons(kLeftButton);
  // The driver itself has a position and a held button here, so a toolkit call that got through to
  // it would show as a changed counter or a move away from 300, 200.
  const int counter = driver.visibilityCounter();

  toolkit::showPointer(rig.screen);
  toolkit::placePointer(rig.screen, 10, 10);
  toolkit::centerPointerOn(rig.screen, ButtonRecord{0, 0, 99, 99});
  EXPECT_EQ(driver.visibilityCounter(), counter);
  EXPECT_EQ(driver.positionX(), 300);
  EXPECT_EQ(driver.positionY(), 200);

  const std::int64_t before = rig.machine.pc.nowUs();
  const toolkit::PointerReading reading = toolkit::readPointer(rig.screen);
  EXPECT_EQ(reading.buttons, 0);
  EXPECT_EQ(reading.x, 0);
  EXPECT_EQ(reading.y, 0);
  // The reading costs its time even with no mouse; a loop that polls on the simulated clock would
  // otherwise stand still.
  EXPECT_EQ(rig.machine.pc.nowUs(), before + platform::Pc::kReadMicroseconds);

  toolkit::waitRelease(rig.screen);  // a held button is not seen: one read and back
  EXPECT_EQ(rig.machine.pc.nowUs(), before + 2 * platform::Pc::kReadMicroseconds);
}

TEST(PointerWithMouse, ShowHideAndPlaceReachTheDriver) {
  ToolkitRig rig(Adapter::Vga);
  platform::MouseDriver& driver = rig.machine.pc.mouse();
  const int counter = driver.visibilityCounter();
  toolkit::showPointer(rig.screen);
  EXPECT_TRUE(driver.pointerVisible());
  toolkit::hidePointer(rig.screen);
  // One hide undoes one show: the counter must be back at its value from before the pair.
  EXPECT_EQ(driver.visibilityCounter(), counter);
  toolkit::placePointer(rig.screen, 321, 123);
  const toolkit::PointerReading reading = toolkit::readPointer(rig.screen);
  EXPECT_EQ(reading.x, 321);
  EXPECT_EQ(reading.y, 123);
}

TEST(WaitInput, AWaitingKeyBeatsAHeldButtonWithoutReadingTheMouse) {
  ToolkitRig rig(Adapter::Vga);
  // Button and key are both due at time 0, so only the order of the reads inside waitInput decides
  // between them.
  rig.machine.mouseAt(0, 50, 50, kLeftButton);
  rig.machine.charAt(0, 'p');
  EXPECT_EQ(toolkit::waitInput(rig.screen), "p");
  EXPECT_EQ(rig.machine.pc.nowUs(), platform::Pc::kReadMicroseconds);  // one read only
}

TEST(WaitInput, ExtendedKeysAndSingleButtonsGiveTheirCodes) {
  struct Case {
    const char* name;
    std::function<void(testing_support::TestMachine&)> input;
    std::string_view expected;
  };
  const Case cases[] = {
      {"cursor up",
       [](auto& m) {
         // Character 0 marks an extended key, so the scan code alone tells which one it is; Enter
         // below has a character of its own, 13.
         m.keyAt(5, {0, platform::scan::Up});
       },
       toolkit::KeyUp},
      {"enter",
       [](auto& m) {
         m.keyAt(5, {13, platform::scan::Enter});
       },
       toolkit::KeyEnter},
      {"left", [](auto& m) { m.mouseAt(5, 1, 1, kLeftButton); }, LeftClickCode},
      {"right", [](auto& m) { m.mouseAt(5, 1, 1, kRightButton); }, RightClickCode},
  };
  for (const Case& c : cases) {
    ToolkitRig rig(Adapter::Ega);
    c.input(rig.machine);
    EXPECT_EQ(toolkit::waitInput(rig.screen), c.expected) << c.name;
  }
}

TEST(WaitInput, BothButtonsHeldGiveNoClickUntilOneIsLetGo) {
  ToolkitRig rig(Adapter::Vga);
  rig.machine.mouseAt(0, 50, 50, kBothButtons);
  rig.machine.mouseAt(40, 50, 50, kRightButton);
  EXPECT_EQ(toolkit::waitInput(rig.screen), RightClickCode);
  // A click reported for the first state, with both buttons down, would have come back before 40
  // ms.
  EXPECT_GE(rig.machine.pc.nowUs(), 40000);
}

TEST(WaitInput, WaitsForeverOnBothButtons) {
  ToolkitRig rig(Adapter::Vga);
  rig.machine.mouseAt(0, 50, 50, kBothButtons);
  // With nothing else to come the test machine ends the wait as a script that ran out.
  EXPECT_EQ(runUntilEnd([&] { toolkit::waitInput(rig.screen); }),
            platform::exit_status::ScriptRanOut);
}

TEST(WaitInput, AButtonInTheSamePassReplacesTheKey) {
  ToolkitRig rig(Adapter::Vga);
  // The first read of the keyboard (0 to 1 ms) finds nothing; the key and the button both
  // arrive during the next pass.
  rig.machine.charAt(2, 'x');
  rig.machine.mouseAt(2, 50, 50, kLeftButton);
  EXPECT_EQ(toolkit::waitInput(rig.screen), LeftClickCode);
  // The key was taken out of the keyboard and then dropped for the click, so no later wait will
  // return the 'x'.
  EXPECT_TRUE(rig.machine.pc.keyboard().empty());
}

TEST(WaitInput, AStillHeldButtonClicksAgain) {
  ToolkitRig rig(Adapter::Vga);
  rig.machine.mouseAt(0, 50, 50, kLeftButton);
  EXPECT_EQ(toolkit::waitInput(rig.screen), LeftClickCode);
  // No new press is scheduled: waitInput looks at whether a button is down, not at the moment it
  // goes down. A caller that wants one click per press has to call waitRelease in between.
  EXPECT_EQ(toolkit::waitInput(rig.screen), LeftClickCode);
}

TEST(WaitInput, WithoutMouseButtonsAreIgnored) {
  ToolkitRig rig(Adapter::Cga, /*mousePresent=*/false);
  rig.machine.mouseAt(0, 50, 50, kLeftButton);
  // The button is down from the start, yet the wait lasts until this key arrives.
  rig.machine.charAt(30, 'q');
  EXPECT_EQ(toolkit::waitInput(rig.screen), "q");
}

TEST(WaitRelease, ReturnsOnceNoButtonIsHeld) {
  ToolkitRig rig(Adapter::Vga);
  rig.machine.mouseAt(0, 50, 50, kLeftButton);
  // Going from one button to two is no release; the wait goes on until the state is 0.
  rig.machine.mouseAt(10, 50, 50, kBothButtons);
  rig.machine.mouseAt(25, 50, 50, 0);
  toolkit::waitRelease(rig.screen);
  EXPECT_EQ(rig.machine.pc.nowUs(), 25000);  // the read that saw nothing held ended at 25 ms
}

}  // namespace
