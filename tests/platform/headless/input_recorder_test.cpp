// The input recorder: key names and waits that read back, and the times that make a replay
// hand every input to the same read as the window did.
#include "platform/headless/input_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/pc.h"

namespace {

using platform::KeyStroke;
using platform::Pc;
using platform::headless::ButtonChange;
using platform::headless::InputRecorder;
using platform::headless::PointerMove;
using platform::headless::ScriptAction;
using Reason = platform::TimeToPay::Reason;

constexpr platform::TimeToPay kRead{Reason::Read, Pc::kReadMicroseconds};

TEST(InputRecorder, EveryKeyTheWindowTypesReadsBackAsTheSameStroke) {
  std::vector<KeyStroke> strokes{
      {13, 28}, {27, 1}, {8, 14}, {9, 15}, {0, 72}, {0, 80}, {0, 75},  {0, 77},  {0, 71},  {0, 79},
      {0, 73},  {0, 81}, {0, 82}, {0, 83}, {0, 59}, {0, 68}, {0, 133}, {0, 134}, {32, 57},
  };
  for (int c = 33; c <= 126; ++c) strokes.push_back({static_cast<std::uint8_t>(c), 0});
  for (const KeyStroke stroke : strokes) {
    const std::string name = platform::headless::scriptKeyName(stroke);
    EXPECT_EQ(platform::headless::keyNamed(name), stroke) << name;
  }
}

TEST(InputRecorder, StrokesWithoutANameGetOneTheGameReadsAlike) {
  struct Case {
    KeyStroke stroke;
    std::string name;
  };
  for (const Case& c : std::vector<Case>{
           {{0, 15}, "Tab"},    // Shift+Tab: no screen of the game knows either
           {{13, 0}, "Enter"},  // an ordinary key is read by its character alone
           {{'p', 25}, "p"},
       }) {
    EXPECT_EQ(platform::headless::scriptKeyName(c.stroke), c.name);
  }
}

TEST(InputRecorder, WaitsAreExactMicroseconds) {
  struct Case {
    std::int64_t us;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{{0, "0"},
                                         {1, "0.000001"},
                                         {250000, "0.25"},
                                         {2000000, "2"},
                                         {1234567, "1.234567"},
                                         {3600000000010, "3600000.00001"}}) {
    EXPECT_EQ(platform::headless::scriptSeconds(c.us), c.text);
    EXPECT_EQ(platform::headless::parseSeconds(c.text), c.us) << c.text;
  }
}

// The window as the recorder sees it: each call moves the host clock on by the next step and
// brings the input given for it; PC time follows the host clock.
class StepWindow : public platform::FrontEnd {
 public:
  struct Step {
    std::int64_t hostUs;
    std::function<void(Pc&)> input;
  };
  explicit StepWindow(std::vector<Step> steps) : steps_(std::move(steps)) {}

  void letTimePass(Pc& pc, platform::TimeToPay) override { call(pc); }
  void waitForInput(Pc& pc) override { call(pc); }

 private:
  void call(Pc& pc) {
    const Step& step = steps_.at(next_++);
    hostUs_ += step.hostUs;
    if (step.input) step.input(pc);
    pc.advanceTo(std::max(pc.nowUs(), hostUs_));
  }
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::int64_t hostUs_ = 0;
};

struct Expected {
  std::int64_t timeUs;
  ScriptAction action;
};

void expectScript(const std::string& text, const std::vector<Expected>& expected) {
  const platform::headless::ScriptParseResult parsed = platform::headless::parseScript(text);
  ASSERT_TRUE(parsed.script) << parsed.error.describe() << "\n" << text;
  const auto& events = parsed.script->events;
  ASSERT_EQ(events.size(), expected.size()) << text;
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].timeUs, expected[i].timeUs) << "event " << i << "\n" << text;
    EXPECT_TRUE(events[i].action == expected[i].action) << "event " << i << "\n" << text;
  }
}

auto key(char c) {
  return [c](Pc& pc) { pc.pressKey({static_cast<std::uint8_t>(c), 0}); };
}

constexpr KeyStroke kF12{0, 134};
constexpr std::uint16_t kLeft = platform::kLeftButton;
constexpr std::uint16_t kRight = platform::kRightButton;

