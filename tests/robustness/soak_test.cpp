// The soak: the whole program on random input in every profile, with a mouse and without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <ostream>
#include <string>

#include "robustness_support.h"
#include "soak_session.h"
#include "support/launcher/headless_run.h"

namespace robustness {
namespace {

// KARNOLITH_SOAK_INPUTS sets the inputs of each soak test (tools/soak.sh runs long soaks);
// KARNOLITH_SOAK_SEED moves every seed.
long soakInputs() {
  const char* inputs = std::getenv("KARNOLITH_SOAK_INPUTS");
  return inputs ? std::atol(inputs) : 34000;  // six tests: over 200,000 inputs a run
}

std::uint64_t seedShift() {
  const char* seed = std::getenv("KARNOLITH_SOAK_SEED");
  return seed ? std::strtoull(seed, nullptr, 10) : 0;
}

struct SoakCase {
  char letter;
  bool mouse;
  std::uint64_t seed;
};

std::string caseName(const SoakCase& soak) {
  const char* profile = soak.letter == 'v' ? "Vga" : soak.letter == 'e' ? "Ega" : "Cga";
  return std::string(profile) + (soak.mouse ? "WithMouse" : "WithoutMouse");
}

void PrintTo(const SoakCase& soak, std::ostream* out) {
  *out << caseName(soak) << ", seed " << soak.seed;
}

class Soak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(Soak, NothingCrashesHangsOrIsLost) {
  const SoakCase& soak = GetParam();
  SoakConfig config;
  config.profileLetter = soak.letter;
  config.mouse = soak.mouse;
  config.seed = soak.seed + seedShift();
  config.inputs = soakInputs();
  config.directory = freshDataFolder("soak");

  const SoakResult result = runSoak(config);
  const SoakFigures& figures = result.figures;
  std::cout << "soak " << caseName(soak) << " (seed " << config.seed << "): " << figures.describe()
            << std::endl;
  RecordProperty("inputs", std::to_string(figures.inputs));
  RecordProperty("games", std::to_string(figures.games));
  for (const std::string& failure : result.failures) ADD_FAILURE() << failure;
  if (!result.failures.empty()) {
    ADD_FAILURE() << "the failed run, its files and how to play it again: "
                  << result.replayFolder.string();
  }
  // A soak that no longer reaches a screen would pass without testing it.
  if (config.inputs >= 20000 && result.failures.empty()) {
    EXPECT_GT(figures.won, 0) << "no game was won";
    EXPECT_GT(figures.lost, 0) << "no game was lost";
    EXPECT_GT(figures.saves, 0) << "no game was saved";
    EXPECT_GT(figures.setupSaves, 0) << "the set-up was never saved";
    EXPECT_GT(figures.loads, 0) << "no game was loaded";
    EXPECT_GT(figures.helpVisits, 0) << "the help pages were never shown";
    EXPECT_GT(figures.exitScreens, 0) << "the exit screen was never shown";
  }
  std::filesystem::remove_all(config.directory);
}

INSTANTIATE_TEST_SUITE_P(EveryProfile, Soak,
                         ::testing::Values(SoakCase{'v', true, 101}, SoakCase{'e', true, 202},
                                           SoakCase{'c', true, 303}, SoakCase{'v', false, 404},
                                           SoakCase{'e', false, 505}, SoakCase{'c', false, 606}),
                         [](const auto& test) { return caseName(test.param); });

// A seed gives the same session every time, and the script written down for a run plays the
// same game on the headless front end: a failure the soak finds can be played again.
TEST(SoakRepeatability, ASeedGivesTheSameRunsAndTheScriptPlaysThemAgain) {
  SoakConfig config;
  config.seed = 77;
  config.inputs = 3000;
  config.shortestRun = 1500;
  config.longestRun = 1500;
  config.directory = freshDataFolder("soak");
  const SoakResult first = runSoak(config, true);
  const SoakResult second = runSoak(config, true);
  ASSERT_TRUE(first.failures.empty()) << first.failures.front();
  EXPECT_EQ(first.figures.describe(), second.figures.describe());
  ASSERT_EQ(first.runs.size(), second.runs.size());
  for (std::size_t i = 0; i < first.runs.size(); ++i) {
    EXPECT_EQ(first.runs[i].script, second.runs[i].script) << "run " << i + 1;
  }

  // Play the first run's script again from the same set-up, as the program would.
  ASSERT_FALSE(first.runs.empty());
  const RunSettings& run = first.runs.front();
  std::filesystem::remove_all(config.directory);
  std::filesystem::create_directories(config.directory);
  writeFile(config.directory / "zr.def", std::string(kFirstSetUp));
  platform::PcConfig pcConfig;
  pcConfig.dataDirectory = config.directory;
  pcConfig.launchMicrosecondsSinceMidnight = run.launchUs;
  pcConfig.mouseDriverInstalled = run.mouseDriver;
  testing_support::HeadlessRun replay(run.script, pcConfig);
  EXPECT_EQ(replay.run(run.commandTail, run.seed), 0);
  EXPECT_EQ(readFile(config.directory / "zr.def"), run.setupAfter);
  EXPECT_EQ(readFile(config.directory / "zr.tmp"), run.savedAfter);
  std::filesystem::remove_all(config.directory);
}

}  // namespace
}  // namespace robustness
