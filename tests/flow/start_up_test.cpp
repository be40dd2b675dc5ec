// Start-up: the command tail, the probe, the setup file and what start-up leaves in force.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "flow/program.h"
#include "flow/start_up.h"
#include "support/test_machine.h"

namespace {

using platform::Adapter;

// An empty forced value means that the letter asks for no profile and the one found by the probe
// stands.
struct TailCase {
  const char* tail;
  std::optional<Adapter> forced;
  bool refusesMouse;
};

TEST(CommandTail, FirstLetterForcesAProfileLastLetterRefusesTheMouse) {
  // Only the two ends of the tail count, in either case. A lone "N" is first and last at once: it
  // forces nothing but refuses the mouse. In "n " the last character is a blank, and in "Cn x" it
  // is an x, so neither refuses the mouse.
  const TailCase cases[] = {
      {"", std::nullopt, false},     {"c", Adapter::Cga, false}, {"C", Adapter::Cga, false},
      {"e", Adapter::Ega, false},    {"E", Adapter::Ega, false}, {"v", Adapter::Vga, false},
      {"V", Adapter::Vga, false},    {"N", std::nullopt, true},  {"n", std::nullopt, true},
      {"v n", Adapter::Vga, true},   {"vn", Adapter::Vga, true}, {"cN", Adapter::Cga, true},
      {"n ", std::nullopt, false},   {"x", std::nullopt, false}, {"hello", std::nullopt, false},
      {"Cn x", Adapter::Cga, false},
  };
  for (const TailCase& c : cases) {
    const flow::TailLetters letters = flow::readCommandTail(c.tail);
    EXPECT_EQ(letters.forcedAdapter, c.forced) << '"' << c.tail << '"';
    EXPECT_EQ(letters.refusesMouse, c.refusesMouse) << '"' << c.tail << '"';
  }
}

// Start-up on a test machine, from the launch on: the program's record, the machine and the
// trace. With no input scheduled, the first wait for input ends the run with status 3.
struct StartUpRun {
  // The trace is hooked up here, before startUp runs, so the first mode tried is already in it.
  // The hook holds this object's address, so a run must stay where it was built.
  explicit StartUpRun(const platform::PcConfig& config) : machine(config), program(machine.pc) {
    machine.pc.setTrace([this](std::string_view line) { trace.emplace_back(line); });
  }
  int run(std::string commandTail) {
    program.commandTail = std::move(commandTail);
    // A fixed seed keeps the runs alike; a test of the clock's seed has to clear it first.
    program.seedOverride = 1;
    return testing_support::runUntilEnd([this] { flow::startUp(program); });
  }

  // The order of these members matters: pc and program are built from machine, so machine must be
  // declared before them.
  testing_support::TestMachine machine;
  platform::Pc& pc = machine.pc;
  flow::Program program;
  std::vector<std::string> trace;
};

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test's name keep tests that run side by side out of each other's
    // folders.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("start_up_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a folder of the same name, and an old zr.def in it
    // would change what start-up finds.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Call this before the run. Binary mode keeps each \r\n as written, and the stream closes at the
  // end of the statement, so start-up finds the whole file.
  void writeSetupFile(std::string_view bytes) {
    std::ofstream(folder_ / "zr.def", std::ios::binary) << bytes;
  }
  platform::PcConfig config() const {
    platform::PcConfig config;
    config.dataDirectory = folder_;
    return config;
  }

  std::filesystem::path folder_;
};

TEST_F(StartUp, WithoutASetupFileTheDefaultsAndTheRichestProfileApply) {
  StartUpRun run(config());
  EXPECT_EQ(run.run(""), platform::exit_status::ScriptRanOut);
  const flow::ProgramState& state = run.program.state;
  EXPECT_EQ(state.adapter, platform::Adapter::Vga);
  EXPECT_TRUE(state.mousePresent);
  // These are 14 rows, 16 columns, 35 mines, 10 pieces of gold and colour 10.
  EXPECT_EQ(state.options, (game::BoardOptions{14, 16, 35, 10, 10}));
  EXPECT_EQ(state.carriedLine, "");
  EXPECT_EQ(run.program.helpLines[16], "   Video Graphics Array (VGA)");
  EXPECT_EQ(run.program.helpLines[17], "          with a mouse");
  EXPECT_TRUE(run.pc.f12Bound());
  EXPECT_FALSE(run.pc.clock().eventEnabled());
  ASSERT_FALSE(run.trace.empty());
  // The probe tries mode 12h first, and with the standard configuration it is accepted.
  EXPECT_EQ(run.trace.front(), "mode 12h");
}

