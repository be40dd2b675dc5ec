// The fuzz targets' seeds and every input that once broke a reader, replayed through the same
// checks in the ordinary build: a fault the fuzzer found stays found.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "reader_checks.h"
#include "robustness_support.h"

namespace robustness {
namespace {

namespace fs = std::filesystem;

using Check = std::function<std::optional<std::string>(const std::string&)>;

struct Target {
  // Serves twice: as the folder name under corpus and regressions, and unchanged as the test's
  // name, so it must keep to letters, digits and underscores.
  const char* name;
  // Gives nullopt when the input passes, otherwise a text saying what went wrong.
  Check check;
};

void PrintTo(const Target& target, std::ostream* out) {
  *out << target.name;
}

class FuzzCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EverySeedAndRegressionPassesTheChecks) {
  const Target& target = GetParam();
  int files = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path folder = fs::path(KARNOLITH_FUZZ_DIR) / kind / target.name;
    // A target may lack one of the two folders, for example when it has no regressions yet.
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      ++files;
      const std::optional<std::string> problem = target.check(readFile(entry.path()));
      // The streamed part is evaluated only on failure, so *problem is not read when it is empty.
      EXPECT_FALSE(problem) << entry.path().string() << ": " << *problem;
    }
  }
  // Without this, a wrong directory or a misspelt target name would pass with nothing checked.
  EXPECT_GT(files, 0) << "no seeds for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryReader, FuzzCorpus,
    ::testing::Values(
        Target{"setup_file", [](const std::string& b) { return fuzzing::checkSetupFile(b); }},
        Target{"saved_game", [](const std::string& b) { return fuzzing::checkSavedGame(b); }},
        Target{"script", [](const std::string& b) { return fuzzing::checkScript(b); }},
        Target{"psf_font",
               [](const std::string& b) {
                 // The span views the string's own bytes without copying; b outlives the call.
                 return fuzzing::checkPsfFont(
                     std::span(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()));
               }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace robustness
