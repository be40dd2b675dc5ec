// The pace of a replay: PC time from real time at each speed, paused, after a jump; and the
// status line the viewer reads.
#include "platform/replay_clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr std::int64_t kS = 1000000;

TEST(ReplayClock, PcTimeFollowsRealTimeAtTheSpeedFromTheLastChange) {
  ReplayClock clock(10 * kS, 0);  // PC time 0 at real time 10 s
  EXPECT_EQ(clock.pcTimeAt(9 * kS), 0);
  EXPECT_EQ(clock.pcTimeAt(12 * kS), 2 * kS);
  EXPECT_TRUE(clock.faster(12 * kS));  // 2x from PC time 2 s
  EXPECT_EQ(clock.pcTimeAt(13 * kS), 4 * kS);
  EXPECT_EQ(clock.realTimeOf(5 * kS), 13 * kS + kS / 2);
  EXPECT_EQ(clock.realTimeOf(1 * kS), 12 * kS);  // already passed: at once
  clock.togglePause(13 * kS);
  EXPECT_TRUE(clock.paused());
  EXPECT_EQ(clock.pcTimeAt(100 * kS), 4 * kS);
  EXPECT_FALSE(clock.realTimeOf(5 * kS));  // never, while paused
  clock.togglePause(100 * kS);
  EXPECT_EQ(clock.pcTimeAt(101 * kS), 6 * kS);
  clock.jumpTo(101 * kS, 30 * kS);  // a step to an input
  EXPECT_EQ(clock.pcTimeAt(102 * kS), 32 * kS);
}

TEST(ReplayClock, TheSpeedsGoFromAQuarterTo16Times) {
  ReplayClock clock(0, 0);
  EXPECT_EQ(clock.speed().name, "1×");
  std::vector<std::string_view> seen;
  while (clock.slower(0)) {
  }
  do seen.push_back(clock.speed().name);
  while (clock.faster(0));
  EXPECT_EQ(seen, (std::vector<std::string_view>{"¼×", "½×", "1×", "2×", "4×", "8×", "16×"}));
  EXPECT_EQ(clock.pcSpanOf(kS), 16 * kS);
  EXPECT_FALSE(clock.faster(0));
}

TEST(ReplayClock, TheStatusLineSaysWhereTheReplayStands) {
  const ReplaySpeed& normal = kReplaySpeeds[kNormalReplaySpeed];
  struct Case {
    std::int64_t atUs;
    std::int64_t lengthUs;
    const ReplaySpeed& speed;
    ReplayState state;
    std::string text;
  };
  const std::vector<Case> cases{
      {42 * kS + kS / 2, 151 * kS, normal, ReplayState::Playing, "Replay 0:42 / 2:31 · 1×"},
      {0, 9 * kS, kReplaySpeeds[0], ReplayState::Paused, "Replay 0:00 / 0:09 · ¼× · paused"},
      {200 * kS, 151 * kS, normal, ReplayState::Ended, "Replay 2:31 / 2:31 · 1× · end"},
      {3725 * kS, 7322 * kS, kReplaySpeeds[6], ReplayState::Playing,
       "Replay 1:02:05 / 2:02:02 · 16×"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(replayStatusText(c.atUs, c.lengthUs, c.speed, c.state), c.text);
}

}  // namespace
}  // namespace platform