TEST_F(StartUp, TheTailForcesCgaAfterTheProbe) {
  StartUpRun run(config());
  run.run("c");
  EXPECT_EQ(run.program.state.adapter, platform::Adapter::Cga);
  EXPECT_EQ(run.program.profile().maxRows, 15);
  EXPECT_EQ(run.program.profile().maxColumns, 30);
  EXPECT_EQ(run.pc.display().mode(), platform::VideoMode::Cga04h);
  ASSERT_GE(run.trace.size(), 2u);
  // The probe's mode comes first and the forced one second, so the letter is obeyed after the
  // probe, not instead of it.
  EXPECT_EQ(run.trace[0], "mode 12h");
  EXPECT_EQ(run.trace[1], "mode 04h");
  EXPECT_EQ(run.program.helpLines[16], "  Color Graphics Adaptor (CGA)");
}

// Two causes lead to the same result: the letter N with a driver in place, and no driver with a
// tail that says nothing of the mouse. In neither case does the mouse affect the choice of
// profile.
TEST_F(StartUp, TheMouseIsRefusedByTheTailOrMissingWithoutADriver) {
  {
    StartUpRun run(config());
    run.run("N");
    EXPECT_EQ(run.program.state.adapter, platform::Adapter::Vga);
    EXPECT_FALSE(run.program.state.mousePresent);
    EXPECT_FALSE(run.program.screen().mousePresent);
    EXPECT_EQ(run.program.helpLines[17], "         with no mouse");
  }
  platform::PcConfig noDriver = config();
  noDriver.mouseDriverInstalled = false;
  StartUpRun run(noDriver);
  run.run("e");
  EXPECT_EQ(run.program.state.adapter, platform::Adapter::Ega);
  EXPECT_FALSE(run.program.state.mousePresent);
  EXPECT_EQ(run.program.helpLines[16], "Enhanced Graphics Adaptor (EGA)");
}

TEST_F(StartUp, ValuesFromTheSetupFileAreBroughtIntoTheLimitsOfTheFinalProfile) {
  // 20 rows and 31 columns fit VGA but not CGA, which the tail letter asks for.
  writeSetupFile("keep me, \"as is\"\r\n 63 \r\n 40 \r\n 12 \r\n 31 \r\n 20 \r\n");
  StartUpRun vga(config());
  vga.run("");
  // The file holds the carried line, then colour, mines, gold, columns and rows, while
  // BoardOptions starts with the rows; that is why the numbers stand in another order here. Blanks
  // around the numbers do no harm, and quotes in the carried line are kept.
  EXPECT_EQ(vga.program.state.options, (game::BoardOptions{20, 31, 40, 12, 63}));
  EXPECT_EQ(vga.program.state.carriedLine, "keep me, \"as is\"");

  // The same file now gives 15 rows instead of 20 and 30 columns instead of 31. Limits taken from
  // the probed VGA profile would have let both values through.
  StartUpRun cga(config());
  cga.run("c");
  EXPECT_EQ(cga.program.state.options.rows, 15);
  EXPECT_EQ(cga.program.state.options.columns, 30);
}

