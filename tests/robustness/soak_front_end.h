// The soak's front end: random input made at each wait, delivered as the headless player
// delivers a script, and written down as one so that a run can be played again.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <sstream>
#include <string>

#include "platform/front_end.h"
#include "platform/headless/script.h"
#include "random_input.h"

namespace robustness {

// What the soak learns at each wait for input; it checks the program there and says what is
// on the screen, so that the input fits it. `typedAhead`: keys were typed ahead since the last
// wait, so the program may have gone through screens (even whole games) without waiting.
class WaitObserver {
 public:
  virtual ~WaitObserver() = default;
  virtual InputContext atWait(platform::Pc& pc, bool typedAhead) = 0;
  virtual void beeped() = 0;
  virtual void failed(const std::string& what) = 0;
};

// The status a run ends with when the soak stops it: a read loop that never waits.
inline constexpr int kStoppedAsHung = 99;

class SoakFrontEnd : public platform::FrontEnd {
 public:
  // `inputs`: how many this run may use before F12 ends it.
  SoakFrontEnd(RandomInput& random, WaitObserver& observer, long inputs);

  void letTimePass(platform::Pc& pc, platform::TimeToPay time) override;
  void waitForInput(platform::Pc& pc) override;
  void beep(const platform::Beep& beep) override;

  long inputsUsed() const { return inputsUsed_; }
  // The run so far as a headless script (with --seed and the command tail it replays it).
  std::string script() const { return script_.str(); }

  // The longest stretch of reads without a wait that is still play: holds and beeps last
  // seconds; a loop that reads for this long ignores its input.
  static constexpr std::int64_t kLongestStretchUs = 10LL * 60 * 1000000;
  // A run ends by F12 once its inputs are spent or this much PC time has passed.
  static constexpr std::int64_t kLongestRunUs = 48LL * 3600 * 1000000;

 private:
  void applyDue(platform::Pc& pc, std::int64_t untilUs);
  void apply(platform::Pc& pc, const platform::headless::ScriptEvent& event);
  void record(std::int64_t timeUs, const std::string& line);

  RandomInput& random_;
  WaitObserver& observer_;
  long inputsLeft_;
  long inputsUsed_ = 0;
  bool ending_ = false;
  int keysSinceWait_ = 0;
  std::deque<platform::headless::ScriptEvent> pending_;
  std::int64_t lastWaitUs_ = 0;
  std::int64_t scriptNowUs_ = 0;
  std::ostringstream script_;
};

// The script line of an event ("key Enter", "move 10 20", "press left").
std::string scriptLine(const platform::headless::ScriptAction& action);

}  // namespace robustness
