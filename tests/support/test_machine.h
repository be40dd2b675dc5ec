// A virtual PC for in-process tests: actions scheduled at PC times stand for the user.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/front_end.h"
#include "platform/pc.h"

namespace testing_support {

// Runs each scheduled action when PC time reaches it; with nothing left to happen, a wait for
// input ends the program with status 3, as the headless player does.
class TestFrontEnd : public platform::FrontEnd {
 public:
  using Action = std::function<void(platform::Pc&)>;

  void at(std::int64_t us, Action action) { actions_.emplace(us, std::move(action)); }
  bool idle() const { return actions_.empty(); }

  void letTimePass(platform::Pc& pc, platform::TimeToPay time) override;
  void waitForInput(platform::Pc& pc) override;
  void beep(const platform::Beep& beep) override {
    ++beeps;
    lastBeep = beep;
  }
  void notify(platform::Pc& /*pc*/, platform::Notice notice) override { notices.push_back(notice); }
  void gameEnded(platform::Pc& /*pc*/, const platform::GameResult& result) override {
    results.push_back(result);
  }

  int beeps = 0;
  platform::Beep lastBeep{0, 0};
  std::vector<platform::Notice> notices;
  std::vector<platform::GameResult> results;

 private:
  void runDue(platform::Pc& pc, std::int64_t until);
  std::multimap<std::int64_t, Action> actions_;
};

struct TestMachine {
  explicit TestMachine(const platform::PcConfig& config = {}) : pc(config) {
    pc.attach(&frontEnd);
    pc.setErrorSink([this](std::string_view message) { errors.emplace_back(message); });
  }

  // Convenience: user input at PC time `ms` (milliseconds).
  void keyAt(std::int64_t ms, platform::KeyStroke key);
  void charAt(std::int64_t ms, char character) {
    keyAt(ms, {static_cast<std::uint8_t>(character), 0});
  }
  void mouseAt(std::int64_t ms, int x, int y, std::uint16_t buttons);

  // Every message the program reported, in order, as all of them joined by line ends.
  std::string told() const {
    std::string text;
    for (const std::string& message : errors) text += message + "\n";
    return text;
  }

  platform::Pc pc;
  TestFrontEnd frontEnd;
  std::vector<std::string> errors;
};

// Runs `body` and returns the status it ended with through ProgramEnd, or -1 if it returned.
int runUntilEnd(const std::function<void()>& body);
// Runs `body` and returns the ProgramEnd it ended with, or none if it returned.
std::optional<platform::ProgramEnd> endingOf(const std::function<void()>& body);

}  // namespace testing_support