TEST_F(StartUp, ThePaletteIsSetUpAfterTheTailLetterInVgaAndEgaOnly) {
  writeSetupFile("\r\n 20 \r\n 35 \r\n 10 \r\n 16 \r\n 14 \r\n");  // COLOR 20, brown
  // A forced mode resets the palette, so it is set up only once the profile is final.
  for (const char* tail : {"", "e", "v"}) {
    StartUpRun run(config());
    run.run(tail);
    const platform::DisplayAdapter& display = run.pc.display();
    // The 20 on the file's second line reaches both attribute 0 and the border. The attributes
    // checked after these have colours that differ from it.
    EXPECT_EQ(display.attributeColor(0), 20) << '"' << tail << '"';
    EXPECT_EQ(display.borderColor(), 20) << '"' << tail << '"';
    EXPECT_EQ(display.attributeColor(1), 0) << '"' << tail << '"';
    EXPECT_EQ(display.attributeColor(2), 7) << '"' << tail << '"';
    EXPECT_EQ(display.attributeColor(3), 63) << '"' << tail << '"';
    EXPECT_EQ(display.attributeColor(14), 54) << '"' << tail << '"';
  }
  // CGA keeps the mode's own colours whatever COLOR holds: black, cyan, magenta, white.
  StartUpRun cga(config());
  cga.run("c");
  EXPECT_EQ(cga.pc.display().cgaBackground(), 0);
  EXPECT_EQ(cga.pc.display().cgaPalette(), 1);
  EXPECT_EQ(cga.pc.display().textColor(), 3);
}

TEST_F(StartUp, AShortSetupFileEndsTheProgramWithError62) {
  // The file stops after the carried line, the colour and the mines; gold, columns and rows are
  // lacking.
  writeSetupFile("\r\n 10 \r\n 35 \r\n");
  StartUpRun run(config());
  // The key must be scheduled before the run: with no input to come, a wait would end it with
  // status 3 instead of CannotRun.
  run.machine.keyAt(0, platform::kF12Stroke);
  EXPECT_EQ(run.run(""), platform::exit_status::CannotRun);
  // The number was printed at the text position (1, 1) as " 62 " before the end.
  const platform::DisplayAdapter& display = run.pc.display();
  // Columns count from 1 and a cell is 8 by 16 pixels, so column 2 covers x from 8 to 15 in the
  // top text line.
  auto cellHasInk = [&display](int column) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (display.pixel((column - 1) * 8 + x, y) != 0) return true;
      }
    }
    return false;
  };
  // The text " 62 " fills four cells: a blank, the 6, the 2 and a blank, so just the middle two
  // have ink.
  EXPECT_FALSE(cellHasInk(1));
  EXPECT_TRUE(cellHasInk(2));
  EXPECT_TRUE(cellHasInk(3));
  EXPECT_FALSE(cellHasInk(4));
}

TEST_F(StartUp, NoUsableGraphicsModeOrARefusedForcedModeCannotRun) {
  platform::PcConfig none = config();
  // The flags stand for the modes 12h, 10h and 04h in that order, which is also the order in which
  // the probe tries them.
  none.acceptedModes = {false, false, false};
  StartUpRun blind(none);
  EXPECT_EQ(blind.run(""), platform::exit_status::CannotRun);
  // With no mode accepted there is no profile at all, so the adapter stays empty rather than
  // holding a default.
  EXPECT_EQ(blind.program.state.adapter, std::nullopt);
  EXPECT_EQ(blind.trace, (std::vector<std::string>{"refused 12h", "refused 10h", "refused 04h"}));

  platform::PcConfig egaOnly = config();
  egaOnly.acceptedModes = {false, true, false};
  StartUpRun forced(egaOnly);
  EXPECT_EQ(forced.run("v"), platform::exit_status::CannotRun);
  // The probe had settled on 10h; the last entry is the attempt made for the letter v. Its refusal
  // ends the program, with no return to the mode that worked.
  EXPECT_EQ(forced.trace, (std::vector<std::string>{"refused 12h", "mode 10h", "refused 12h"}));
}

TEST_F(StartUp, TheSeedComesFromTheClockUnlessGiven) {
  platform::PcConfig at = config();
  // The launch is at 1:02:03 and a half. The whole seconds are 3600 + 120 + 3 = 3723, and the half
  // second is dropped, not rounded up to 3724.
  at.launchMicrosecondsSinceMidnight = (3600LL + 2LL * 60 + 3) * 1000000 + 500000;
  StartUpRun run(at);
  run.program.seedOverride = std::nullopt;
  EXPECT_EQ(flow::randomSeed(run.program), 3723u);
  // The clock has not changed, so the 99 shows that a given seed goes before it.
  run.program.seedOverride = 99;
  EXPECT_EQ(flow::randomSeed(run.program), 99u);
}

}  // namespace
