// The headless front end: script events at their virtual times, the end of the script, dumps.
#include "platform/headless/headless_front_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/pc.h"
#include "platform/pixel_index.h"
#include "support/test_machine.h"

namespace platform::headless {
namespace {

using testing_support::runUntilEnd;

// Puts a machine under a scripted front end. A script that does not parse makes value() throw, so
// the test fails before the machine runs. The error sink captures this and attach gets the address
// of frontEnd, so an instance must stay where it was built.
struct HeadlessPc {
  explicit HeadlessPc(std::string_view script) : frontEnd(parseScript(script).script.value()) {
    pc.attach(&frontEnd);
    pc.setErrorSink([this](std::string_view message) { errors += std::string(message) + "\n"; });
  }

  // The shape of the game's input wait: a key first, else a single button, else wait.
  MouseState waitInput() {
    // Each pass makes up to two reads, key then pointer, before it waits. Each read costs 1 ms of
    // virtual time, so the exact times and counts in the tests depend on this order.
    while (true) {
      // The key's character travels in x with no buttons set, which is why a test can compare x
      // with 'q'.
      if (std::optional<KeyStroke> key = pc.readKey()) return MouseState{0, key->character, 0};
      const MouseState mouse = pc.readMouse();
      if (mouse.buttons != 0) return mouse;
      pc.waitForInput();
    }
  }

