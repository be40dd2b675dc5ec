// The way back to the opening screen and the way out through the cyan exit screen.
#include "flow/exit_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "flow/program.h"
#include "support/test_machine.h"
#include "toolkit/palette.h"

namespace flow {
namespace {

// Runs the exit screen and the return to the menu on a virtual PC whose input is queued
// beforehand. The rig first brings the PC into a state worth undoing: VGA graphics, F12 bound,
// clock events on, pointer shown. A test then queues timed input, makes one call inside a helper
// that catches the program's end, and reads the same PC to see what was switched off.
struct ExitRig {
  ExitRig() : program(machine.pc) {
    program.state.adapter = platform::Adapter::Vga;
    program.state.mousePresent = true;
    machine.pc.setTrace([this](std::string_view line) { trace.emplace_back(line); });
    machine.pc.setMode(platform::VideoMode::Vga12h);
    toolkit::applyPalette(program.screen(), 10);
    machine.pc.bindF12();
    machine.pc.enableClock();
    machine.pc.mouse().reset();
    machine.pc.mouse().showPointer();
  }
  // Must stay above program: members are built in declaration order, and program is constructed
  // from machine.pc.
  testing_support::TestMachine machine;
  Program program;
  std::vector<std::string> trace;
};

TEST(ExitProgram, ShowsOneCyanScreenUntilAKeyIsPressed) {
  ExitRig rig;
  rig.machine.mouseAt(100, 10, 10, platform::kLeftButton);  // mouse buttons do not end it
  rig.machine.mouseAt(200, 10, 10, 0);
  rig.machine.mouseAt(300, 10, 10, platform::kRightButton);
  rig.machine.mouseAt(400, 10, 10, 0);
  rig.machine.charAt(900, 'q');
  const std::optional<platform::ProgramEnd> end =
      testing_support::endingOf([&] { exitProgram(rig.program.screen()); });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, platform::exit_status::Ended);
  EXPECT_EQ(end->cause, platform::EndCause::Exit);

  const platform::DisplayAdapter& display = rig.machine.pc.display();
  // 900 ms is the moment of the q, so the four mouse changes at 100 to 400 ms did not end the
  // wait.
  EXPECT_GE(rig.machine.pc.nowUs(), 900'000);
  EXPECT_TRUE(rig.machine.pc.keyboard().empty());  // the key was taken
  EXPECT_EQ(display.mode(), platform::VideoMode::Text03h);
  const std::vector<std::uint8_t>& pixels = display.framebuffer();
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t a) { return a == 3; }));
  EXPECT_EQ(display.paletteRgb()[3], (platform::Rgb{0x00, 0xAA, 0xAA}));
  EXPECT_FALSE(rig.machine.pc.clock().eventEnabled());
  EXPECT_FALSE(rig.machine.pc.mouse().pointerVisible());
  // The rig's own mode call is for 12h, so the single 03h line comes from exitProgram.
  EXPECT_EQ(std::count(rig.trace.begin(), rig.trace.end(), "mode 03h"), 1);
  EXPECT_EQ(rig.machine.frontEnd.notices, std::vector{platform::Notice::ExitScreenWaiting});
}

TEST(ExitProgram, F12EndsItLikeAnyOtherKey) {
  ExitRig rig;
  rig.machine.keyAt(500, platform::kF12Stroke);
  const std::optional<platform::ProgramEnd> end =
      testing_support::endingOf([&] { exitProgram(rig.program.screen()); });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, platform::exit_status::Ended);
  // The status equals that of an ordinary key; only the cause tells F12 apart.
  EXPECT_EQ(end->cause, platform::EndCause::F12);
  EXPECT_EQ(rig.machine.pc.display().mode(), platform::VideoMode::Text03h);
}

TEST(ReturnToMenu, StopsTheClockResetsTheMouseAndWaitsForTheRelease) {
  ExitRig rig;
  rig.machine.mouseAt(0, 320, 400, platform::kLeftButton);  // the click that ended the game
  rig.machine.mouseAt(1500, 320, 400, 0);
  // Lets the press at time 0 take effect, so the button is already down when returnToMenu starts
  // and there is a release to wait for.
  rig.machine.pc.advanceTo(1000);
  EXPECT_EQ(testing_support::runUntilEnd([&] { returnToMenu(rig.program.screen()); }), -1);
  EXPECT_GE(rig.machine.pc.nowUs(), 1'500'000);
  EXPECT_FALSE(rig.machine.pc.clock().eventEnabled());
  EXPECT_FALSE(rig.machine.pc.mouse().pointerVisible());
  EXPECT_EQ(rig.machine.pc.mouse().read().buttons, 0);
}

}  // namespace
}  // namespace flow
