// The whole game in-process, driven by a headless script.
#include "support/launcher/headless_run.h"

#include <gtest/gtest.h>

#include "flow/start_up.h"

namespace testing_support {
namespace {

// EXPECT_TRUE marks the test failed without leaving the function, so a script that does not parse
// still yields a value: an empty Script, with which the constructor's initialiser list can finish.
platform::headless::Script parsedOrFail(std::string_view script) {
  platform::headless::ScriptParseResult parsed = platform::headless::parseScript(script);
  EXPECT_TRUE(parsed.script) << "the test's script, " << parsed.error.describe();
  return parsed.script.value_or(platform::headless::Script{});
}

}  // namespace

HeadlessRun::HeadlessRun(std::string_view script, const platform::PcConfig& config)
    : pc(config), program(pc), frontEnd_(parsedOrFail(script)) {
  // The front end is attached in the body because frontEnd_ is the last member built.
  pc.attach(&frontEnd_);
  pc.setErrorSink([this](std::string_view message) { errors.emplace_back(message); });
  pc.setTrace([this](std::string_view line) { trace.emplace_back(line); });
}

int HeadlessRun::run(std::string commandTail, std::optional<std::uint64_t> seed) {
  program.commandTail = std::move(commandTail);
  program.seedOverride = seed;
  try {
    // The run ends through a ProgramEnd exception, whose status becomes the result.
    flow::startUp(program);
  } catch (const platform::ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace testing_support