  Pc pc;
  std::string errors;
  HeadlessFrontEnd frontEnd;
};

TEST(HeadlessFrontEnd, EventsTakeEffectWhenVirtualTimeReachesThem) {
  HeadlessPc machine("key a\nwait 1.5\nkey b\n");
  EXPECT_EQ(machine.pc.readKey(), (KeyStroke{'a', 0}));
  EXPECT_EQ(machine.pc.nowUs(), 1000);
  // An empty read costs its millisecond too: the clock now stands at 2 ms.
  EXPECT_FALSE(machine.pc.readKey());
  machine.pc.waitForInput();  // jumps to the next event
  EXPECT_EQ(machine.pc.nowUs(), 1500000);
  EXPECT_EQ(machine.pc.readKey(), (KeyStroke{'b', 0}));
  EXPECT_EQ(machine.pc.nowUs(), 1501000);
  EXPECT_EQ(runUntilEnd([&] { machine.pc.waitForInput(); }), exit_status::ScriptRanOut);
}

TEST(HeadlessFrontEnd, KeysTypedAheadWaitInTheBufferAndF12GoesFirst) {
  HeadlessPc machine("text abc\nkey F12\n");
  machine.pc.bindF12();
  // The run ends inside the first readKey, before it takes a character, so a, b and c are all
  // still buffered.
  EXPECT_EQ(runUntilEnd([&] { machine.pc.readKey(); }), exit_status::Ended);
  EXPECT_EQ(machine.pc.keyboard().size(), 3u);
}

TEST(HeadlessFrontEnd, TheClockEventRunsWhileAWaitPasses) {
  HeadlessPc machine("wait 5\nkey x\n");
  int runs = 0;
  machine.pc.setClockHandler([&runs] { ++runs; });
  machine.pc.enableClock();
  machine.waitInput();
  // The fifth run is due at the first timer tick after five seconds, just past 5 s.
  EXPECT_EQ(runs, 4);
  EXPECT_GE(machine.pc.nowUs(), 5000000);
}

TEST(HeadlessFrontEnd, AHeldButtonStaysHeldForAsManyReadsAsTheScriptAllows) {
  HeadlessPc machine("move 100 50\npress left\nwait 0.5\nrelease left\nwait 1\nkey q\n");
  int heldReads = 0;
  while (machine.pc.readMouse().buttons == kLeftButton) ++heldReads;
  EXPECT_EQ(heldReads, 499);  // reads end at 1 ms, 2 ms, ... the release is seen at 500 ms
  EXPECT_EQ(machine.pc.mouse().positionX(), 100);
  EXPECT_EQ(machine.waitInput().x, 'q');
  // After the release at 500 ms, waitInput makes an empty key read and an empty pointer read (502
  // ms), jumps to the key at 1.5 s and spends 1 ms reading it.
  EXPECT_EQ(machine.pc.nowUs(), 1501000);
}

TEST(HeadlessFrontEnd, AClickIsSeenHeldAndThenReleased) {
  HeadlessPc machine("click right 30 40\n");
  const MouseState first = machine.waitInput();
  EXPECT_EQ(first, (MouseState{kRightButton, 30, 40}));
  // Starts at 1 because waitInput's pointer read, the second read of the run, already saw the
  // button down.
  int heldReads = 1;
  while (machine.pc.readMouse().buttons != 0) ++heldReads;
  EXPECT_EQ(heldReads, 98);  // seen from the second read to the 99th
  EXPECT_EQ(runUntilEnd([&] { machine.waitInput(); }), exit_status::ScriptRanOut);
}

TEST(HeadlessFrontEnd, AScriptThatEndsWithAButtonHeldEndsAfterTheGameSawIt) {
  HeadlessPc machine("press left\n");
  EXPECT_EQ(machine.waitInput().buttons, kLeftButton);
  // The game now waits for the release, which never comes.
  EXPECT_EQ(runUntilEnd([&] {
              // The body is empty on purpose: only the front end ending the run gets control out
              // of this loop.
              while (machine.pc.readMouse().buttons != 0) {
              }
            }),
            exit_status::ScriptRanOut);
}

TEST(HeadlessFrontEnd, AHeldButtonWithKeysLeftWaitingEndsToo) {
  // The keys come while the game polls the pointer for a release, and it never reads them.
  HeadlessPc machine("press left\nwait 0.5\ntext ab\n");
  EXPECT_EQ(machine.waitInput().buttons, kLeftButton);
  EXPECT_EQ(runUntilEnd([&] {
              // The bound turns a run that fails to end into a wrong status instead of a hang.
              for (int read = 0; read < 100000 && machine.pc.readMouse().buttons != 0; ++read) {
              }
            }),
            exit_status::ScriptRanOut);
  EXPECT_EQ(machine.pc.keyboard().size(), 2u);
  // The keys come at 500 ms, so the run has to end within 100 ms of them.
  EXPECT_LT(machine.pc.nowUs(), 600000);
}

TEST(HeadlessFrontEnd, APointerMovedAtTheEndIsStillRead) {
  HeadlessPc machine("wait 1\nmove 7 9\n");
  EXPECT_EQ(runUntilEnd([&] {
              machine.pc.waitForInput();
              // The script is already over here, yet this empty key read must not end the run
              // before the pointer read below has seen the move.
              EXPECT_EQ(machine.pc.readKey(), std::nullopt);
              EXPECT_EQ(machine.pc.readMouse(), (MouseState{0, 7, 9}));
              while (true) machine.pc.readMouse();
            }),
            exit_status::ScriptRanOut);
}

TEST(HeadlessFrontEnd, ABeepLetsItsLengthPassAndDeliversWhatFallsInIt) {
  HeadlessPc machine("wait 0.1\nkey z\n");
  machine.pc.beep(800, 250);
  EXPECT_EQ(machine.pc.nowUs(), 250000);
  // The key falls due at 100 ms, inside the 250 ms beep, and waits in the buffer.
  EXPECT_EQ(machine.pc.keyboard().size(), 1u);
}

TEST(HeadlessFrontEnd, BeepsAreNotReadsEvenWhenTheyLastAsLongAsOne) {
  HeadlessPc machine("press left\n");
  EXPECT_EQ(machine.waitInput().buttons, kLeftButton);
  // The script is over with the button held: two unchanged reads would end the run.
  EXPECT_EQ(runUntilEnd([&] {
              // A 1 ms beep takes as long as a read, so elapsed time alone cannot tell them apart.
              // The body returns normally, which runUntilEnd reports as -1.
              for (int beep = 0; beep < 5; ++beep) machine.pc.beep(440, 1);
            }),
            -1);
  EXPECT_EQ(runUntilEnd([&] {
              while (machine.pc.readMouse().buttons != 0) {
              }
            }),
            exit_status::ScriptRanOut);
}

// Gives each dump test a folder that is removed afterwards. The process id in its name keeps test
// processes running at the same time apart.
class HeadlessDumps : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("headless_dumps_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(HeadlessDumps, ADumpIsTakenWhenVirtualTimeReachesIt) {
  const std::string path = (folder_ / "late.pgm").string();
  HeadlessPc machine("wait 2\ndump " + path + "\nkey x\n");
  machine.pc.setMode(VideoMode::Vga12h);
  machine.pc.readKey();
  // The read took the clock to 1 ms only, well short of the dump at 2 s.
  EXPECT_FALSE(std::filesystem::exists(path));
  machine.pc.display().setPixel(0, 0, 9);
  machine.waitInput();
  std::ifstream file(path, std::ios::binary);
  std::string header;
  std::getline(file, header);
  EXPECT_EQ(header, "P5");
  // One byte per pixel follows the 15-byte header: 15 + 640 * 480 = 307215 bytes.
  EXPECT_EQ(std::filesystem::file_size(path),
            std::string("P5\n640 480\n255\n").size() + platform::pixelCount(640, 480));
}

TEST_F(HeadlessDumps, ADumpThatCannotBeWrittenEndsTheRunAsFailed) {
  // SetUp does not create the "missing" folder, so the file cannot be opened for writing.
  const std::string path = (folder_ / "missing" / "shot.png").string();
  HeadlessPc machine("dump " + path + "\nkey x\n");
  EXPECT_EQ(runUntilEnd([&] { machine.pc.readKey(); }), exit_status::CannotRun);
  EXPECT_NE(machine.errors.find(path), std::string::npos);
}

}  // namespace
}  // namespace platform::headless
