// A recording played at its own pace: inputs reach the game when the replay's clock reaches
// them, at any speed; pausing holds it, Right steps to the next input at once, Home and Esc end
// the run with their outcome, and at the end the replay waits for the viewer.
#include "platform/headless/replay_player.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/pc.h"
#include "support/test_machine.h"

namespace platform::headless {
namespace {

// A viewer on a clock of its own: controls come at real times set beforehand; a wait lasts its
// time-out, or until the next control.
class FakeViewer final : public ReplayHost {
 public:
  void at(std::int64_t realUs, ReplayControl control) { scheduled_.emplace(realUs, control); }

  std::int64_t hostNowUs() override { return nowUs; }
  std::vector<ReplayControl> takeControls() override {
    std::vector<ReplayControl> due;
    while (!scheduled_.empty() && scheduled_.begin()->first <= nowUs) {
      due.push_back(scheduled_.begin()->second);
      scheduled_.erase(scheduled_.begin());
    }
    return due;
  }
  void waitForViewer(std::optional<int> timeoutMs) override {
    const std::int64_t nextUs = scheduled_.empty() ? INT64_MAX : scheduled_.begin()->first;
    if (!timeoutMs && scheduled_.empty()) {
      ADD_FAILURE() << "the replay waits for a viewer who does nothing more";
      at(nowUs, ReplayControl::Leave);
      return;
    }
    nowUs = timeoutMs ? std::min(nowUs + std::int64_t{*timeoutMs} * 1000, nextUs) : nextUs;
  }
  void present(DisplayAdapter& display, std::optional<Point> /*pointerTip*/) override {
    display.takeDamage();
    ++presents;
  }
  void showStatus(std::string_view text) override { statuses.emplace_back(text); }
  void beep(const Beep& beep) override { beeps.push_back(beep); }

  std::int64_t nowUs = 0;
  int presents = 0;
  std::vector<std::string> statuses;
  std::vector<Beep> beeps;

 private:
  std::multimap<std::int64_t, ReplayControl> scheduled_;
};

struct Watched {
  explicit Watched(std::string_view script) : player(parseScript(script).script.value(), viewer) {
    pc.attach(&player);
    pc.setMode(VideoMode::Vga12h);
  }
  // The game's shape of a wait for a key: returns when it came, at which real and PC time.
  struct Arrival {
    char key;
    std::int64_t realUs;
    std::int64_t pcUs;
  };
  // Reads keys until the run ends; returns its status.
  int run() {
    return testing_support::runUntilEnd([this] {
      while (true) {
        if (const std::optional<KeyStroke> key = pc.readKey()) {
          arrivals.push_back(Arrival{static_cast<char>(key->character), viewer.nowUs, pc.nowUs()});
        } else {
          pc.waitForInput();
        }
      }
    });
  }

  Pc pc;
  FakeViewer viewer;
  ReplayPlayer player;
  std::vector<Arrival> arrivals;
};

constexpr std::int64_t kMs = 1000;

TEST(ReplayPlayer, EachInputComesWhenTheReplaysClockReachesItAtAnySpeed) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::int64_t, ReplayControl>> controls;
    std::int64_t realUs;  // when the key at PC time 2 s reaches the game
  };
  using C = ReplayControl;
  const std::vector<Case> cases{
      {"1x", {}, 2000 * kMs},
      {"4x from 0.1 s", {{100 * kMs, C::Faster}, {100 * kMs, C::Faster}}, 575 * kMs},
      {"1/4x from 0.1 s", {{100 * kMs, C::Slower}, {100 * kMs, C::Slower}}, 7700 * kMs},
      {"paused from 0.2 s to 5.2 s",
       {{200 * kMs, C::PauseOrGoOn}, {5200 * kMs, C::PauseOrGoOn}},
       7000 * kMs},
      {"16x is the fastest", std::vector<std::pair<std::int64_t, C>>(6, {0, C::Faster}), 125 * kMs},
  };
  for (const Case& c : cases) {
    Watched watched("wait 2\nkey a\n");
    for (const auto& [atUs, control] : c.controls) watched.viewer.at(atUs, control);
    EXPECT_EQ(watched.run(), exit_status::ScriptRanOut) << c.what;
    ASSERT_EQ(watched.arrivals.size(), 1u) << c.what;
    // The game gets the key at the same PC time as headless, 1 ms after it stands in the script.
    EXPECT_EQ(watched.arrivals[0].pcUs, 2001 * kMs) << c.what;
    // The clock may run ahead by the read allowance (4 ms of real time).
    EXPECT_NEAR(static_cast<double>(watched.arrivals[0].realUs), static_cast<double>(c.realUs),
                5000.0)
        << c.what;
  }
}

