// The whole game in-process under a script: start-up decides from the command tail and setup.
#include "support/launcher/headless_run.h"

#include <gtest/gtest.h>

#include "support/golden_picture.h"

namespace testing_support {
namespace {

// Plays the game in-process from a short script and compares its exit status, state and trace with
// what the command tail and the accepted modes call for. The last test checks the golden picture
// helper instead.
TEST(HeadlessRun, TheScriptRunningOutEndsTheGameOnTheOpeningScreen) {
  struct Case {
    std::string tail;
    platform::AcceptedModes modes;
    platform::Adapter adapter;
    bool mouse;
    std::vector<std::string> trace;
  };
  // Ega is reached in two ways: "E" switches to mode 10h after 12h was set, while a refused 12h
  // falls back to it. In "v n" the n leaves the mouse out, yet "n " alone does not.
  const std::vector<Case> cases{
      {"", {}, platform::Adapter::Vga, true, {"mode 12h"}},
      {"E", {}, platform::Adapter::Ega, true, {"mode 12h", "mode 10h"}},
      {"v n", {}, platform::Adapter::Vga, false, {"mode 12h", "mode 12h"}},
      {"n ", {}, platform::Adapter::Vga, true, {"mode 12h"}},
      {"", {false, true, true}, platform::Adapter::Ega, true, {"refused 12h", "mode 10h"}},
  };
  for (const Case& c : cases) {
    platform::PcConfig config;
    config.acceptedModes = c.modes;
    // A new run for each case, so no state or trace carries over.
    HeadlessRun game("wait 1\n", config);
    EXPECT_EQ(game.run(c.tail), platform::exit_status::ScriptRanOut) << c.tail;
    EXPECT_EQ(game.program.state.adapter, c.adapter) << c.tail;
    EXPECT_EQ(game.program.state.mousePresent, c.mouse) << c.tail;
    EXPECT_EQ(game.trace, c.trace) << c.tail;
  }
}

TEST(HeadlessRun, F12EndsTheGameItself) {
  // The key ends the game before the script runs out, hence Ended and not ScriptRanOut.
  HeadlessRun game("wait 0.2\nkey F12\n");
  EXPECT_EQ(game.run(), platform::exit_status::Ended);
  EXPECT_EQ(game.pc.display().mode(), platform::VideoMode::Vga12h);  // left for the test to see
}

TEST(HeadlessRun, AMissingGoldenPictureFailsWithTheWayToMakeIt) {
  // With this variable set, pictures are made rather than missed, so the failure expected here
  // would not come.
  if (std::getenv("KARNOLITH_UPDATE_GOLDEN")) GTEST_SKIP();
  const platform::DisplayAdapter display;
  // The result is kept, not asserted, so that an expected failure can be examined.
  const ::testing::AssertionResult result =
      matchesGoldenPicture(display, "no_such_picture_is_ever_kept");
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("KARNOLITH_UPDATE_GOLDEN=1"), std::string::npos);
}

}  // namespace
}  // namespace testing_support