TEST(InputRecorder, EachInputStandsInTheSpanOfTheReadOrAtTheEndOfTheWaitThatBroughtIt) {
  std::ostringstream out;
  StepWindow window({
      {500, {}},            // 0 read, script 0 -> 1 ms
      {500, {}},            // 1 read -> 2 ms
      {2000000, key('a')},  // 2 wait: host 2.001 s
      {300,                 // 3 read
       [](Pc& pc) {
         pc.mouse().hostMoveTo(100, 50);
         pc.mouse().hostSetButtons(kLeft);
       }},
      {300, [](Pc& pc) { pc.mouse().hostSetButtons(0); }},  // 4 read
      {1000000, {}},                                        // 5 wait, nothing came: host 3.0016 s
      {200, key('b')},  // 6 read: the replay must have left its wait at 5
      {200, {}},        // 7 read
      {500000, {}},     // 8 wait, nothing came: host 3.502 s
      {200, {}},        // 9 read
      {200, {}},        // 10 read
      {700000, [](Pc& pc) { pc.mouse().hostSetButtons(kRight); }},  // 11 wait: host 4.2024 s
      {0, key('c')},                                                // 12 a beep of no length
      {1000, {}},                                                   // 13 read
  });
  Pc pc;
  InputRecorder recorder(window, out, "# header\n");
  for (int call = 0; call < 14; ++call) {
    if (call == 2 || call == 5 || call == 8 || call == 11) {
      recorder.waitForInput(pc);
    } else {
      recorder.letTimePass(pc, call == 12 ? platform::TimeToPay{Reason::Beep, 0} : kRead);
    }
  }
  recorder.programEnding(pc, platform::exit_status::Ended);

  expectScript(out.str(), {
                              {2001000, KeyStroke{'a', 0}},
                              {2001001, PointerMove{100, 50}},
                              {2001001, ButtonChange{kLeft, true}},
                              {2002001, ButtonChange{kLeft, false}},
                              // the wait of call 5 ends with a move that changes nothing
                              {3001600, PointerMove{100, 50}},
                              {3001601, KeyStroke{'b', 0}},
                              // the reads after the wait of call 8 saw nothing: the replay
                              // does not make them, and waits on until the button of call 11
                              {4202400, ButtonChange{kRight, true}},
                              {4202401, KeyStroke{'c', 0}},
                              // F12 goes just after the last read
                              {4203401, kF12},
                          });
}

TEST(InputRecorder, AClosedWindowEndsTheReplayAtTheSameRead) {
  class ClosingWindow : public platform::FrontEnd {
   public:
    void letTimePass(Pc& pc, platform::TimeToPay time) override {
      pc.advanceTo(pc.nowUs() + time.us);
      if (++reads == 3) {
        pc.mouse().hostMoveTo(8, 9);
        pc.endProgram(platform::exit_status::Ended);
      }
    }
    void waitForInput(Pc&) override {}
    int reads = 0;
  } window;
  std::ostringstream out;
  Pc pc;
  InputRecorder recorder(window, out, "");
  for (int call = 0; call < 2; ++call) recorder.letTimePass(pc, kRead);
  EXPECT_THROW(recorder.letTimePass(pc, kRead), platform::ProgramEnd);
  recorder.programEnding(pc, platform::exit_status::Ended);
  expectScript(out.str(), {{2001, PointerMove{8, 9}}, {2001, kF12}});
}

TEST(InputRecorder, AnEndAfterQuietWaitsEndsTheReplayWhileItWaits) {
  class QuietWindow : public platform::FrontEnd {
   public:
    void letTimePass(Pc& pc, platform::TimeToPay time) override {
      pc.advanceTo(pc.nowUs() + time.us);
    }
    void waitForInput(Pc& pc) override { pc.advanceTo(pc.nowUs() + 1000000); }
  } window;
  std::ostringstream out;
  Pc pc;
  InputRecorder recorder(window, out, "");
  recorder.letTimePass(pc, kRead);
  for (int pass = 0; pass < 3; ++pass) {
    recorder.waitForInput(pc);
    recorder.letTimePass(pc, kRead);
  }
  recorder.programEnding(pc, platform::exit_status::Ended);
  // The replay makes the first read and then waits: no quiet wait needs keeping.
  expectScript(out.str(), {{3004001, kF12}});
}

TEST(InputRecorder, AGameThatEndedWithAnErrorGetsNoF12) {
  StepWindow window({{1000, key('x')}});
  std::ostringstream out;
  Pc pc;
  InputRecorder recorder(window, out, "# karnolith --headless\n");
  recorder.letTimePass(pc, kRead);
  recorder.programEnding(pc, platform::exit_status::CannotRun);
  EXPECT_EQ(out.str(), "# karnolith --headless\nwait 0.000001\nkey x\n");
}

}  // namespace