TEST(ReplayPlayer, RightStepsToTheNextInputAtOnceAndStaysPaused) {
  Watched watched("wait 10\nkey a\nwait 10\nkey b\n");
  watched.viewer.at(0, ReplayControl::PauseOrGoOn);
  watched.viewer.at(1000 * kMs, ReplayControl::StepToNextInput);
  watched.viewer.at(3000 * kMs, ReplayControl::PauseOrGoOn);
  EXPECT_EQ(watched.run(), exit_status::ScriptRanOut);
  ASSERT_EQ(watched.arrivals.size(), 2u);
  EXPECT_EQ(watched.arrivals[0].realUs, 1000 * kMs);  // the step, at once
  EXPECT_EQ(watched.arrivals[0].pcUs, 10001 * kMs);
  EXPECT_NEAR(static_cast<double>(watched.arrivals[1].realUs), 13000.0 * kMs, 5000.0);
  // Between the step and going on the replay stood still at the step's input, paused.
  EXPECT_NE(std::find(watched.viewer.statuses.begin(), watched.viewer.statuses.end(),
                      "Replay 0:10 / 0:20 · 1× · paused"),
            watched.viewer.statuses.end());
}

TEST(ReplayPlayer, HomeAndEscEndTheRunAtOnceWithTheirOutcome) {
  for (const ReplayControl control : {ReplayControl::StartAgain, ReplayControl::Leave}) {
    Watched watched("wait 5\nkey a\n");
    watched.viewer.at(1500 * kMs, control);
    EXPECT_EQ(watched.run(), exit_status::Ended);
    EXPECT_TRUE(watched.arrivals.empty());
    EXPECT_EQ(watched.viewer.nowUs, 1500 * kMs);
    EXPECT_EQ(watched.player.outcome(), control == ReplayControl::StartAgain
                                            ? ReplayOutcome::StartAgain
                                            : ReplayOutcome::Left);
    watched.player.programEnding(watched.pc, exit_status::Ended);  // returns: the viewer ended it
  }
}

TEST(ReplayPlayer, AtTheEndTheLastPictureStaysUntilTheViewerLeavesOrStartsAgain) {
  Watched watched("wait 1\nkey a\n");
  watched.viewer.at(4000 * kMs, ReplayControl::PauseOrGoOn);  // nothing left to pause
  watched.viewer.at(4500 * kMs, ReplayControl::Faster);       // the speed for the next run
  watched.viewer.at(4600 * kMs, ReplayControl::Slower);
  watched.viewer.at(4600 * kMs, ReplayControl::Slower);
  watched.viewer.at(5000 * kMs, ReplayControl::StartAgain);
  EXPECT_EQ(watched.run(), exit_status::ScriptRanOut);
  watched.player.keepLastPicture(watched.pc);
  watched.pc.setMode(VideoMode::Text03h);
  const int presents = watched.viewer.presents;
  watched.player.programEnding(watched.pc, exit_status::ScriptRanOut);
  EXPECT_EQ(watched.viewer.nowUs, 5000 * kMs);
  EXPECT_EQ(watched.player.outcome(), ReplayOutcome::StartAgain);
  const std::vector<std::string> endings(watched.viewer.statuses.end() - 3,
                                         watched.viewer.statuses.end());
  EXPECT_EQ(endings, (std::vector<std::string>{"Replay 0:01 / 0:01 · 1× · end",
                                               "Replay 0:01 / 0:01 · 2× · end",
                                               "Replay 0:01 / 0:01 · ½× · end"}));
  EXPECT_EQ(watched.player.speedIndex(), kNormalReplaySpeed - 1);
  EXPECT_EQ(watched.viewer.presents, presents);  // the launch mode is never shown
}

TEST(ReplayPlayer, ABeepKeepsPaceWithThePicture) {
  Watched watched("wait 1\nkey a\n");
  watched.viewer.at(0, ReplayControl::Faster);
  watched.run();
  watched.player.beep(Beep{800, 250});
  ASSERT_EQ(watched.viewer.beeps.size(), 1u);
  EXPECT_EQ(watched.viewer.beeps[0].frequencyHz, 800);
  EXPECT_EQ(watched.viewer.beeps[0].durationMs, 125);
}

}  // namespace
}  // namespace platform::headless
